// game::gKeyed_Effects: the one manager of short-lived effects on a screen.
// It owns them in a map under the smallest free key from 1, builds each one
// from the arguments of spawn, advances them, draws them in key order, moves
// them with the field's scroll and deletes each one when it reports that it
// has finished. The element only needs build(...), update(now_ms) -> done,
// draw() and move(dx, dy).
//
// Two instances serve the game: gEffects_Manager (particle bursts and
// explosions, gEffect) and gFade_Effects_Manager (the rising popups,
// gFade_Effect). Header only; depends on the key rule (free_key.h). It takes
// no random source: the elements draw from the game's own.
#pragma once

#include "game/view/free_key.h"

#include <map>
#include <memory>
#include <utility>

namespace game {

class gEffect;
class gFade_Effect;

template <class EFFECT>
class gKeyed_Effects
{
public:
    gKeyed_Effects() = default;
    ~gKeyed_Effects() { clear(); }
    gKeyed_Effects(const gKeyed_Effects&) = delete;
    gKeyed_Effects& operator=(const gKeyed_Effects&) = delete;

    // Under the smallest free key from 1; the arguments go to EFFECT::build.
    template <class... ARGS>
    void spawn(ARGS&&... args)
    {
        auto& effect = effects_[smallest_free_key(effects_)];
        effect = std::make_unique<EFFECT>();
        effect->build(std::forward<ARGS>(args)...);
    }
    void update(int now_ms)
    {
        for (auto it = effects_.begin(); it != effects_.end();) {
            if (it->second->update(now_ms))
                it = effects_.erase(it);
            else
                ++it;
        }
    }
    void draw()
    {
        for (auto& [key, effect] : effects_)
            effect->draw();
    }
    void move_all(float dx, float dy)
    {
        for (auto& [key, effect] : effects_)
            effect->move(dx, dy);
    }
    void clear() { effects_.clear(); }

    const std::map<int, std::unique_ptr<EFFECT>>& effects() const { return effects_; }

private:
    std::map<int, std::unique_ptr<EFFECT>> effects_;
};

// The level's, the finish window's and the shop's particle effects.
using gEffects_Manager = gKeyed_Effects<gEffect>;
// The level's rising popups (points and bonus icons).
using gFade_Effects_Manager = gKeyed_Effects<gFade_Effect>;

}  // namespace game
