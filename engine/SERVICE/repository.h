// KC_REPOSITORY: the catalogue of every data file and the owner of what is
// loaded from them.
//
// Packs (the data root's own files, sub-folders and zip archives, some with
// an archive password) are listed when registered and read on first use as
// textures, sounds, XML documents or raw bytes; every getter counts a use,
// every release gives one back, and only collect_garbage unloads. Resource
// names: "pack entry" (one blank), or a bare name looked up in the root's
// files and then every pack in order; two or more blanks find nothing.
// Depends on the file system, the sound device, the renderer's textures and
// pugixml. Main thread only; takes no lock.
#pragma once

#include "engine/SERVICE/repository_pack.h"

#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace KIX {

class KC_SOUND;
class KC_FILE_SYSTEM;
struct KS_TEXTURE;

inline constexpr int PACK_ADDED = 1;
inline constexpr int PACK_FAILED = -1;
inline constexpr int PACK_PRESENT = -110;

class KC_REPOSITORY
{
public:
    KC_REPOSITORY() = default;
    // Unloads and destroys everything still held.
    ~KC_REPOSITORY();
    KC_REPOSITORY(const KC_REPOSITORY&) = delete;
    KC_REPOSITORY& operator=(const KC_REPOSITORY&) = delete;

    // The password is a setting handed in by the caller; it is kept with
    // the pack and its records and never logged or shown.
    int add_pack(const char* name, const char* password);
    int remove_pack(const char* name);
    int collect_garbage();

    KS_RESOURCE* find(const char* name);
    KS_RESOURCE* find_in_maps(const char* name);
    KS_PACK* find_pack(const char* name) const;
    KS_RESOURCE* find_by_object(const void* object);

    KS_TEXTURE* get_texture(const char* name);
    // The sound lists' "streamed" value: set (not 0), the sound is decoded
    // whole into one buffer; 0, it is fed through two buffers while it plays.
    KC_SOUND* get_sound(const char* name, int buffer_count, int streamed);
    pugi::xml_document* get_xml(const char* name);
    void* get_raw(const char* name);

    int release_texture(const void* texture);
    int release_sound(const void* sound);
    int release_xml(const void* document);
    int release_named(const char* name);
    int release_texture_named(const char* name);

    // Moves the source pack's records into the target pack (the root's
    // files for ""); the source stays registered. A loaded record whose key
    // the target holds loaded too stays where it is. Always -1.
    int move_entries(const char* target, const char* source);

    KIX_RESOURCE_MAP root_entries;
    std::vector<KS_PACK*> packs;
    KS_RESOURCE* last_record = nullptr;
    int release_count = 0;

private:
    int add_root_files();
    // The record of name loaded as kind (reading and converting it when
    // needed), with one use added; null when it cannot be had.
    KS_RESOURCE* acquire(const char* name, int kind, int buffer_count = 0, int streamed = 0);
    bool convert(KS_RESOURCE* record, int kind, int buffer_count, int streamed);
    int release_record(KS_RESOURCE* record);
    static KC_FILE_SYSTEM* file_system();
};

extern KC_REPOSITORY* g_repository;

}  // namespace KIX
