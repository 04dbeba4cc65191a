// gSoundGroups: a self-contained sound library of named groups of named
// sounds, each group with its own volume, played one at a time by name or as
// an endless playlist in name order that moves on whenever its current sound
// has ended. Described by an XML element; the sounds are the repository's
// KC_SOUND objects. Depends on the repository, KC_SOUND and the frame step.
// The game plays everything through the sound library (gSoundManager); this
// one is offered to games that group their sounds.
#pragma once

#include <map>
#include <string>

#include "framework/sound_group.h"

namespace pugi {
class xml_node;
}

namespace KIX_GF {

class gSoundGroups
{
public:
    gSoundGroups() = default;
    // Frees the groups; the sounds' repository uses are given back only by
    // release_group, since the repository may already be gone here.
    ~gSoundGroups();
    gSoundGroups(const gSoundGroups&) = delete;
    gSoundGroups& operator=(const gSoundGroups&) = delete;

    // Every child of the element is a group (attribute name), every child of
    // a group an item (name, path, streamed, cnt_buffers, looped). A repeated
    // name replaces the earlier group or item. Loads no sound. Returns 1.
    int read(const pugi::xml_node& element);

    gSoundGroup* find_group(const std::string& name) const;
    // 1, or 0 for a missing group.
    int load_group(const std::string& group);
    int release_group(const std::string& group);
    // Deletes the group's items, giving their sounds' uses back first.
    int clear_group(const std::string& group);

    // 1, or -1 when the group, the item or its sound is missing; a group
    // whose volume is not above 0 answers 1 and plays nothing.
    int play(const std::string& group, const std::string& sound);
    int play_delayed(const std::string& group, const std::string& sound, float delay);
    // Marks the playlists running (even for a missing group), then plays the
    // group's first item in name order; -1 for a missing or empty group.
    int start_playlist(const std::string& group, float interval);
    // The group's gain becomes percent / 100, at once on its playing sounds.
    int set_volume(const std::string& group, float percent);
    // Seconds of the item's decoded sound; 0 when anything is missing.
    double sound_length(const std::string& group, const std::string& sound) const;

    // Once a frame: every interval, each started playlist whose sound has
    // ended plays its next item.
    void update();

    int total_sounds() const;
    int group_count() const { return int(groups.size()); }

    std::map<std::string, gSoundGroup*> groups;  // owned
    float unused_scale = 1.0f;
    bool playlist_running = false;
    float playlist_interval = 1.0f;
    float playlist_timer = 0.0f;

private:
    void play_item(gSoundGroup* group, gSoundGroupItem* item);
    void playlist_step(gSoundGroup* group);
};

}  // namespace KIX_GF
