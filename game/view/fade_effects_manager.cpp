// The popup manager's walks.
#include "game/view/fade_effects_manager.h"

#include "game/view/free_key.h"

#include <cstdlib>
#include <ctime>

namespace game {

// Each manager that is constructed reseeds the C library's rand from the wall clock.
gFade_Effects_Manager::gFade_Effects_Manager() { std::srand(static_cast<unsigned>(std::time(nullptr))); }

gFade_Effects_Manager::~gFade_Effects_Manager() { clear(); }

void gFade_Effects_Manager::spawn(int type, float x, float y, int value)
{
    // The popup goes under the key that smallest_free_key picks and is then built in place.
    const int key = smallest_free_key(popups_);
    auto& popup = popups_[key];
    popup = std::make_unique<gFade_Effect>();
    popup->build(type, x, y, value);
}

// The clock argument is ignored; each update gives every popup exactly one frame step.
void gFade_Effects_Manager::update(int)
{
    for (auto it = popups_.begin(); it != popups_.end();) {
        // erase returns the next iterator, so a popup that just finished never stops the walk.
        if (it->second->step())
            it = popups_.erase(it);
        else
            ++it;
    }
}

void gFade_Effects_Manager::draw()
{
    for (auto& [key, popup] : popups_)
        popup->draw();
}

void gFade_Effects_Manager::move_all(float dx, float dy)
{
    // Each popup's move does nothing, so this walk leaves popups where they are on screen.
    for (auto& [key, popup] : popups_)
        popup->move(dx, dy);
}

// Destroying the popups returns their icon textures through ~gFade_Effect.
void gFade_Effects_Manager::clear() { popups_.clear(); }

}  // namespace game
