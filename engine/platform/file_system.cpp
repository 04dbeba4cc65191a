// The file system over std::filesystem and POSIX.
#include "engine/platform/file_system.h"

#include "engine/core/string_utils.h"
#include "engine/platform/file_system_paths.h"
#include "engine/platform/hooks.h"
#include "engine/platform/resource_record.h"
#include "engine/platform/zip_pack.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace KIX {

KC_FILE_SYSTEM* g_file_system = nullptr;

namespace fs = std::filesystem;

namespace {

// The process's working directory, or "." when it cannot be read.
std::string working_folder()
{
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return ec ? std::string(".") : cwd.string();
}

// The kind of what lies at path without following a final link.
fs::file_status link_status(const std::string& path)
{
    std::error_code ec;
    return fs::symlink_status(fs::path(path), ec);
}

}  // namespace

KC_FILE_SYSTEM* KC_FILE_SYSTEM::fGetFileSystem()
{
    // A function-local static: made once even if two threads ask first.
    static KC_FILE_SYSTEM instance(working_folder());
    return &instance;
}

KC_FILE_SYSTEM::KC_FILE_SYSTEM(const std::string& working)
{
    // Trailing slashes are stripped (a lone "/" is kept), so the joins below add exactly one.
    // Example: "/game/" becomes "/game" and "/game/Resources/".
    std::string folder = path_normalised(working.c_str());
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    current_folder = folder;
    base_folder = folder + "/";
    resources_folder = folder + "/Resources/";
    // A notice is raised whenever Resources was missing; its text is set only when creating the
    // folder failed.
    if (path_kind(resources_folder.c_str()) == PATH_NONE) {
        if (!create_path(resources_folder.c_str()))
            g_notice_text = "Cant create \"Resources\"directory";
        callback_invoke(g_on_notice, nullptr);
    }
    // The process's working directory becomes Resources, so relative paths resolve there.
    set_current_folder(resources_folder.c_str());
}

void KC_FILE_SYSTEM::set_resources_folder(const char* path)
{
    if (!path)
        return;
    // Pack names are appended to it directly, so it always ends in "/".
    resources_folder = path_normalised(path);
    if (resources_folder.empty() || resources_folder.back() != '/')
        resources_folder += '/';
}

int KC_FILE_SYSTEM::set_current_folder(const char* path)
{
    // Always returns 0; current_folder records the requested path even when the change did not
    // happen.
    std::string target = path_normalised(path);
    std::error_code ec;
    fs::current_path(fs::path(target), ec);  // a failure leaves later reads failing
    current_folder = target;
    return 0;
}

const char* KC_FILE_SYSTEM::get_current_folder()
{
    // Re-reads the real working directory on each call; the pointer stays valid until the next
    // call.
    current_folder = path_normalised(working_folder().c_str());
    return current_folder.c_str();
}

int KC_FILE_SYSTEM::path_kind(const char* path)
{
    struct stat info;
    std::string text = path_normalised(path);
    // stat follows links, so a link to a folder counts as PATH_FOLDER, and anything that is not a
    // folder counts as PATH_FILE.
    if (text.empty() || stat(text.c_str(), &info) != 0)
        return PATH_NONE;
    return S_ISDIR(info.st_mode) ? PATH_FOLDER : PATH_FILE;
}

const char* KC_FILE_SYSTEM::get_appdata_folder()
{
    // A static buffer: the returned pointer is valid until the next call.
    static std::string folder;
    // A relative XDG_DATA_HOME is to be ignored, as for any XDG variable.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        folder = xdg;
        return folder.c_str();
    }
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    if (home.empty()) {
        // A service environment may carry no HOME; the account still has one.
        struct passwd entry;
        struct passwd* found = nullptr;
        char text[4096];
        // The reentrant lookup fills the local buffer, so no shared passwd record is touched.
        if (getpwuid_r(getuid(), &entry, text, sizeof text, &found) == 0 && found && found->pw_dir)
            home = found->pw_dir;
    }
    if (home.empty())
        return nullptr;
    // Example: HOME=/home/u gives "/home/u/.local/share".
    folder = home + "/.local/share";
    return folder.c_str();
}

