// gSoundGroups: reading the groups, playing by name and the playlists (see
// the header).
#include "framework/sound_groups.h"

#include <pugixml.hpp>

#include "engine/SERVICE/repository.h"
#include "engine/core/frame_time.h"
#include "engine/platform/sound.h"
#include "framework/xml_values.h"

namespace KIX_GF {

using namespace KIX;

gSoundGroups::~gSoundGroups()
{
    // Each group's destructor frees its own items.
    for (auto& entry : groups)
        delete entry.second;
}

// Each element child is a group and each element child of a group an item; a group named like an
// earlier one replaces it, freeing the earlier group and its items. Always returns 1.
int gSoundGroups::read(const pugi::xml_node& element)
{
    for (pugi::xml_node group_node : element.children()) {
        if (group_node.type() != pugi::node_element)
            continue;
        auto* group = new gSoundGroup();
        for (pugi::xml_node item_node : group_node.children()) {
            if (item_node.type() != pugi::node_element)
                continue;
            auto* item = new gSoundGroupItem();
            item->name = item_node.attribute("name").value();
            item->path = item_node.attribute("path").value();
            item->streamed = xml_bool(item_node.attribute("streamed"));
            item->cnt_buffers = xml_int(item_node.attribute("cnt_buffers"));
            item->looped = xml_bool(item_node.attribute("looped"));
            group->add(item);
        }
        std::string name = group_node.attribute("name").value();
        auto found = groups.find(name);
        if (found != groups.end()) {
            delete found->second;
            found->second = group;
        } else {
            groups.emplace(name, group);
        }
    }
    return 1;
}

gSoundGroup* gSoundGroups::find_group(const std::string& name) const
{
    auto found = groups.find(name);
    return found == groups.end() ? nullptr : found->second;
}

int gSoundGroups::load_group(const std::string& name)
{
    gSoundGroup* group = find_group(name);
    if (!group)
        return 0;
    // An item that already holds a sound is skipped, so a second load takes no second repository
    // use; without a repository nothing loads, yet 1 is still returned.
    for (auto& [key, item] : group->sounds)
        if (!item->sound && g_repository)
            item->sound = g_repository->get_sound(item->path.c_str(), item->cnt_buffers, item->streamed ? 1 : 0);
    return 1;
}

int gSoundGroups::release_group(const std::string& name)
{
    gSoundGroup* group = find_group(name);
    if (!group)
        return 0;
    for (auto& [key, item] : group->sounds) {
        if (item->sound && g_repository)
            g_repository->release_sound(item->sound);
        // Nulled even without a repository, so play and sound_length then treat the item as not
        // loaded.
        item->sound = nullptr;
    }
    return 1;
}

int gSoundGroups::clear_group(const std::string& name)
{
    if (!find_group(name))
        return 0;
    // Deleting the items alone would keep their sounds counted in the
    // repository for good, so the uses go back first.
    release_group(name);
    // Looked up again after release_group; it is the same group.
    find_group(name)->clear();
    return 1;
}

void gSoundGroups::play_item(gSoundGroup* group, gSoundGroupItem* item)
{
    // A gain of 0 or below plays nothing. The callers check item->sound before calling this.
    if (group->volume <= 0.0f)
        return;
    item->sound->restart();
    item->sound->set_volume(group->volume);
}

int gSoundGroups::play(const std::string& name, const std::string& sound)
{
    gSoundGroup* group = find_group(name);
    gSoundGroupItem* item = group ? group->find(sound) : nullptr;
    // -1 for an unknown group, an unknown item or one not loaded; 1 even when the group's volume
    // keeps it silent.
    if (!item || !item->sound)
        return -1;
    play_item(group, item);
    return 1;
}

int gSoundGroups::play_delayed(const std::string& name, const std::string& sound, float delay)
{
    gSoundGroup* group = find_group(name);
    gSoundGroupItem* item = group ? group->find(sound) : nullptr;
    if (!item || !item->sound)
        return -1;
    if (group->volume > 0.0f) {
        item->sound->play_delayed(delay);
        item->sound->set_volume(group->volume);
    }
    return 1;
}

int gSoundGroups::start_playlist(const std::string& name, float interval)
{
    // Set before the group is looked up, so update runs its timer even when this call returns -1.
    // The interval and timer are shared by every group's playlist.
    playlist_running = true;
    gSoundGroup* group = find_group(name);
    if (!group)
        return -1;
    playlist_interval = interval;
    playlist_timer = 0.0f;
    if (group->sounds.empty())
        return -1;
    // Starts at the first item in map order, that is by item name: of "b" and "a", "a" plays
    // first.
    group->current = group->sounds.begin();
    gSoundGroupItem* item = group->current->second;
    if (item->sound)
        play_item(group, item);
    // Marks the group for stepping in update.
    group->playlist = true;
    return 1;
}

int gSoundGroups::set_volume(const std::string& name, float percent)
{
    gSoundGroup* group = find_group(name);
    if (!group)
        return -1;
    // Percent to gain: 50 gives 0.5. Only sounds that are loaded and have a source take it now;
    // the rest take it when play_item next starts them.
    group->volume = percent / 100.0f;
    for (auto& [key, item] : group->sounds)
        if (item->sound && item->sound->source)
            item->sound->set_volume(group->volume);
    return 1;
}

double gSoundGroups::sound_length(const std::string& name, const std::string& sound) const
{
    gSoundGroup* group = find_group(name);
    gSoundGroupItem* item = group ? group->find(sound) : nullptr;
    // 0.0 for an unknown group, an unknown item or one not loaded.
    if (!item || !item->sound)
        return 0.0;
    return item->sound->length();
}

void gSoundGroups::playlist_step(gSoundGroup* group)
{
    // A group emptied while its playlist ran has nothing to move to.
    if (group->sounds.empty())
        return;
    gSoundGroupItem* item = group->current_item();
    // The playlist waits while its current sound plays; a current item with no sound is passed
    // over.
    if (item && item->sound && item->sound->playing)
        return;
    // The short circuit keeps end from being incremented; at the end, or past the last item, the
    // playlist wraps: after "c" of "a", "b", "c" comes "a".
    if (group->current == group->sounds.end() || ++group->current == group->sounds.end())
        group->current = group->sounds.begin();
    item = group->current->second;
    if (item->sound)
        play_item(group, item);
}

void gSoundGroups::update()
{
    if (!playlist_running)
        return;
    playlist_timer += g_frame_time;
    // The step runs once per interval: with interval 2 and frames of 0.5, every fourth frame. A
    // sound that ends waits up to one interval for the next.
    if (playlist_timer < playlist_interval)
        return;
    // Reset to 0 rather than reduced by the interval, so the overshoot of a long frame is dropped.
    playlist_timer = 0.0f;
    for (auto& [name, group] : groups)
        if (group->playlist)
            playlist_step(group);
}

int gSoundGroups::total_sounds() const
{
    int total = 0;
    // Counts every item of every group, loaded or not.
    for (const auto& [name, group] : groups)
        total += group->size();
    return total;
}

}  // namespace KIX_GF
