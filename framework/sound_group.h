// gSoundGroup and gSoundGroupItem: one named group of the sound groups
// library (sound_groups.h) and its named sounds. Plain records kept and
// driven by gSoundGroups; the sounds belong to the resource repository.
#pragma once

#include <map>
#include <string>

namespace KIX {
class KC_SOUND;
}

namespace KIX_GF {

struct gSoundGroupItem
{
    std::string name;
    std::string path;  // resource name of the Ogg Vorbis file
    bool looped = false;
    bool streamed = false;
    int cnt_buffers = 0;
    KIX::KC_SOUND* sound = nullptr;  // a repository use while loaded
};

class gSoundGroup
{
public:
    gSoundGroup();
    ~gSoundGroup();
    gSoundGroup(const gSoundGroup&) = delete;
    gSoundGroup& operator=(const gSoundGroup&) = delete;

    // Adds an item, replacing (and freeing) one of the same name.
    void add(gSoundGroupItem* item);
    gSoundGroupItem* find(const std::string& name) const;
    // Frees every item; the playlist then has no current item.
    void clear();
    int size() const { return int(sounds.size()); }
    // The playlist's current item, or null when it has none.
    gSoundGroupItem* current_item() const { return current == sounds.end() ? nullptr : current->second; }

    std::map<std::string, gSoundGroupItem*> sounds;  // owned
    float volume = 1.0f;                             // gain; not above 0 plays nothing
    bool playlist = false;
    std::map<std::string, gSoundGroupItem*>::iterator current;
};

}  // namespace KIX_GF
