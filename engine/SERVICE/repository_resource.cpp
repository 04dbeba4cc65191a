// One catalogued data file and what was made from it.
#include "engine/SERVICE/repository_resource.h"

#include "engine/SERVICE/repository_texture.h"
#include "engine/platform/file_system.h"
#include "engine/platform/sound_device.h"

#include <pugixml.hpp>

#include <new>

namespace KIX {

KS_RESOURCE* KS_RESOURCE::create(const std::string& listed_path)
{
    auto* record = new KS_RESOURCE;
    record->listed_path = listed_path;
    size_t slash = listed_path.rfind('/');
    if (slash == std::string::npos || slash + 1 == listed_path.size()) {
        record->entry_name = listed_path;
    } else {
        record->entry_name = listed_path.substr(slash + 1);
        record->pack_name = listed_path.substr(0, slash + 1);
    }
    return record;
}

bool KS_RESOURCE::release()
{
    if (use_count <= 0)
        return false;
    --use_count;
    return use_count <= 0;
}

bool KS_RESOURCE::mark_for_removal()
{
    marked = true;
    return !loaded;
}

bool KS_RESOURCE::unload()
{
    if (use_count > 0 || !loaded)
        return false;
    switch (type) {
    case RES_TEXTURE:
        repository_texture_release(static_cast<KS_TEXTURE*>(data));
        break;
    case RES_SOUND:
        // The sound plays from the bytes: it goes first. A device that went
        // away destroyed its sounds, so the sound is never touched here,
        // only looked up by address in the current device's list.
        if (KC_SOUND_DEVICE::current)
            KC_SOUND_DEVICE::current->destroy_sound(static_cast<KC_SOUND*>(data));
        resource_bytes_free(sound_bytes);
        sound_bytes = nullptr;
        break;
    case RES_XML:
        delete static_cast<pugi::xml_document*>(data);
        break;
    case RES_FILE:
        KC_FILE_SYSTEM::close_resource_file(this);
        break;
    default:
        KC_FILE_SYSTEM::free_resource_bytes(this);
        break;
    }
    type = RES_NONE;
    size = 0;
    use_count = 0;
    data = nullptr;
    loaded = false;
    return true;
}

void KS_RESOURCE::unload_forced()
{
    if (!loaded && type == RES_BYTES)
        KC_FILE_SYSTEM::free_resource_bytes(this);
    use_count = 0;
    unload();
}

}  // namespace KIX
