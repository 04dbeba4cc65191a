/*
 * Draws the star gauge. setup turns the two-star time into an angle on the dial. update, called
 * with the water time in milliseconds, turns the needle and clips the two fill images to sectors.
 * Up to the three-star time the fill grows from 0 to pi; after it, sweep becomes 2 and the fill
 * shrinks back. set_sector rewrites the four vertices of an image's quad, so it needs that quad to
 * exist.
 */
#include "game/screens/hud_panel_water_indicator.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/image.h"
#include "game/screens/hud_controls.h"
#include "game/screens/hud_panel_water_inscription.h"

#include <cmath>

namespace game {

namespace {

// Degrees to radians.
constexpr float DEG = 0.017453292f;
constexpr float QUARTER_PI = 0.7853982f;
constexpr float HALF_PI = 1.5707964f;
constexpr double THREE_QUARTER_PI = 2.356194490192345;
constexpr float PI = 3.1415927f;

// A quad corner in pixels of the gauge square.
struct Corner
{
    float x, y;
};

}  // namespace

void HUD_PANEL_WATER_INDICATOR::set_needle(float radians)
{
    auto* needle = hud_control<KIX::KC_GUI_IMAGE>(*this, 6);
    if (needle && needle->sprite)
        needle->sprite->set_angle(radians);
}

void HUD_PANEL_WATER_INDICATOR::setup(int t3, int t2)
{
    time_three_stars = t3;
    time_two_stars = t2;
    set_needle(-HALF_PI);
    // Without a three-star time the two-star point sits at the left end.
    const double part = t3 != 0 ? static_cast<double>(t2 - t3) / static_cast<double>(t3) : 1.0;
    // With t3 = 60 and t2 = 90, part is 0.5 and the two-star point sits at pi/2, which the second
    // sweep reaches at 90 s of water.
    threshold_angle = static_cast<float>((1.0 - part) * 180.0 * DEG);
    sweep = 1;
    update(0, nullptr);
    fill_angle = 0.0f;
}

void HUD_PANEL_WATER_INDICATOR::update(int water_ms, HUD_PANEL_WATER_INSCRIPTION* inscription)
{
    const long long full = static_cast<long long>(time_three_stars) * 1000;
    double f = 0.0;
    if (full <= 0) {
        f = 0.0;  // no three-star time: nothing to measure against
    } else if (water_ms > full) {
        // Past the three-star time the fraction falls back by one whole dial per t3: at 1.5 times
        // full it is 0.5.
        f = 1.0 - static_cast<double>(water_ms - full) / static_cast<double>(full);
        sweep = 2;
    } else {
        f = static_cast<double>(water_ms) / static_cast<double>(full);
    }
    // The needle is at -90 degrees for f = 0, at 0 for f = 0.5 and at 90 for f = 1.
    set_needle(static_cast<float>((f * 180.0 - 90.0) * DEG));
    previous_angle = fill_angle;
    fill_angle = static_cast<float>(f * 180.0 * DEG);
    set_sector(3, threshold_angle <= fill_angle ? threshold_angle : fill_angle);
    set_sector(4, fill_angle >= threshold_angle ? fill_angle : 0.0f);
    // This fires only on the update that crosses the two-star point on the way back, so the
    // warning starts once per crossing.
    if (sweep == 2 && threshold_angle < previous_angle && fill_angle <= threshold_angle && inscription)
        inscription->show_hurry_warning();
}

void HUD_PANEL_WATER_INDICATOR::set_sector(int image_id, float a)
{
    auto* image = hud_control<KIX::KC_GUI_IMAGE>(*this, image_id);
    if (!image || !image->sprite || !image->sprite->quad)
        return;
    const float s = gauge_size;
    const float h = s / 2.0f;
    Corner c[4];
    // For a = 0 and s = 130 the quad is (0,65), (130,65), (130,130), (0,130), the lower half. Each
    // branch moves the cut line through the centre across a different pair of edges.
    if (a < QUARTER_PI) {
        const float t = std::tan(a);
        c[0] = {0.0f, h - h * t};
        c[1] = {s, s - c[0].y};
        c[2] = {s, s};
        c[3] = {0.0f, s};
    } else if (a < HALF_PI) {
        const float t = std::tan(HALF_PI - a);
        c[0] = {0.0f, 0.0f};
        c[1] = {h - h * t, 0.0f};
        c[2] = {s - c[1].x, s};
        c[3] = {0.0f, s};
    } else if (a < THREE_QUARTER_PI) {
        const float t = std::tan(a - HALF_PI);
        c[0] = {0.0f, 0.0f};
        c[1] = {h + h * t, 0.0f};
        c[2] = {s - c[1].x, s};
        c[3] = {0.0f, s};
    } else {
        const float t = std::tan(PI - a);
        c[0] = {0.0f, 0.0f};
        c[1] = {s, 0.0f};
        c[2] = {s, h - h * t};
        c[3] = {0.0f, s - c[2].y};
    }
    for (int i = 0; i < 4; ++i) {
        KIX::KS_VERTEX& v = image->sprite->quad[i];
        v.position.x = c[i].x;
        v.position.y = c[i].y;
        // The UV equals the position divided by the size, so the texture is cut along with the
        // quad rather than stretched.
        v.set_uv(c[i].x / s, c[i].y / s);
    }
}

KIX::KS_VECTOR2 HUD_PANEL_WATER_INDICATOR::get_gauge_position() const
{
    auto* gauge = hud_control<KIX::KC_GUI_IMAGE>(*this, 1);
    if (!gauge || !gauge->transform)
        return {0.0f, 0.0f};
    // Where it shows on the screen: the tutorial's arrow points there, and
    // the image's own position is only its place inside the window.
    return hud_screen_point(*this, *gauge);
}

}  // namespace game
