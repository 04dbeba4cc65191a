// One registered pack and its records.
#include "engine/SERVICE/repository_pack.h"

namespace KIX {

KS_RESOURCE* resource_map_insert(KIX_RESOURCE_MAP& map, KS_RESOURCE* record)
{
    // try_emplace leaves the map untouched when the key exists, so a false `inserted` means two
    // records share this entry name and one of them must be destroyed.
    auto [it, inserted] = map.try_emplace(record->entry_name, record);
    if (inserted)
        return record;
    if (it->second->loaded) {
        delete record;
        return it->second;
    }
    delete it->second;
    it->second = record;
    return record;
}

KS_RESOURCE* resource_map_find_object(const KIX_RESOURCE_MAP& map, const void* object)
{
    if (!object)
        return nullptr;
    for (const auto& [key, record] : map)
        if (record->data == object)
            return record;
    return nullptr;
}

KS_PACK::KS_PACK(const std::string& name_, const std::string& password_) : name(name_), password(password_) {}

KS_PACK::~KS_PACK() { clear(); }

KS_RESOURCE* KS_PACK::find(const std::string& key) const
{
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : it->second;
}

bool KS_PACK::mark_for_removal()
{
    marked = true;
    bool none_loaded = true;
    // The record's call comes first in the &&, so every record is marked even after a loaded one
    // made none_loaded false.
    for (auto& [key, record] : entries)
        none_loaded = record->mark_for_removal() && none_loaded;
    return none_loaded;
}

int KS_PACK::unload_unused()
{
    int count = 0;
    for (auto& [key, record] : entries)
        count += record->unload() ? 1 : 0;
    return count;
}

bool KS_PACK::any_loaded() const
{
    for (const auto& [key, record] : entries)
        if (record->loaded)
            return true;
    return false;
}

void KS_PACK::clear()
{
    for (auto& [key, record] : entries) {
        // unload_forced zeroes the use count first, so even objects callers still hold are
        // unloaded before the record is deleted.
        record->unload_forced();
        delete record;
    }
    entries.clear();
}

}  // namespace KIX
