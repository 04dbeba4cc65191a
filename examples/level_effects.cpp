// Level effects: every pipe piece (types 1 to 17, and the bonus looks of 1
// to 12) turning a quarter turn each second, coin and star bursts,
// explosions and rising popups (points and both bonus icons), all under the
// game cursor, while every sound of "xml sounds.xml" plays in turn. Reads
// the generated data: run it from the build folder, where "Resources" is.
// Escape or closing the window ends it.
//   KIX_EXAMPLE_FRAMES=N    end after N frames
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/SERVICE/repository.h"
#include "engine/platform/clock.h"
#include "engine/platform/file_system.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/main_window.h"
#include "engine/platform/renderer.h"
#include "engine/platform/sound_device.h"
#include "engine/platform/timer.h"
#include "framework/cursor.h"
#include "framework/font_manager.h"
#include "framework/sound_manager.h"
#include "game/build_settings.h"
#include "game/model/config.h"
#include "game/play/pipe_piece.h"
#include "game/view/effects_manager.h"
#include "game/view/fade_effects_manager.h"

using namespace KIX;
using namespace KIX_GF;

namespace {

bool g_running = true;

// Registered as the close hook; clearing g_running lets the main loop finish its current frame and
// then run the teardown below.
int stop_on_close(void*, void*)
{
    g_running = false;
    return 1;
}

// The key code arrives packed in the pointer argument and is cast back to an integer; any key
// other than Escape leaves the loop running.
int stop_on_escape(void*, void* argument)
{
    if (reinterpret_cast<std::intptr_t>(argument) == KEY_ESCAPE)
        g_running = false;
    return 0;
}

// The pieces: 1-5 (one cell), 6-12 (two cells) and 13-17 (equipment) in
// three rows, then the bonus looks of 1-12 in a fourth.
std::vector<std::unique_ptr<game::gPipe_Piece>> make_pieces()
{
    std::vector<std::unique_ptr<game::gPipe_Piece>> pieces;
    // Each piece is built from its type first, then given its bonus look, its position and a start
    // angle of (type % 4) * 90 degrees, so type 5 starts at 90 and type 4 at 0.
    auto add = [&](int type, bool bonus, float x, float y) {
        auto piece = std::make_unique<game::gPipe_Piece>();
        piece->build(type);
        piece->set_bonus(bonus);
        piece->set_position(x, y);
        piece->set_angle(static_cast<float>((type % 4) * 90));
        pieces.push_back(std::move(piece));
    };
    for (int t = 1; t <= 5; ++t)
        add(t, false, 70.0f + 110.0f * static_cast<float>(t - 1), 80.0f);
    // Types 13 to 15 go on the top row at x 620, 740 and 860; types 16 and 17 are pulled back 360
    // and dropped to y 520, landing at 620 and 740.
    for (int t = 13; t <= 17; ++t)
        add(t, false, 620.0f + 120.0f * static_cast<float>(t - 13) - (t > 15 ? 360.0f : 0.0f), t > 15 ? 520.0f : 80.0f);
    for (int t = 6; t <= 12; ++t)
        add(t, false, 80.0f + 140.0f * static_cast<float>(t - 6), 200.0f);
    // The bonus looks reuse the x of their plain counterparts, with types 1 to 5 in the row at y
    // 320 and types 6 to 12 in the row at y 430.
    for (int t = 1; t <= 12; ++t)
        add(t, true, t <= 5 ? 70.0f + 110.0f * static_cast<float>(t - 1) : 80.0f + 140.0f * static_cast<float>(t - 6),
            t <= 5 ? 320.0f : 430.0f);
    // Index 2 is type 3, the third piece added by the first loop.
    pieces[2]->tint_dim();  // the look of a piece that cannot be placed here
    return pieces;
}

std::vector<std::string> sound_names(KC_REPOSITORY& repository)
{
    std::vector<std::string> names;
    // When the list cannot be read, no names are returned and the sound step in the loop is
    // skipped; a list that was read is handed back to the repository once its names are copied
    // out.
    if (pugi::xml_document* list = repository.get_xml("xml sounds.xml")) {
        for (pugi::xml_node entry : list->child("sounds").children())
            if (const char* name = entry.attribute("name").value(); *name)
                names.push_back(name);
        repository.release_xml(list);
    }
    return names;
}

int effects_example(void*, void*)
{
    KC_INPUT input;
    KC_MAIN_WINDOW window;
    // Engine code reaches these locals through the globals; the teardown at the end resets most of
    // them to null before the locals are destroyed.
    g_input = &input;
    g_window = &window;
    g_on_close = callback_create(stop_on_close);
    g_on_key_down = callback_create(stop_on_escape);
    KC_FILE_SYSTEM files(std::filesystem::current_path().string());
    g_file_system = &files;
    // Return codes 1 and 2 tell a failed window apart from a failed renderer.
    if (window.create("Level effects") != 1)
        return 1;
    KC_RENDERER renderer;
    if (renderer.init(window.get_handle(), 0.1f, 0.0f) != 1)
        return 2;
    renderer.set_mode(window.size.x, window.size.y, false, false);
    renderer.clear_color = KS_COLOR(0xFF3E6B3Au);
    KC_SOUND_DEVICE sound_device;
    g_sound_device = &sound_device;
    // The mixing thread starts only when the device opens; the sound manager is still loaded and
    // called either way.
    if (sound_device.open())
        sound_device.start_thread();
    KC_REPOSITORY repository;
    g_repository = &repository;
    for (const char* pack : {"xml", "fonts", "sounds", "graphics/gui", "graphics/main", "graphics/main/interface"})
        repository.add_pack(pack, nullptr);
    // The config pack is the only one opened with the archive password, and the config is loaded
    // only after every pack is added.
    repository.add_pack("xml/Config", game::archive_password());
    game::fGetConfig()->load();

    gFontManager* fonts = fGetFonts();
    fonts->load("xml fonts.xml");
    KC_FONT* label = fonts->find("font_cg_14_white");
    gSoundManager* sounds = fGetSounds();
    sounds->load("xml sounds.xml");
    sounds->set_music_volume(0.5f);
    sounds->set_sound_volume(0.5f);
    // The sound list is read a second time here only for its names, which set the order the sounds
    // play in.
    const std::vector<std::string> names = sound_names(repository);

    gCursor cursor;
    cursor.load("xml gCursor.xml");
    cursor.load_texture();
    input.on_mouse_move(600, 600);  // where the cursor shows before the mouse moves

    auto pieces = make_pieces();
    game::gEffects_Manager effects;
    game::gFade_Effects_Manager popups;

    const char* limit_text = std::getenv("KIX_EXAMPLE_FRAMES");
    // strtol gives 0 for text that is not a number, so an unset, invalid, zero or negative value
    // runs until the window closes.
    const long frame_limit = limit_text ? std::strtol(limit_text, nullptr, 10) : 0;
    KC_TIMER timer;
    timer.output = &g_frame_time;
    // Starting at 1, with the burst, blast and popup deadlines also at 1, makes each of them fire
    // on the first frame, while the first quarter turn waits until 1000 ms and the first sound
    // until 300 ms.
    int clock_ms = 1;  // the game clock the effects run on
    int next_turn = 1000, next_burst = 1, next_blast = 1, next_popup = 1, next_sound = 300;
    size_t sound_index = 0;
    std::string playing;
    int burst_turn = 0, popup_turn = 0, blast_turn = 0;
    for (long frame = 0; g_running && (frame_limit <= 0 || frame < frame_limit); ++frame) {
        const unsigned started = time_ms();
        timer.tick();
        // Frame time in seconds becomes rounded milliseconds: 0.0166 s adds 17 ms.
        clock_ms += static_cast<int>(g_frame_time * 1000.0f + 0.5f);
        input.end_frame();
        pump_messages(&input, &window);

        if (clock_ms >= next_turn) {
            for (auto& piece : pieces)
                piece->rotate();
            // Adding 1000 to the deadline keeps the turns on whole seconds of the clock, and after
            // a stall of several seconds it catches up one turn per frame. The deadlines below are
            // set from the current clock instead, so their gaps count from when they fired.
            next_turn += 1000;
        }
        if (clock_ms >= next_burst) {
            // Burst positions cycle through x 130, 220 and 310, with odd turns spawning stars and
            // even turns coins.
            const float x = 130.0f + 90.0f * static_cast<float>(burst_turn % 3);
            effects.spawn(burst_turn % 2 ? game::EFFECT_STAR_BURST : game::EFFECT_COIN_BURST, x, 650.0f);
            ++burst_turn;
            next_burst = clock_ms + 350;
        }
        if (clock_ms >= next_blast) {
            effects.spawn(game::EFFECT_EXPLOSION, blast_turn % 2 ? 540.0f : 450.0f, 670.0f);
            ++blast_turn;
            next_blast = clock_ms + 250;
        }
        if (clock_ms >= next_popup) {
            // The four kinds cycle as the number 35, the number 250, the completion icon and the
            // destruction icon, at x 640, 730, 820 and 910.
            const int kind = popup_turn % 4;
            const float x = 640.0f + 90.0f * static_cast<float>(popup_turn % 4);
            if (kind < 2)
                popups.spawn(game::FADE_NUMBER, x, 700.0f, kind ? 250 : 35);
            else
                popups.spawn(kind == 2 ? game::FADE_COMPLETION_ICON : game::FADE_DESTRUCTION_ICON, x, 700.0f, 0);
            ++popup_turn;
            next_popup = clock_ms + 300;
        }
        if (clock_ms >= next_sound && !names.empty()) {
            // Stopping the previous sound first means only one listed sound plays at a time.
            if (!playing.empty())
                sounds->stop(playing);
            playing = names[sound_index++ % names.size()];
            sounds->play(playing);
            // rfind at position 0 tests for a prefix, so names starting with "music" get 4000 ms
            // before the next sound and all other names get 1200 ms.
            next_sound = clock_ms + (playing.rfind("music", 0) == 0 ? 4000 : 1200);
        }
        // Effects and popups advance on the game clock in milliseconds, not on the frame count,
        // and they advance before anything is drawn.
        effects.update(clock_ms);
        popups.update(clock_ms);
        sounds->update();

        // The draw order sets the layering: pieces, then effects, popups and labels, with the
        // cursor on top of all of them.
        if (renderer.begin_frame() == 1) {
            for (auto& piece : pieces)
                piece->draw();
            effects.draw();
            popups.draw();
            // The labels are skipped when the font was not found.
            if (label) {
                label->draw_text(20, 540, "coin and star bursts");
                label->draw_text(440, 540, "explosion");
                label->draw_text(860, 540, "popups");
                label->draw_text(20, 740, ("sound: " + playing).c_str());
            }
            cursor.draw();
            renderer.end_frame();
        }
        // Each frame is held to about 16 ms at least; unsigned subtraction keeps the difference
        // right if the millisecond counter wraps.
        const int spent = static_cast<int>(time_ms() - started);
        if (spent < 16)
            platform_sleep(16 - spent);
    }

    // The objects built above are released before the globals that point at the locals are reset.
    effects.clear();
    popups.clear();
    for (auto& piece : pieces)
        piece->destroy();
    sounds->release_all();
    cursor.release_texture();
    fonts->release_textures();
    game::fGetConfig()->load(nullptr);
    sound_device.stop_thread();
    g_repository = nullptr;
    g_sound_device = nullptr;
    g_file_system = nullptr;
    delete g_on_close;
    delete g_on_key_down;
    g_on_close = g_on_key_down = nullptr;
    g_input = nullptr;
    return 0;
}

struct REGISTER_EXAMPLE
{
    // Constructing this namespace-scope object during static initialisation stores effects_example
    // as g_on_main before main runs.
    REGISTER_EXAMPLE() { g_on_main = callback_create(effects_example); }
} g_register_example;

}  // namespace
