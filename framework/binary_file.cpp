// gBinaryFile: raw, typed and string reads and writes.
#include "framework/binary_file.h"

#include <cstring>

namespace KIX_GF {

gBinaryFile::~gBinaryFile() { close(); }

// Any previous file is closed and stale error flags are cleared. in|out does not create a missing
// file, so a failed open is retried with trunc, which creates the file or empties it.
bool gBinaryFile::open(const std::string& path)
{
    close();
    stream_.clear();
    stream_.open(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!stream_.is_open()) {
        stream_.clear();
        stream_.open(path, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
    }
    open_ = stream_.is_open();
    return open_;
}

void gBinaryFile::close()
{
    if (stream_.is_open())
        stream_.close();
    open_ = false;
}

// Returns false on a short read; the bytes that were read are still in data.
bool gBinaryFile::read(void* data, int n)
{
    if (!open_ || data == nullptr || n < 0)
        return false;
    // Switching from writing to reading needs a positioning call in between.
    stream_.seekg(stream_.tellp());
    stream_.read(static_cast<char*>(data), n);
    const bool whole = stream_.gcount() == n;
    // Clearing eof and fail after a short read lets the next call on the stream work.
    stream_.clear(stream_.rdstate() & ~std::ios::eofbit & ~std::ios::failbit);
    return whole;
}

bool gBinaryFile::write(const void* data, int n)
{
    if (!open_ || data == nullptr || n < 0)
        return false;
    // Mirrors read: the put position moves to the get position, so reads and writes share one
    // cursor.
    stream_.seekp(stream_.tellg());
    stream_.write(static_cast<const char*>(data), n);
    return static_cast<bool>(stream_);
}

template <typename T>
bool gBinaryFile::read_value(T& value)
{
    // The value's bytes are copied just as they lie in memory, in host byte order.
    unsigned char bytes[sizeof(T)];
    if (!read(bytes, static_cast<int>(sizeof(T))))
        return false;
    std::memcpy(&value, bytes, sizeof(T));
    return true;
}

template <typename T>
bool gBinaryFile::write_value(T value)
{
    return write(&value, static_cast<int>(sizeof(T)));
}

bool gBinaryFile::read(std::int32_t& value) { return read_value(value); }
bool gBinaryFile::read(std::uint32_t& value) { return read_value(value); }
bool gBinaryFile::read(float& value) { return read_value(value); }
bool gBinaryFile::read(double& value) { return read_value(value); }
bool gBinaryFile::read(std::uint8_t& value) { return read_value(value); }
bool gBinaryFile::write(std::int32_t value) { return write_value(value); }
bool gBinaryFile::write(std::uint32_t value) { return write_value(value); }
bool gBinaryFile::write(float value) { return write_value(value); }
bool gBinaryFile::write(double value) { return write_value(value); }
bool gBinaryFile::write(std::uint8_t value) { return write_value(value); }

// Format: an int32 length, then the bytes with no terminator, so "abc" takes 7 bytes. Longer texts
// are rejected because their length would not fit the int32.
bool gBinaryFile::write_string(const std::string& text)
{
    if (!open_ || text.size() > 0x7FFFFFFFu)
        return false;
    const std::int32_t length = static_cast<std::int32_t>(text.size());
    return write(length) && write(text.data(), length);
}

bool gBinaryFile::read_string(std::string& text)
{
    if (!open_)
        return false;
    std::int32_t length = 0;
    if (!read(length))
        return false;
    // Bytes left after the length word.
    const std::streampos here = stream_.tellg();
    stream_.seekg(0, std::ios::end);
    const std::streamoff left = stream_.tellg() - here;
    stream_.seekg(here);
    if (length < 0 || length > left)
        return false;
    std::string bytes(static_cast<size_t>(length), '\0');
    if (!read(bytes.data(), length))
        return false;
    text = std::move(bytes);
    return true;
}

bool gBinaryFile::write_line_end()
{
    if (!open_)
        return false;
    stream_.seekp(stream_.tellg());
    // Opened in binary mode, so this writes a single '\n' byte; flush hands it to the system.
    stream_.put(stream_.widen('\n'));
    stream_.flush();
    return static_cast<bool>(stream_);
}

}  // namespace KIX_GF
