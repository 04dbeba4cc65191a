// game::gFade_Effect: one popup that rises from its spawn point and fades
// out: a number of points in the font "font_cg_25_orange" or the icon of a
// completion or destruction bonus. Animated by the frame step alone; its
// life and rise come from the configuration ("fadeEffectTotalTime",
// "fadeEffectDistance"). Depends on KC_MESH, KC_FONT, the font library and
// the configuration. Owned by gFade_Effects_Manager.
#pragma once

#include "engine/core/color.h"

namespace KIX {
class KC_MESH;
class KC_FONT;
}  // namespace KIX

namespace game {

enum : int
{
    FADE_NUMBER = 0,
    FADE_DESTRUCTION_ICON = 1,
    FADE_COMPLETION_ICON = 2,
};

inline constexpr const char* FADE_NUMBER_FONT = "font_cg_25_orange";
inline constexpr const char* DESTRUCTION_ICON_TEXTURE = "graphics/main/interface destruction_icon.png";
inline constexpr const char* COMPLETION_ICON_TEXTURE = "graphics/main/interface completion_icon.png";

class gFade_Effect
{
public:
    gFade_Effect() = default;
    ~gFade_Effect();
    gFade_Effect(const gFade_Effect&) = delete;
    gFade_Effect& operator=(const gFade_Effect&) = delete;

    void build(int type, float x, float y, int value);
    // One frame step; true once the popup's time is up. A time of 0 ends it
    // at its first step.
    bool step();
    // The managers' update: one step (popups keep no clock).
    bool update(int) { return step(); }
    void draw();
    // Popups keep their place on the screen while the field scrolls.
    void move(float dx, float dy);

    // How far right of x a number is printed, by its count of characters.
    static int number_offset(int value);

    KIX::KC_MESH* mesh = nullptr;  // icon quad; owned
    float startX = -200.0f, startY = -200.0f;
    int type = 0;
    int value = 0;
    float totalTime = 0.0f;
    float elapsed = 0.0f;
    float distance = 0.0f;
    KIX::KC_FONT* font = nullptr;  // not owned
    KIX::KS_COLOR color{0xFFFFFFFFu};
    float x = 0.0f, y = 0.0f;

private:
    void release();
};

}  // namespace game
