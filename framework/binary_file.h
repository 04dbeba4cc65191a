// gBinaryFile: a file read and written as raw bytes, with typed values in
// their in-memory (little-endian) form and length-prefixed strings.
// Depends on the standard file streams. It does no byte swapping and no
// buffering of its own; every operation but open does nothing while closed.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace KIX_GF {

class gBinaryFile
{
public:
    gBinaryFile() = default;
    ~gBinaryFile();
    gBinaryFile(const gBinaryFile&) = delete;
    gBinaryFile& operator=(const gBinaryFile&) = delete;

    // Opens for reading and writing, keeping the contents; creates the file
    // when it does not exist.
    bool open(const std::string& path);
    void close();
    bool is_open() const { return open_; }

    // Raw bytes at the current position; false on a short read or a failure
    // (a short read keeps the bytes it got).
    bool read(void* data, int n);
    bool write(const void* data, int n);

    // Typed values: the target is left alone when its bytes are not all there.
    bool read(std::int32_t& value);
    bool read(std::uint32_t& value);
    bool read(float& value);
    bool read(double& value);
    bool read(std::uint8_t& value);
    bool write(std::int32_t value);
    bool write(std::uint32_t value);
    bool write(float value);
    bool write(double value);
    bool write(std::uint8_t value);

    // A 4-byte length, then the bytes (no terminator; zero bytes kept).
    bool write_string(const std::string& text);
    // A length past the end of the file reads nothing and fails, so a
    // damaged file cannot ask for a huge allocation.
    bool read_string(std::string& text);
    // The newline character, then a flush.
    bool write_line_end();

private:
    template <typename T>
    bool read_value(T& value);
    template <typename T>
    bool write_value(T value);

    bool open_ = false;
    std::fstream stream_;
};

}  // namespace KIX_GF
