// Damaged copies of a valid input for the readers' mutation tests.
//
// From one good file (a zip pack, a PNG, an Ogg sound, an XML document) it
// makes a seeded, deterministic set of truncations, byte flips and forged
// sizes: binary fields of 2 or 4 bytes, either byte order, set to extreme
// values, and decimal numbers in text replaced by extreme ones. A reader's
// test runs each mutant through the reader and checks that it neither
// crashes nor reports a failure as success. The same seed gives the same
// mutants on every run and machine (the generator is used raw, without the
// library's distributions). Header-only; depends on the standard library.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace kix_test {

struct MUTANT
{
    std::string bytes;
    std::string what;  // how it was made, for the failure message
};

struct MUTATION_COUNTS
{
    int truncations = 100;
    int flips = 100;
    int forged = 100;
};

namespace mutation_detail {

inline uint32_t pick(std::mt19937& random, uint32_t below) { return below ? random() % below : 0; }

// Values that break size arithmetic: zero, one, the signed and unsigned
// limits, and sizes just past them.
inline uint32_t extreme(std::mt19937& random, size_t input_size)
{
    const uint32_t values[] = {0u,
                               1u,
                               0x7Fu,
                               0xFFu,
                               0x7FFFu,
                               0xFFFFu,
                               0x10000u,
                               0x7FFFFFFFu,
                               0x80000000u,
                               0xFFFFFFFFu,
                               0xFFFFFFFEu,
                               0x40000000u,
                               static_cast<uint32_t>(input_size * 1000 + 1)};
    return values[pick(random, sizeof values / sizeof values[0])];
}

inline void forge_binary(std::string& bytes, std::mt19937& random, std::string& what)
{
    const int width = (random() & 1) ? 4 : 2;
    if (bytes.size() < static_cast<size_t>(width))
        return;
    const size_t at = pick(random, static_cast<uint32_t>(bytes.size() - width + 1));
    const bool big = random() & 1;
    const uint32_t value = extreme(random, bytes.size());
    for (int i = 0; i < width; ++i) {
        const int shift = 8 * (big ? width - 1 - i : i);
        bytes[at + i] = static_cast<char>((value >> shift) & 0xFF);
    }
    what = "forged " + std::to_string(width) + (big ? "-byte big-endian " : "-byte little-endian ") +
           std::to_string(value) + " at " + std::to_string(at);
}

// Replaces one run of decimal digits (with its minus sign) by an extreme number.
inline bool forge_text_number(std::string& bytes, std::mt19937& random, std::string& what)
{
    std::vector<size_t> starts;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] >= '0' && bytes[i] <= '9' && (i == 0 || bytes[i - 1] < '0' || bytes[i - 1] > '9'))
            starts.push_back(i);
    if (starts.empty())
        return false;
    const char* numbers[] = {"2147483647", "-2147483648", "4294967295", "99999999999999999999",
                             "-1",         "0",           "65536",      "-99999999"};
    size_t start = starts[pick(random, static_cast<uint32_t>(starts.size()))];
    size_t end = start;
    while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9')
        ++end;
    if (start > 0 && bytes[start - 1] == '-')
        --start;
    const char* number = numbers[pick(random, sizeof numbers / sizeof numbers[0])];
    bytes.replace(start, end - start, number);
    what = std::string("number ") + number + " at " + std::to_string(start);
    return true;
}

}  // namespace mutation_detail

// The mutants of `original`, truncations first, then flips, then forged sizes.
inline std::vector<MUTANT> make_mutants(const std::string& original, uint32_t seed, MUTATION_COUNTS counts = {})
{
    using namespace mutation_detail;
    std::mt19937 random(seed);
    std::vector<MUTANT> out;
    const auto size = static_cast<uint32_t>(original.size());
    for (int i = 0; i < counts.truncations && size > 0; ++i) {
        // Mostly anywhere, sometimes within the last bytes, where the
        // directories and trailers of many formats lie.
        uint32_t keep = (i % 4 == 3) ? size - 1 - pick(random, std::min<uint32_t>(size, 64)) : pick(random, size);
        out.push_back({original.substr(0, keep), "truncated to " + std::to_string(keep)});
    }
    for (int i = 0; i < counts.flips && size > 0; ++i) {
        MUTANT mutant{original, "flipped"};
        const int flips = 1 + static_cast<int>(pick(random, 3));
        for (int f = 0; f < flips; ++f) {
            const uint32_t at = pick(random, size);
            mutant.bytes[at] = static_cast<char>(mutant.bytes[at] ^ (1 + pick(random, 255)));
            mutant.what += " " + std::to_string(at);
        }
        out.push_back(std::move(mutant));
    }
    for (int i = 0; i < counts.forged; ++i) {
        MUTANT mutant{original, ""};
        if ((i % 2 == 1) && forge_text_number(mutant.bytes, random, mutant.what)) {
            out.push_back(std::move(mutant));
            continue;
        }
        forge_binary(mutant.bytes, random, mutant.what);
        out.push_back(std::move(mutant));
    }
    return out;
}

}  // namespace kix_test
