// The engine's one access point to files and folders.
//
// KC_FILE_SYSTEM fixes the data root (the folder "Resources" under the
// working folder, made when missing and made the current folder), reads and
// writes whole files, makes, copies and deletes folder trees, lists folders
// and zip archives, finds the per-user data folder and reads the bytes of one
// resource from a folder pack or a zip pack. Depends on the standard library,
// POSIX and minizip (through zip_pack.h). Keeps one thing between reads: the
// directory index of each zip pack it has read from, opened again when the
// archive file changes. Does not write archives, convert resources or cache
// what it reads: the repository does that.
//
// Paths are UTF-8; a backslash in a path is taken as a separator. Symbolic
// links are never followed when deleting or copying trees, and a pack or
// entry name that is absolute or climbs out with ".." is refused, so resource
// reads never leave the data root.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace KIX {

struct KS_RESOURCE;
class KC_ZIP_PACK;

// Results of read_resource and open_resource_file.
inline constexpr int RES_LOAD_OK = 1;
inline constexpr int RES_LOAD_FAILED = -1;
inline constexpr int RES_LOAD_NOT_FOUND = -108;
inline constexpr int RES_LOAD_SHORT = -109;

// First four bytes of a file, read little-endian.
inline constexpr int ARCHIVE_MAGIC_ZIP = 0x04034B50;
inline constexpr int ARCHIVE_MAGIC_RAR = 0x21726152;
inline constexpr int ARCHIVE_MAGIC_PNG = 0x474E5089;

// Results of path_kind.
inline constexpr int PATH_NONE = 0;
inline constexpr int PATH_FILE = 1;
inline constexpr int PATH_FOLDER = 2;

class KC_FILE_SYSTEM
{
public:
    // The one object, made on the first call from the process's working
    // folder and destroyed at exit.
    static KC_FILE_SYSTEM* fGetFileSystem();

    // Fixes the data root under working_folder and makes it current. Public
    // so that tests can start from a folder of their own; the program uses
    // fGetFileSystem only.
    explicit KC_FILE_SYSTEM(const std::string& working_folder);
    ~KC_FILE_SYSTEM();
    KC_FILE_SYSTEM(const KC_FILE_SYSTEM&) = delete;
    KC_FILE_SYSTEM& operator=(const KC_FILE_SYSTEM&) = delete;

    const char* get_base_folder() const { return base_folder.c_str(); }
    const char* get_resources_folder() const { return resources_folder.c_str(); }
    void set_resources_folder(const char* path);

    int set_current_folder(const char* path);
    const char* get_current_folder();

    static int path_kind(const char* path);
    // $XDG_DATA_HOME, else $HOME/.local/share (HOME from the account when
    // the variable is missing); null when no home is known.
    static const char* get_appdata_folder();

    int read_file(const char* path, void* buffer, unsigned length);
    // 1 when every byte reached the file, -1 otherwise (short writes too).
    int write_file(const char* path, const char* data, int length);
    // Never replaces an existing new_path.
    bool move_file(const char* new_path, const char* existing_path);
    static bool create_path(const char* path);
    // A link is removed as a link; false when anything could not be removed.
    static bool delete_tree(const char* path);
    // Links inside the source are skipped, a linked source is refused, and a
    // destination inside the source is refused (it would never end).
    static bool copy_tree(const char* destination, const char* source);
    static bool truncate_file(const char* path);

    // Appends the bare names in folder: subfolders only (folders true) or
    // everything else; extension "*" matches every name. Sorted by name.
    static void list_folder(const char* folder, std::vector<std::string>& out, bool folders, const char* extension);
    static void list_archive(const char* path, std::vector<std::string>& out);
    static int file_magic(const char* path);
    static int test_archive_password(const char* path, const char* password);

    int read_resource(KS_RESOURCE* record);
    int open_resource_file(KS_RESOURCE* record);
    static int close_resource_file(KS_RESOURCE* record);
    static void free_resource_bytes(KS_RESOURCE* record);

    // The path under the data root for a pack name (and optional entry), or
    // "" when the name is absolute, climbs out with "..", or resolves through
    // a link to somewhere outside the data root.
    std::string resource_path(const std::string& pack, const std::string* entry = nullptr) const;

    std::string base_folder;
    std::string resources_folder;
    std::string current_folder;

private:
    int read_archive_entry(const std::string& pack, const std::string& entry, const std::string& password,
                           unsigned char** bytes, int* size);

    // The indexed zip packs by path; the lock keeps a loader thread's read
    // and the main thread's apart.
    std::mutex zip_lock;
    std::map<std::string, std::unique_ptr<KC_ZIP_PACK>> zip_packs;
};

// Set by the game service; the repository falls back to fGetFileSystem.
extern KC_FILE_SYSTEM* g_file_system;

}  // namespace KIX
