// The resource repository: packs, names, use counts and collection.
#include "engine/SERVICE/repository.h"

#include "engine/SERVICE/repository_texture.h"
#include "engine/core/string_utils.h"
#include "engine/platform/file_system.h"
#include "engine/platform/hooks.h"
#include "engine/platform/sound_device.h"

#include <pugixml.hpp>

#include <algorithm>

namespace KIX {

// Created by the game service's create and cleared by its shutdown.
KC_REPOSITORY* g_repository = nullptr;

// Falls back to the file system's own instance while the global is unset, so the repository can
// list and read before the game service has set it.
KC_FILE_SYSTEM* KC_REPOSITORY::file_system()
{
    return g_file_system ? g_file_system : KC_FILE_SYSTEM::fGetFileSystem();
}

// Root records are unloaded by force, whatever their use counts, before they are deleted.
KC_REPOSITORY::~KC_REPOSITORY()
{
    for (KS_PACK* pack : packs)
        delete pack;
    packs.clear();
    for (auto& [key, record] : root_entries) {
        record->unload_forced();
        delete record;
    }
    root_entries.clear();
}

// A null name fails and an empty one means the root folder. A name that resolves to a file is
// listed as an archive and one that resolves to a folder as a folder; a missing path or an empty
// listing both give PACK_FAILED.
int KC_REPOSITORY::add_pack(const char* name, const char* password)
{
    if (!name)
        return PACK_FAILED;
    std::string pack_name = name;
    if (pack_name.empty())
        return add_root_files();
    std::string secret = password ? password : "";

    KC_FILE_SYSTEM* fs = file_system();
    std::string path = fs->resource_path(pack_name);
    std::vector<std::string> listing;
    int kind = path.empty() ? PATH_NONE : KC_FILE_SYSTEM::path_kind(path.c_str());
    if (kind == PATH_FILE)
        KC_FILE_SYSTEM::list_archive(path.c_str(), listing);
    else if (kind == PATH_FOLDER)
        KC_FILE_SYSTEM::list_folder(path.c_str(), listing, false, "*");
    if (listing.empty())
        return PACK_FAILED;

    KS_PACK* pack = find_pack(name);
    // A known pack counts as present only when its entry count matches the listing: a pack of 10
    // entries listed again with 10 gives PACK_PRESENT, while a listing of 12 inserts all 12 into
    // the same pack.
    if (pack && pack->entries.size() == listing.size())
        return PACK_PRESENT;
    if (!pack) {
        pack = new KS_PACK(pack_name, secret);
        packs.push_back(pack);
    }
    // Backwards, so that of several names sharing a key the first listed stays.
    for (auto it = listing.rbegin(); it != listing.rend(); ++it) {
        KS_RESOURCE* record = KS_RESOURCE::create(*it);
        record->pack_name = pack_name;
        // Only a pack opened with a password keeps the entry name and password on each record, for
        // reading it back later.
        if (!secret.empty()) {
            record->entry_name = *it;
            record->password = secret;
        }
        pack->insert(record);
    }
    return PACK_ADDED;
}

int KC_REPOSITORY::add_root_files()
{
    std::vector<std::string> listing;
    // The listing is added to the existing root entries and never replaces them; no name from an
    // earlier listing is dropped here.
    KC_FILE_SYSTEM::list_folder(file_system()->get_resources_folder(), listing, false, "*");
    if (listing.empty())
        return PACK_FAILED;
    for (auto it = listing.rbegin(); it != listing.rend(); ++it) {
        KS_RESOURCE* record = KS_RESOURCE::create(*it);
        record->pack_name.clear();
        // A file kept loaded through a removal of the root is listed again:
        // no longer on its way out, so a collection must not drop it.
        resource_map_insert(root_entries, record)->marked = false;
    }
    // g_on_notice fires on every call, but the text is set only when the root is empty; otherwise
    // the hook sees whatever text was left before.
    if (root_entries.empty())
        g_notice_text = "Main repository is empty";
    callback_invoke(g_on_notice, nullptr);
    return PACK_ADDED;
}

// Null or an unknown pack gives 1. An empty name marks every root record, deleting those that
// agree to go and keeping the rest marked; the result is 1 only when the root ends up empty. A
// named pack that refuses removal stays marked for collect_garbage.
int KC_REPOSITORY::remove_pack(const char* name)
{
    if (!name)
        return 1;
    if (!name[0]) {
        for (auto it = root_entries.begin(); it != root_entries.end();) {
            if (it->second->mark_for_removal()) {
                delete it->second;
                it = root_entries.erase(it);
            } else {
                ++it;
            }
        }
        return root_entries.empty() ? 1 : 0;
    }
    auto it = std::find_if(packs.begin(), packs.end(), [name](const KS_PACK* pack) { return pack->name == name; });
    if (it == packs.end())
        return 1;
    if ((*it)->mark_for_removal()) {
        delete *it;
        packs.erase(it);
    }
    return 1;
}

// Returns how many resources were unloaded. A marked pack goes once nothing in it is loaded; a
// marked root record goes only on the pass that unloads it.
int KC_REPOSITORY::collect_garbage()
{
    int count = 0;
    for (auto it = packs.begin(); it != packs.end();) {
        KS_PACK* pack = *it;
        count += pack->unload_unused();
        if (pack->marked && !pack->any_loaded()) {
            delete pack;
            it = packs.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = root_entries.begin(); it != root_entries.end();) {
        KS_RESOURCE* record = it->second;
        bool unloaded = record->unload();
        count += unloaded ? 1 : 0;
        if (unloaded && record->marked) {
            delete record;
            it = root_entries.erase(it);
        } else {
            ++it;
        }
    }
    return count;
}

// No blank searches every map; one blank reads "pack entry", so "ui button.png" looks up
// "button.png" in pack "ui"; two or more blanks give null.
KS_RESOURCE* KC_REPOSITORY::find(const char* name)
{
    if (!name)
        return nullptr;
    std::string text = name;
    int blanks = string_count_spaces(text);
    if (blanks == 0)
        return find_in_maps(name);
    if (blanks > 1)
        return nullptr;
    std::vector<std::string> pieces = string_split(text, ' ', true);
    KS_PACK* pack = pieces.empty() ? nullptr : find_pack(pieces[0].c_str());
    if (!pack)
        return find_in_maps(name);  // no such pack: the blank is part of a bare name
    // A pack name with nothing after its blank, as "ui ", gives null rather than searching for the
    // pack's name.
    if (pieces.size() < 2 || pieces[1].empty())
        return nullptr;
    last_record = pack->find(pieces[1]);
    return last_record;
}

// The root wins over every pack, and packs are searched in the order they were added, so the first
// match is the one returned. last_record always holds the result, null included.
KS_RESOURCE* KC_REPOSITORY::find_in_maps(const char* name)
{
    if (!name)
        return nullptr;
    auto it = root_entries.find(name);
    last_record = it == root_entries.end() ? nullptr : it->second;
    for (auto pack = packs.begin(); !last_record && pack != packs.end(); ++pack)
        last_record = (*pack)->find(name);
    return last_record;
}

KS_PACK* KC_REPOSITORY::find_pack(const char* name) const
{
    if (!name)
        return nullptr;
    for (KS_PACK* pack : packs)
        if (pack->name == name)
            return pack;
    return nullptr;
}

// A null object stops the search after the root map.
KS_RESOURCE* KC_REPOSITORY::find_by_object(const void* object)
{
    last_record = resource_map_find_object(root_entries, object);
    for (auto pack = packs.begin(); object && !last_record && pack != packs.end(); ++pack)
        last_record = (*pack)->find_by_object(object);
    return last_record;
}

// On every path but a raw one, the read bytes are either freed or kept with the record; on failure
// the record keeps its unloaded state and type.
bool KC_REPOSITORY::convert(KS_RESOURCE* record, int kind, int buffer_count, int streamed)
{
    switch (kind) {
    case RES_TEXTURE:
    {
        KS_TEXTURE* texture = repository_texture_from_bytes(record->data, record->size);
        KC_FILE_SYSTEM::free_resource_bytes(record);
        if (!texture)
            return false;
        record->data = texture;
        break;
    }
    case RES_SOUND:
    {
        KC_SOUND_DEVICE* device = KC_SOUND_DEVICE::current;
        // The sound keeps playing from these bytes; they go with the record.
        // The sound lists' "streamed" value asks for the sound decoded
        // whole when it is set; clear, the sound streams.
        KC_SOUND* sound =
            device ? device->create_sound(record->data, record->size, buffer_count, streamed != 0) : nullptr;
        if (!sound) {
            KC_FILE_SYSTEM::free_resource_bytes(record);
            return false;
        }
        record->sound_bytes = record->data;
        record->data = sound;
        break;
    }
    case RES_XML:
    {
        auto* document = new pugi::xml_document;
        pugi::xml_parse_result parsed = document->load_buffer(record->data, static_cast<size_t>(record->size),
                                                              pugi::parse_default, pugi::encoding_auto);
        KC_FILE_SYSTEM::free_resource_bytes(record);
        if (!parsed) {
            delete document;
            return false;
        }
        record->data = document;
        // The increment in acquire then makes the first use of a document count 1.
        record->use_count = 0;
        break;
    }
    default:
        break;  // raw: the bytes stay as read
    }
    record->type = kind;
    record->loaded = true;
    return true;
}

// A loaded record only gains a use; an unloaded one is read and converted first. A record whose
// read or conversion fails stays findable and unloaded, so a later call tries again.
KS_RESOURCE* KC_REPOSITORY::acquire(const char* name, int kind, int buffer_count, int streamed)
{
    KS_RESOURCE* record = find(name);
    if (!record)
        return nullptr;
    if (record->loaded) {
        // One record holds one form: a name already loaded as another kind
        // is refused rather than orphaning the object handed out before.
        if (record->type != kind)
            return nullptr;
        ++record->use_count;
        return record;
    }
    if (file_system()->read_resource(record) != RES_LOAD_OK) {
        // Only a raw load reports its failure through g_on_notice.
        if (kind == RES_RAW) {
            g_notice_text = "Cant load res ";
            callback_invoke(g_on_notice, nullptr);
        }
        return nullptr;
    }
    if (!convert(record, kind, buffer_count, streamed))
        return nullptr;
    ++record->use_count;
    return record;
}

// A failed lookup gives the repository's default texture instead of null.
KS_TEXTURE* KC_REPOSITORY::get_texture(const char* name)
{
    KS_RESOURCE* record = acquire(name, RES_TEXTURE);
    return record ? static_cast<KS_TEXTURE*>(record->data) : repository_default_texture();
}

KC_SOUND* KC_REPOSITORY::get_sound(const char* name, int buffer_count, int streamed)
{
    KS_RESOURCE* record = acquire(name, RES_SOUND, buffer_count, streamed);
    return record ? static_cast<KC_SOUND*>(record->data) : nullptr;
}

pugi::xml_document* KC_REPOSITORY::get_xml(const char* name)
{
    KS_RESOURCE* record = acquire(name, RES_XML);
    return record ? static_cast<pugi::xml_document*>(record->data) : nullptr;
}

void* KC_REPOSITORY::get_raw(const char* name)
{
    KS_RESOURCE* record = acquire(name, RES_RAW);
    return record ? record->data : nullptr;
}

// release_count grows only when the record's release reports success; the result is always 0, so
// the sound, XML and named releases built on it always return 0 too.
int KC_REPOSITORY::release_record(KS_RESOURCE* record)
{
    if (record && record->release())
        ++release_count;
    return 0;
}

int KC_REPOSITORY::release_texture(const void* texture)
{
    // The default texture belongs to no record, so giving it back does nothing.
    if (!texture || texture == repository_default_texture())
        return 0;
    KS_RESOURCE* record = find_by_object(texture);
    if (!record)
        return 0;
    release_record(record);
    return 1;
}

int KC_REPOSITORY::release_sound(const void* sound) { return release_record(find_by_object(sound)); }

int KC_REPOSITORY::release_xml(const void* document) { return release_record(find_by_object(document)); }

int KC_REPOSITORY::release_named(const char* name) { return release_record(find(name)); }

// 1 means the name was found, whether or not the release succeeded.
int KC_REPOSITORY::release_texture_named(const char* name)
{
    KS_RESOURCE* record = find(name);
    release_record(record);
    return record ? 1 : 0;
}

// Moves a pack's records into another pack, or into the root for an empty target. An unknown
// source or target, or a source equal to the target, does nothing, and the result is -1 on every
// path.
int KC_REPOSITORY::move_entries(const char* target, const char* source)
{
    KS_PACK* from = find_pack(source);
    if (!from || !target)
        return -1;
    KIX_RESOURCE_MAP* into = nullptr;
    if (!target[0])
        into = &root_entries;
    else if (KS_PACK* pack = find_pack(target))
        into = &pack->entries;
    if (!into || into == &from->entries)
        return -1;
    for (auto it = from->entries.begin(); it != from->entries.end();) {
        KS_RESOURCE* record = it->second;
        auto there = into->find(it->first);
        // Two loaded objects under one key: whichever record went, its
        // object would be lost to the callers that give it back by pointer.
        if (record->loaded && there != into->end() && there->second->loaded) {
            ++it;
            continue;
        }
        // Records that stay behind in the source are those whose key is loaded on both sides.
        resource_map_insert(*into, record);
        it = from->entries.erase(it);
    }
    return -1;
}

}  // namespace KIX
