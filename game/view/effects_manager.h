// game::gEffects_Manager: owns the live particle effects of one screen (the
// level, the finish window, the shop), spawns them by kind at a point,
// advances them with the game clock, draws them in key order, moves them
// with the field's scroll and deletes each one when it has finished.
// Depends on gEffect; nothing here reacts to input.
#pragma once

#include "game/view/effect.h"

#include <map>
#include <memory>

namespace game {

class gEffects_Manager
{
public:
    // Seeds rand() with the calendar time, as the game always has.
    gEffects_Manager();
    ~gEffects_Manager();
    gEffects_Manager(const gEffects_Manager&) = delete;
    gEffects_Manager& operator=(const gEffects_Manager&) = delete;

    // Under the smallest free key from 1.
    void spawn(int kind, float x, float y);
    void update(int now_ms);
    void draw();
    void move_all(float dx, float dy);
    void clear();

    const std::map<int, std::unique_ptr<gEffect>>& effects() const { return effects_; }

private:
    std::map<int, std::unique_ptr<gEffect>> effects_;
};

}  // namespace game