int KC_FILE_SYSTEM::read_file(const char* path, void* buffer, unsigned length)
{
    if (!buffer)
        return -1;
    FILE* file = std::fopen(path_normalised(path).c_str(), "rb");
    if (!file)
        return -1;
    size_t got = std::fread(buffer, 1, length, file);
    std::fclose(file);
    // Returns 1 only when exactly length bytes were read; a shorter file gives -1, though the
    // buffer may be partly filled.
    return got == length ? 1 : -1;
}

int KC_FILE_SYSTEM::write_file(const char* path, const char* data, int length)
{
    if (!data || length < 0)
        return -1;
    FILE* file = std::fopen(path_normalised(path).c_str(), "wb");
    if (!file)
        return -1;
    size_t put = std::fwrite(data, 1, static_cast<size_t>(length), file);
    // The data is only safe once the close has flushed it.
    bool closed = std::fclose(file) == 0;
    return put == static_cast<size_t>(length) && closed ? 1 : -1;
}

bool KC_FILE_SYSTEM::move_file(const char* new_path, const char* existing_path)
{
    if (!new_path || !existing_path)
        return false;
    std::string target = path_normalised(new_path);
    // Anything at the target, even a dangling link or a path whose status cannot be read, refuses
    // the move, so the rename never replaces an existing entry.
    if (link_status(target).type() != fs::file_type::not_found)
        return false;
    std::error_code ec;
    fs::rename(fs::path(path_normalised(existing_path)), fs::path(target), ec);
    return !ec;
}

bool KC_FILE_SYSTEM::create_path(const char* path)
{
    if (path_kind(path) != PATH_NONE)
        return true;
    std::string accumulated;
    // mkdir results are not checked; the final path_kind alone decides the return value.
    for (const std::string& piece : string_split(path_normalised(path), '/', false)) {
        accumulated += piece;
        if (path_kind(accumulated.c_str()) == PATH_NONE)
            mkdir(accumulated.c_str(), 0777);
    }
    return path_kind(path) != PATH_NONE;
}

bool KC_FILE_SYSTEM::delete_tree(const char* path)
{
    if (!path)
        return false;
    std::string target = path_normalised(path);
    // symlink_status is used here and in the loop, so a link to a folder is unlinked, never
    // descended into.
    fs::file_status status = link_status(target);
    if (status.type() == fs::file_type::not_found || status.type() == fs::file_type::none)
        return false;
    if (status.type() != fs::file_type::directory)
        return unlink(target.c_str()) == 0;  // links go as links, never their targets
    std::vector<std::string> folders;
    std::vector<std::string> others;
    std::error_code ec;
    // Names are gathered first, so nothing is deleted while the listing is still running; folders
    // come before other entries.
    for (const auto& entry : fs::directory_iterator(fs::path(target), ec)) {
        std::error_code kind_ec;
        bool folder = entry.symlink_status(kind_ec).type() == fs::file_type::directory;
        (folder ? folders : others).push_back(entry.path().filename().string());
    }
    if (ec)
        return false;
    folders.insert(folders.end(), others.begin(), others.end());
    for (const std::string& name : folders)
        if (!delete_tree((target + "/" + name).c_str()))
            return false;
    // rmdir can only succeed once every child has been removed above.
    return rmdir(target.c_str()) == 0;
}

bool KC_FILE_SYSTEM::copy_tree(const char* destination, const char* source)
{
    if (!destination || !source)
        return false;
    std::string to = path_normalised(destination);
    std::string from = path_normalised(source);
    // A regular file overwrites its destination; links and special files are neither copied nor
    // followed.
    fs::file_status status = link_status(from);
    std::error_code ec;
    if (status.type() == fs::file_type::regular)
        return fs::copy_file(fs::path(from), fs::path(to), fs::copy_options::overwrite_existing, ec) && !ec;
    if (status.type() != fs::file_type::directory)
        return false;  // nothing there, or a link we do not follow
    // A destination inside the source would show up in the listing and be copied into itself again
    // and again.
    if (path_is_inside(to, from))
        return false;
    if (path_kind(to.c_str()) == PATH_NONE && !create_path(to.c_str()))
        return false;
    std::vector<std::string> folders;
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(fs::path(from), ec)) {
        std::error_code kind_ec;
        fs::file_type type = entry.symlink_status(kind_ec).type();
        if (type == fs::file_type::directory)
            folders.push_back(entry.path().filename().string());
        else if (type == fs::file_type::regular)
            files.push_back(entry.path().filename().string());
    }
    if (ec)
        return false;
    // Sorting gives a fixed copy order, with all folders before files.
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
    folders.insert(folders.end(), files.begin(), files.end());
    for (const std::string& name : folders)
        if (!copy_tree((to + "/" + name).c_str(), (from + "/" + name).c_str()))
            return false;
    return true;
}

