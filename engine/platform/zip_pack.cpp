// Reading zip packs through minizip.
#include "engine/platform/zip_pack.h"

#include "engine/platform/file_system.h"
#include "engine/SERVICE/repository_resource.h"

#include <minizip/unzip.h>

#include <climits>

namespace KIX
{

namespace
{

// Closes the archive on every way out.
struct ZIP_HANDLE
{
    unzFile file;
    explicit ZIP_HANDLE(const std::string& path) : file(unzOpen(path.c_str())) {}
    ~ZIP_HANDLE()
    {
        if (file)
            unzClose(file);
    }
    ZIP_HANDLE(const ZIP_HANDLE&) = delete;
    ZIP_HANDLE& operator=(const ZIP_HANDLE&) = delete;
};

// The current entry's name and sizes; false when the directory is damaged.
bool current_entry(unzFile file, std::string& name, unz_file_info& info)
{
    if (unzGetCurrentFileInfo(file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    name.assign(info.size_filename, '\0');
    if (info.size_filename == 0)
        return true;
    return unzGetCurrentFileInfo(file, &info, name.data(), static_cast<uLong>(name.size()),
                                 nullptr, 0, nullptr, 0) == UNZ_OK;
}

// Reads the open entry; RES_LOAD_OK with the buffer, or a failure.
int read_open_entry(unzFile file, uLong expected, unsigned char** bytes, int* size)
{
    auto* buffer = resource_bytes_alloc(static_cast<size_t>(expected) + 1);
    if (!buffer)
        return RES_LOAD_FAILED;
    int got = unzReadCurrentFile(file, buffer, static_cast<unsigned>(expected + 1));
    // A damaged stream or a wrong password shows as a short read or a
    // failed check; neither may pass for the stored data.
    int closed = unzCloseCurrentFile(file);
    if (got < 0 || static_cast<uLong>(got) != expected)
    {
        resource_bytes_free(buffer);
        return RES_LOAD_SHORT;
    }
    if (closed != UNZ_OK)
    {
        resource_bytes_free(buffer);
        return RES_LOAD_FAILED;
    }
    buffer[expected] = 0;
    *bytes = buffer;
    *size = static_cast<int>(expected);
    return RES_LOAD_OK;
}

} // namespace

void zip_list_entries(const std::string& path, std::vector<std::string>& out)
{
    ZIP_HANDLE zip(path);
    if (!zip.file || unzGoToFirstFile(zip.file) != UNZ_OK)
        return;
    std::string name;
    unz_file_info info;
    do
    {
        if (!current_entry(zip.file, name, info))
            return;
        out.push_back(name);
    } while (unzGoToNextFile(zip.file) == UNZ_OK);
}

int zip_read_entry(const std::string& path, const std::string& entry,
                   const std::string& password, unsigned char** bytes, int* size)
{
    ZIP_HANDLE zip(path);
    if (!zip.file || unzGoToFirstFile(zip.file) != UNZ_OK)
        return RES_LOAD_FAILED;
    std::string name;
    unz_file_info info;
    bool found = false;
    do
    {
        if (!current_entry(zip.file, name, info))
            return RES_LOAD_FAILED;
        found = name == entry;
    } while (!found && unzGoToNextFile(zip.file) == UNZ_OK);
    if (!found)
        return RES_LOAD_NOT_FOUND;
    if (info.uncompressed_size >= static_cast<uLong>(INT_MAX))
        return RES_LOAD_FAILED;

    bool opened = !password.empty() &&
                  unzOpenCurrentFilePassword(zip.file, password.c_str()) == UNZ_OK;
    if (!opened)
        opened = unzOpenCurrentFile(zip.file) == UNZ_OK;
    if (!opened)
        return RES_LOAD_FAILED;
    return read_open_entry(zip.file, info.uncompressed_size, bytes, size);
}

int zip_test_password(const std::string& path, const char* password)
{
    ZIP_HANDLE zip(path);
    if (!zip.file)
        return -1000;
    if (unzGoToFirstFile(zip.file) != UNZ_OK)
        return -49;
    unzGoToNextFile(zip.file); // a one-entry archive keeps its first entry
    int result = unzOpenCurrentFilePassword(zip.file, password);
    if (result == UNZ_OK)
        unzCloseCurrentFile(zip.file);
    return result;
}

} // namespace KIX
