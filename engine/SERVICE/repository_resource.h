// One catalogued data file (KS_RESOURCE) and the resource kinds.
//
// A record names a file of a pack and holds what was made from it: the bytes
// just read, a texture, a sound, an XML document, kept raw bytes or an open
// file, with a use count. Depends on the file system, the sound device and
// the renderer's texture release (through repository_texture.h). Does not
// decide when to load or unload: the repository does.
#pragma once

#include <cstddef>
#include <string>

namespace KIX {

inline constexpr int RES_NONE = 0;
inline constexpr int RES_BYTES = 1;
inline constexpr int RES_TEXTURE = 2;
inline constexpr int RES_SOUND = 3;
inline constexpr int RES_XML = 4;
inline constexpr int RES_RAW = 5;
inline constexpr int RES_FILE = 6;

// The one allocator of resource bytes, so that whoever frees them matches.
unsigned char* resource_bytes_alloc(size_t count);
void resource_bytes_free(void* bytes);

struct KS_RESOURCE
{
    std::string entry_name;
    std::string pack_name;
    std::string password;  // the archive password; never logged or shown
    // The full path the pack listed (inside an archive, folders included);
    // what is read, whatever the entry name is keyed by.
    std::string listed_path;
    int size = 0;
    void* data = nullptr;
    int use_count = 0;
    int type = RES_NONE;
    bool loaded = false;
    bool marked = false;
    // The encoded bytes a loaded sound plays from. The sound only borrows
    // them; the record frees them once the sound is gone, also when its
    // device went first and took the sound with it.
    void* sound_bytes = nullptr;

    // A record for a listed path: the entry name is the text after the last
    // "/" (the whole path when it has none or ends with one), the pack name
    // the text up to and including that "/".
    static KS_RESOURCE* create(const std::string& listed_path);

    // One use fewer; true when none is left. A record that has no use left
    // ignores the release, so a stray release can never let a collection
    // unload an object that is still handed out.
    bool release();
    // Marks the record; true when it holds nothing (it can go at once).
    bool mark_for_removal();
    // Gives back what the record holds when nobody uses it; true when it did.
    bool unload();
    // The same whatever the use count (the repository going away).
    void unload_forced();
};

}  // namespace KIX