bool KC_FILE_SYSTEM::truncate_file(const char* path)
{
    std::string text = path_normalised(path);
    size_t slash = text.rfind('/');
    if (slash == std::string::npos)
        return false;
    // The parent folder is created first. Without O_CREAT the open fails on a missing file, so a
    // missing file is not created and false comes back.
    create_path(text.substr(0, slash).c_str());
    int handle = open(text.c_str(), O_RDWR | O_TRUNC | O_CLOEXEC);
    if (handle < 0)
        return false;
    close(handle);
    return true;
}

void KC_FILE_SYSTEM::list_folder(const char* folder, std::vector<std::string>& out, bool folders, const char* extension)
{
    std::string ext = extension ? extension : "";
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::path(path_normalised(folder)), ec)) {
        std::error_code kind_ec;
        if (entry.is_directory(kind_ec) != folders)
            continue;
        std::string name = entry.path().filename().string();
        // "*" takes every name and an empty extension takes names with no dot. Otherwise the name
        // must end in "." plus the extension with at least one character before it. Example with
        // "png": "a.png" matches, ".png" does not.
        bool matches = ext == "*" ||
                       (ext.empty() ? name.find('.') == std::string::npos
                                    : name.size() > ext.size() + 1 && name.compare(name.size() - ext.size() - 1,
                                                                                   std::string::npos, "." + ext) == 0);
        if (matches)
            names.push_back(name);
    }
    // Only this call's names are sorted; they are appended after whatever out already held.
    std::sort(names.begin(), names.end());
    out.insert(out.end(), names.begin(), names.end());
}

void KC_FILE_SYSTEM::list_archive(const char* path, std::vector<std::string>& out)
{
    // Only packs whose first four bytes carry the ZIP magic are listed.
    if (file_magic(path) != ARCHIVE_MAGIC_ZIP)
        return;
    zip_list_entries(path_normalised(path), out);
}

int KC_FILE_SYSTEM::file_magic(const char* path)
{
    FILE* file = std::fopen(path_normalised(path).c_str(), "rb");
    if (!file)
        return -1;
    unsigned char head[4];
    size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    if (got != sizeof head)
        return 0;
    // The first four bytes read as a little-endian int. A file that cannot be opened gives -1; one
    // that is too short or has an unknown magic gives 0.
    int magic = static_cast<int>(head[0] | head[1] << 8 | head[2] << 16 | static_cast<unsigned>(head[3]) << 24);
    bool known = magic == ARCHIVE_MAGIC_ZIP || magic == ARCHIVE_MAGIC_RAR || magic == ARCHIVE_MAGIC_PNG;
    return known ? magic : 0;
}

int KC_FILE_SYSTEM::test_archive_password(const char* path, const char* password)
{
    return zip_test_password(path_normalised(path), password ? password : "");
}

std::string KC_FILE_SYSTEM::resource_path(const std::string& pack, const std::string* entry) const
{
    // Both names are checked, joined under resources_folder and then checked to still lie inside
    // it. Any failure gives an empty string.
    if (!path_name_is_safe(pack) || (entry && !path_name_is_safe(*entry)))
        return "";
    std::string path = resources_folder + path_normalised(pack.c_str());
    if (entry)
        path += "/" + path_normalised(entry->c_str());
    return path_is_inside(path, resources_folder) ? path : "";
}

KC_FILE_SYSTEM::~KC_FILE_SYSTEM() = default;

