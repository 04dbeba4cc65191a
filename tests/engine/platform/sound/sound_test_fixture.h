// Fixtures of the sound tests: OpenAL Soft's wave back end writing the mix
// to a WAV file (chosen before any OpenAL call through ALSOFT_CONF), Ogg
// sounds made by the sound maker's library, and the analysis of the mix
// (where it is audible, how much of a frequency it holds).
#pragma once

#include "tools/soundgen/ogg_encoder.h"
#include "tools/soundgen/recipe.h"
#include "tools/soundgen/synth.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace sound_test {

inline const std::string& mix_path()
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("kix_mix_" + std::to_string(getpid()) + ".wav")).string();
    return path;
}

// Points OpenAL Soft at the wave back end before the first OpenAL call.
inline void use_wave_backend()
{
    std::string conf = mix_path() + ".conf";
    std::ofstream out(conf, std::ios::trunc);
    out << "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency=44100\n"
        << "[wave]\nfile=" << mix_path() << "\n";
    out.close();
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
}

// An Ogg Vorbis file from a recipe text.
inline std::vector<unsigned char> make_ogg(const std::string& recipe_text)
{
    soundgen::RECIPE recipe;
    std::string error;
    EXPECT_TRUE(soundgen::parse_recipe(recipe_text, recipe, error)) << error;
    std::vector<unsigned char> ogg;
    EXPECT_TRUE(soundgen::encode_ogg(soundgen::render(recipe), recipe.channels, recipe.rate, recipe.quality, ogg));
    return ogg;
}

// The left channel of the mix as floats, or empty when it cannot be read.
struct MIX
{
    int rate = 0;
    std::vector<float> samples;
    std::vector<float> right;  // the right channel, when the mix has one

    double seconds() const { return rate ? double(samples.size()) / rate : 0.0; }
};

inline MIX read_mix()
{
    MIX mix;
    std::ifstream in(mix_path(), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&](size_t at) { return std::uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8); };
    auto u32 = [&](size_t at) { return std::uint32_t(u16(at) | std::uint32_t(u16(at + 2)) << 16); };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0)
        return mix;
    int channels = 0;
    int bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = u32(at + 4);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0) {
            channels = u16(at + 10);
            mix.rate = static_cast<int>(u32(at + 12));
            bits = u16(at + 22);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0 && bits == 16 && channels > 0) {
            // The writer may leave the size unset until closing: take what is there.
            size_t end = std::min(bytes.size(), at + 8 + size_t(size));
            if (size == 0 || size == 0xFFFFFFFFu)
                end = bytes.size();
            for (size_t p = at + 8; p + 2 * channels <= end; p += 2 * channels) {
                mix.samples.push_back(std::int16_t(u16(p)) / 32768.0f);
                if (channels > 1)
                    mix.right.push_back(std::int16_t(u16(p + 2)) / 32768.0f);
            }
            return mix;
        }
        at += 8 + size + (size & 1);
    }
    return mix;
}

// First and last 10 ms window whose RMS passes the threshold, in seconds.
struct SPAN
{
    double start = -1.0;
    double end = -1.0;
    double length() const { return start < 0 ? 0.0 : end - start; }
};

inline SPAN audible_span(const MIX& mix, float threshold = 0.01f)
{
    SPAN span;
    size_t window = static_cast<size_t>(mix.rate / 100);
    for (size_t at = 0; window && at + window <= mix.samples.size(); at += window) {
        double sum = 0.0;
        for (size_t i = at; i < at + window; ++i)
            sum += double(mix.samples[i]) * mix.samples[i];
        if (std::sqrt(sum / window) < threshold)
            continue;
        if (span.start < 0)
            span.start = double(at) / mix.rate;
        span.end = double(at + window) / mix.rate;
    }
    return span;
}

// The RMS amplitude of one frequency in [from, to) seconds (Goertzel), in
// the left channel or, with right set, the right one.
inline double tone_level(const MIX& mix, double hz, double from, double to, bool right = false)
{
    const std::vector<float>& samples = right ? mix.right : mix.samples;
    size_t first = static_cast<size_t>(std::max(0.0, from) * mix.rate);
    size_t last = std::min(samples.size(), static_cast<size_t>(to * mix.rate));
    if (last <= first)
        return 0.0;
    double k = 2.0 * std::cos(2.0 * M_PI * hz / mix.rate);
    double s1 = 0.0, s2 = 0.0;
    for (size_t i = first; i < last; ++i) {
        double s0 = samples[i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    double power = s1 * s1 + s2 * s2 - k * s1 * s2;
    return std::sqrt(std::max(0.0, power)) * 2.0 / double(last - first);
}

// Waits (sleeping in small steps) until the condition holds or the limit
// passes; the limit is generous, only against a hang.
inline bool wait_for(const std::function<bool()>& condition, double limit_seconds = 10.0)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(limit_seconds * 1000));
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace sound_test
