// The catalogued data file's record (KS_RESOURCE), its kinds and the one
// allocator of resource bytes.
//
// The record sits here, below the repository, because the file system fills
// it (bytes, size, kind) when it reads or opens an entry. Its behaviour
// (create, release, unload) belongs to the repository and is defined in
// engine/SERVICE/repository_resource.cpp; nothing in this layer calls it.
#pragma once

#include "engine/core/resource_bytes.h"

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
