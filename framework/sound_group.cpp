// gSoundGroup: the items of one group (see the header).
#include "framework/sound_group.h"

namespace KIX_GF {

gSoundGroup::gSoundGroup() : current(sounds.end()) {}

gSoundGroup::~gSoundGroup() { clear(); }

void gSoundGroup::add(gSoundGroupItem* item)
{
    auto found = sounds.find(item->name);
    if (found != sounds.end()) {
        delete found->second;  // the node stays, so a playlist position on it holds
        found->second = item;
        return;
    }
    sounds.emplace(item->name, item);
}

gSoundGroupItem* gSoundGroup::find(const std::string& name) const
{
    auto found = sounds.find(name);
    return found == sounds.end() ? nullptr : found->second;
}

void gSoundGroup::clear()
{
    for (auto& entry : sounds)
        delete entry.second;
    sounds.clear();
    current = sounds.end();
}

}  // namespace KIX_GF
