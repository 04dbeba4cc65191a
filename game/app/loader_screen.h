// G_LOADER_SCREEN: the splash screen. It shows the pictures of
// "xml screen_loading.xml" one after another, each on a full-screen
// background colour and fading into the next, then hands the game over to
// the title (enter_title_screen) and clears g_loading_screen_active.
//
// Depends on the engine's loader base (which keeps the loading job), the
// repository, the renderer (the background's 2 x 2 texture), G_SPRITE, the
// colour behaviour and the global window manager. It runs the loading job
// only when its owner asks; it never starts the loader's worker thread.
#pragma once

#include <vector>

#include "engine/SERVICE/loader.h"
#include "engine/core/base_list.h"
#include "framework/sprite.h"

namespace game {

class G_LOADER_SCREEN : public KIX::KC_LOADER
{
public:
    // Reads "xml screen_loading.xml" (missing: no pictures).
    explicit G_LOADER_SCREEN(KIX::KIX_LOADER_WORKER job);
    ~G_LOADER_SCREEN() override;

    void load_textures();
    // Draws the first picture and shows it at once, outside the loop: the
    // player sees it while the loading job runs. False without a frame.
    bool show_first();
    void draw() override;
    void update() override;
    void next_splash();
    void fade_current();
    // Clears the splash flag, opens the title; returns the loaded flag.
    bool finish();
    void set_loaded() { loaded = true; }
    // Gives the pictures back (the splashes' to the repository, the
    // background's to the renderer) while the run that made them stands;
    // the screen's record stays to be looked at. Done again, it does nothing.
    void release_textures();

    float time_fade = 0.2f;
    float time_per_splash = 2.0f;
    KIX_GF::G_SPRITE background;
    std::vector<KIX_GF::G_SPRITE> splashes;
    bool loaded = false;
    unsigned index = 0;
    float elapsed = 0.0f;
    KIX::KC_BASE_LIST bots;

private:
    KIX::KS_TEXTURE* background_texture = nullptr;  // made here, not by the repository
};

}  // namespace game
