// The effect manager's walks.
#include "game/view/effects_manager.h"

#include "game/view/free_key.h"

#include <cstdlib>
#include <ctime>

namespace game {

// Each manager that is constructed reseeds the C library's rand from the wall clock.
gEffects_Manager::gEffects_Manager() { std::srand(static_cast<unsigned>(std::time(nullptr))); }

gEffects_Manager::~gEffects_Manager() { clear(); }

void gEffects_Manager::spawn(int kind, float x, float y)
{
    // The effect goes under the key that smallest_free_key picks and is then built in place.
    const int key = smallest_free_key(effects_);
    // operator[] inserts an empty slot, which is filled before build runs.
    auto& effect = effects_[key];
    effect = std::make_unique<gEffect>();
    effect->build(kind, x, y);
}

void gEffects_Manager::update(int now_ms)
{
    for (auto it = effects_.begin(); it != effects_.end();) {
        // Finished effects are erased during the walk; erase returns the next iterator, so no
        // effect is skipped.
        if (it->second->update(now_ms))
            it = effects_.erase(it);
        else
            ++it;
    }
}

void gEffects_Manager::draw()
{
    // Effects are drawn in key order.
    for (auto& [key, effect] : effects_)
        effect->draw();
}

void gEffects_Manager::move_all(float dx, float dy)
{
    for (auto& [key, effect] : effects_)
        effect->move(dx, dy);
}

// Destroying each effect returns its textures through ~gEffect.
void gEffects_Manager::clear() { effects_.clear(); }

}  // namespace game