int KC_FILE_SYSTEM::read_archive_entry(const std::string& pack, const std::string& entry, const std::string& password,
                                       unsigned char** bytes, int* size)
{
    // The lock covers the whole read, since the pack cache and each pack's reader are shared.
    std::lock_guard<std::mutex> hold(zip_lock);
    // A game reads from a handful of packs; past that many, an old index
    // goes (and is made again if its pack is read once more).
    constexpr size_t MOST_OPEN_PACKS = 16;
    if (zip_packs.size() >= MOST_OPEN_PACKS && zip_packs.find(pack) == zip_packs.end())
        zip_packs.erase(zip_packs.begin());
    std::unique_ptr<KC_ZIP_PACK>& zip = zip_packs[pack];
    if (!zip || !zip->is_current())
        zip = KC_ZIP_PACK::open(pack);
    if (!zip) {
        // A failed open removes the empty slot that operator[] created.
        zip_packs.erase(pack);
        return RES_LOAD_FAILED;
    }
    return zip->read(entry, password, bytes, size);
}

int KC_FILE_SYSTEM::read_resource(KS_RESOURCE* record)
{
    if (!record)
        return RES_LOAD_FAILED;
    std::string pack = resource_path(record->pack_name);
    // The pack path's kind picks the reader: a file is read as an archive, a folder as loose
    // files.
    int kind = pack.empty() ? PATH_NONE : path_kind(pack.c_str());
    if (kind == PATH_NONE)
        return RES_LOAD_FAILED;
    if (kind == PATH_FILE) {
        unsigned char* bytes = nullptr;
        int size = 0;
        // An archive entry keyed by its file name alone is still read by
        // its full path, or entries in archive folders could never be read.
        const std::string& entry = record->listed_path.empty() ? record->entry_name : record->listed_path;
        int result = read_archive_entry(pack, entry, record->password, &bytes, &size);
        if (result == RES_LOAD_OK) {
            record->size = size;
            record->data = bytes;
            record->type = RES_BYTES;
        }
        return result;
    }

    std::string path = resource_path(record->pack_name, &record->entry_name);
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return RES_LOAD_NOT_FOUND;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return RES_LOAD_NOT_FOUND;
    size_t length = static_cast<size_t>(info.st_size);
    // One extra byte holds a terminating zero and is counted in size. Example: a 10-byte file
    // gives size 11 with data[10] == 0. Files of 0x7FFFFFFF bytes or more are refused, so size
    // fits in an int.
    unsigned char* bytes = length < 0x7FFFFFFF ? resource_bytes_alloc(length + 1) : nullptr;
    if (!bytes) {
        std::fclose(file);
        return RES_LOAD_FAILED;
    }
    size_t got = std::fread(bytes, 1, length, file);
    std::fclose(file);
    // A short read frees the buffer, so the record is left untouched.
    if (got != length) {
        resource_bytes_free(bytes);
        return RES_LOAD_SHORT;
    }
    bytes[length] = 0;
    record->size = static_cast<int>(length + 1);
    record->data = bytes;
    record->type = RES_BYTES;
    return RES_LOAD_OK;
}

int KC_FILE_SYSTEM::open_resource_file(KS_RESOURCE* record)
{
    if (!record)
        return RES_LOAD_FAILED;
    std::string pack = resource_path(record->pack_name);
    int kind = pack.empty() ? PATH_NONE : path_kind(pack.c_str());
    // An archive entry is no file of its own: say so rather than pretend.
    if (kind != PATH_FOLDER)
        return RES_LOAD_FAILED;
    std::string path = resource_path(record->pack_name, &record->entry_name);
    FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!file)
        return RES_LOAD_NOT_FOUND;
    std::fseek(file, 0, SEEK_END);
    long length = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    // An ftell failure records size 0.
    record->size = length < 0 ? 0 : static_cast<int>(length);
    record->data = file;
    record->type = RES_FILE;
    return RES_LOAD_OK;
}

int KC_FILE_SYSTEM::close_resource_file(KS_RESOURCE* record)
{
    // Only records opened as RES_FILE with a handle are closed; the record is then reset to empty.
    if (!record || record->type != RES_FILE || !record->data)
        return -1;
    int result = std::fclose(static_cast<FILE*>(record->data));
    record->data = nullptr;
    record->type = RES_NONE;
    record->loaded = false;
    record->size = 0;
    record->use_count = 0;
    return result;
}

void KC_FILE_SYSTEM::free_resource_bytes(KS_RESOURCE* record)
{
    // Only byte records are freed; a RES_FILE record has to go through close_resource_file.
    if (!record || (record->type != RES_BYTES && record->type != RES_RAW))
        return;
    resource_bytes_free(record->data);
    record->data = nullptr;
    record->type = RES_NONE;
}

}  // namespace KIX
