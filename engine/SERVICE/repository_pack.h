// KS_PACK: one registered folder or zip archive of the data root, and the
// records of its files keyed by entry name.
//
// Depends on repository_resource.h. Does not read files: the repository
// fills the pack from a listing and loads records on demand.
#pragma once

#include "engine/SERVICE/repository_resource.h"

#include <map>
#include <string>

namespace KIX {

// Records keyed byte by byte; the map owns them.
using KIX_RESOURCE_MAP = std::map<std::string, KS_RESOURCE*>;

// Puts a record under its entry name. A record already there is destroyed,
// unless it holds a loaded object: callers may still use that object and
// give it back by pointer, so the loaded record stays and the new one goes.
// Returns the record that is in the map now.
KS_RESOURCE* resource_map_insert(KIX_RESOURCE_MAP& map, KS_RESOURCE* record);
// The first record whose data pointer is the object, in key order.
KS_RESOURCE* resource_map_find_object(const KIX_RESOURCE_MAP& map, const void* object);

struct KS_PACK
{
    std::string name;
    std::string password;  // never logged or shown
    KIX_RESOURCE_MAP entries;
    bool marked = false;

    KS_PACK(const std::string& name_, const std::string& password_);
    ~KS_PACK();
    KS_PACK(const KS_PACK&) = delete;
    KS_PACK& operator=(const KS_PACK&) = delete;

    KS_RESOURCE* find(const std::string& key) const;
    void insert(KS_RESOURCE* record) { resource_map_insert(entries, record); }
    KS_RESOURCE* find_by_object(const void* object) const { return resource_map_find_object(entries, object); }
    // Marks the pack and its records; true when none is loaded.
    bool mark_for_removal();
    // Unloads every record nobody uses; returns how many.
    int unload_unused();
    bool any_loaded() const;
    // Destroys every record (after unloading it whatever its count).
    void clear();
};

}  // namespace KIX
