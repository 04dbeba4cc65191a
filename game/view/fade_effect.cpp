// Popups: build, rise and fade, draw.
#include "game/view/fade_effect.h"

#include "engine/PRIMITIVES/FONT/font.h"
#include "engine/PRIMITIVES/mesh.h"
#include "engine/SERVICE/repository.h"
#include "engine/core/frame_time.h"
#include "framework/font_manager.h"
#include "framework/xml_values.h"
#include "game/model/config.h"

#include <string>

namespace game {

gFade_Effect::~gFade_Effect() { release(); }

void gFade_Effect::release()
{
    // build also calls release, so a rebuilt popup drops its previous icon quad first.
    if (!mesh)
        return;
    if (KIX::g_repository && mesh->get_texture())
        KIX::g_repository->release_texture(mesh->get_texture());
    delete mesh;
    mesh = nullptr;
}

void gFade_Effect::build(int type_, float x_, float y_, int value_)
{
    release();
    type = type_;
    startX = x_;
    startY = y_;
    value = value_;
    // Every type other than a number resets the colour to opaque white; only the two icon types
    // get a quad.
    if (type != FADE_NUMBER) {
        color = KIX::KS_COLOR(255, 255, 255, 255);
        if (type == FADE_DESTRUCTION_ICON || type == FADE_COMPLETION_ICON) {
            const char* name = type == FADE_DESTRUCTION_ICON ? DESTRUCTION_ICON_TEXTURE : COMPLETION_ICON_TEXTURE;
            mesh = new KIX::KC_MESH(KIX::g_repository ? KIX::g_repository->get_texture(name) : nullptr, nullptr);
            mesh->set_anchor(KIX::ANCHOR_CENTER, 0.0f, 0.0f);
            mesh->set_position(x_, y_, 0.0f);
        }
    } else {
        // The font is looked up by name and not owned. If it is not found it stays null, and draw
        // then shows nothing.
        font = KIX_GF::fGetFonts()->find(FADE_NUMBER_FONT);
    }
    x = x_;
    y = y_;
    distance = fGetConfig()->get_float("fadeEffectDistance");
    totalTime = fGetConfig()->get_float("fadeEffectTotalTime");
    elapsed = 0.0f;
}

bool gFade_Effect::step()
{
    // Time advances only by the frame step, in seconds; no game clock is used.
    elapsed += KIX::g_frame_time;
    // Without a life (a missing "fadeEffectTotalTime") the popup is over at
    // once instead of dividing by zero.
    if (totalTime <= 0.0f) {
        color = KIX::KS_COLOR(color.argb() & 0x00FFFFFFu);
        return true;
    }
    const float p = elapsed / totalTime;
    x = startX;
    // The popup rises by distance * p; with distance 60 and a life of 1 s it is 30 px above its
    // start at 0.5 s.
    y = startY - distance * p;
    // Alpha falls from 255 at p 0 toward 0 at p 1.
    const int alpha = KIX_GF::float_to_int(255.0f - 255.0f * p);
    color = KIX::KS_COLOR((color.argb() & 0x00FFFFFFu) | (static_cast<KIX::u32>(alpha & 0xFF) << 24));
    return p >= 1.0f;
}

int gFade_Effect::number_offset(int v)
{
    // The character count includes a minus sign. So 7 gives 10, -5 and 12 give 15, and 12345 falls
    // to the default of 10.
    switch (std::to_string(v).size()) {
    case 2:
        return 15;
    case 3:
        return 25;
    case 4:
        return 35;
    default:
        return 10;
    }
}

void gFade_Effect::draw()
{
    if (type == FADE_DESTRUCTION_ICON || type == FADE_COMPLETION_ICON) {
        if (!mesh)
            return;
        mesh->set_position(x, y, 0.0f);
        mesh->set_color(color.argb());
        mesh->draw();
        return;
    }
    if (type != FADE_NUMBER || !font)
        return;
    // The shared font's colour, read from vertex 0 of its sprite or white when it has none, and
    // its alignment are saved here and restored after printing.
    const KIX::u32 saved_color = font->sprite ? font->sprite->get_vertex_color(0) : 0xFFFFFFFFu;
    const unsigned saved_alignment = font->alignment;
    font->set_color(color.argb());
    font->alignment = KIX::ANCHOR_CENTER;
    // The number is printed centred at x plus its offset.
    font->print(static_cast<int>(x + static_cast<float>(number_offset(value))), static_cast<int>(y), "%i", value);
    font->set_color(saved_color);
    font->alignment = saved_alignment;
}

void gFade_Effect::move(float, float) {}

}  // namespace game
