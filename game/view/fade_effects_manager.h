// game::gFade_Effects_Manager: owns the rising popups of the level screen
// (points and bonus icons), with the same keyed map and walks as the effect
// manager. Depends on gFade_Effect.
#pragma once

#include "game/view/fade_effect.h"

#include <map>
#include <memory>

namespace game {

class gFade_Effects_Manager
{
public:
    // Seeds rand() with the calendar time, like the effect manager.
    gFade_Effects_Manager();
    ~gFade_Effects_Manager();
    gFade_Effects_Manager(const gFade_Effects_Manager&) = delete;
    gFade_Effects_Manager& operator=(const gFade_Effects_Manager&) = delete;

    // Under the smallest free key from 1.
    void spawn(int type, float x, float y, int value);
    // Steps every popup by the frame step (the clock is not used).
    void update(int now_ms);
    void draw();
    void move_all(float dx, float dy);
    void clear();

    const std::map<int, std::unique_ptr<gFade_Effect>>& popups() const { return popups_; }

private:
    std::map<int, std::unique_ptr<gFade_Effect>> popups_;
};

}  // namespace game
