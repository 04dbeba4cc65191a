// Conveyor tape and press: the bottom panel of the level screen with its
// shelf, belt and press. Pieces arrive at the right end and park at the
// left; a click on a piece takes it (it follows the mouse), a click on the
// belt puts it back into a gap (a copy flies it there), a click on the
// press crushes it and the press counts its cool-down. The call button
// brings the next piece at once. Without a mouse a short script does the
// same: it takes a piece, puts it back into a gap, then crushes another.
// Reads the generated data: run it from the build folder, where
// "Resources" is. Escape or closing the window ends it.
//   KIX_EXAMPLE_FRAMES=N    end after N frames
//   KIX_EXAMPLE_WIDE=1      the 1366-pixel-wide layout
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/SERVICE/repository.h"
#include "engine/platform/clock.h"
#include "engine/platform/file_system.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/main_window.h"
#include "engine/platform/renderer.h"
#include "engine/platform/sound_device.h"
#include "engine/platform/timer.h"
#include "framework/font_manager.h"
#include "framework/sound_manager.h"
#include "framework/strings.h"
#include "framework/window.h"
#include "framework/window_manager.h"
#include "game/build_settings.h"
#include "game/model/config.h"
#include "game/model/game_globals.h"
#include "game/model/level_data.h"
#include "game/play/pipe_piece.h"
#include "game/play/press.h"
#include "game/play/tape.h"
#include "game/screens/hud_factory.h"

using namespace KIX;
using namespace KIX_GF;

namespace {

bool g_running = true;
int g_clicks = 0;  // left clicks not yet handled

int stop_on_close(void*, void*)
{
    g_running = false;
    return 1;
}

int on_key(void*, void* argument)
{
    const auto code = reinterpret_cast<std::intptr_t>(argument);
    if (code == KEY_ESCAPE)
        g_running = false;
    if (code == KEY_LBUTTON)
        ++g_clicks;
    return 0;
}

// The player's side of the belt: what the level scene does with a click.
struct Hand
{
    game::gTape& tape;
    game::gPress& press;
    std::unique_ptr<game::gPipe_Piece> piece;

    void click(float x, float y, int now)
    {
        if (!piece) {
            if (tape.click_call_button_at(now, x, y))
                return;
            const int key = tape.slot_at(x, y);
            if (key > 0)
                piece = tape.take(key);
            return;
        }
        piece->set_position(x, y);
        if (press.contains(x, y) && press.state() == game::PRESS_IDLE) {
            press.take_pipe(piece);
            return;
        }
        const float belt = static_cast<float>(tape.belt_x());
        if (x >= belt && x <= belt + game::gTape::AREA_WIDTH && y >= 654 && y <= 768)
            tape.put_back(piece);
    }
};

int tape_example(void*, void*)
{
    if (const char* wide = std::getenv("KIX_EXAMPLE_WIDE"); wide && *wide == '1')
        game::g_screen_width = 1366;
    KC_INPUT input;
    KC_MAIN_WINDOW window;
    g_input = &input;
    g_window = &window;
    g_on_close = callback_create(stop_on_close);
    g_on_key_down = callback_create(on_key);
    KC_FILE_SYSTEM files(std::filesystem::current_path().string());
    g_file_system = &files;
    window.size = {game::g_screen_width, 768};
    if (window.create("Conveyor tape and press") != 1)
        return 1;
    KC_RENDERER renderer;
    if (renderer.init(window.get_handle(), 0.1f, 0.0f) != 1)
        return 2;
    renderer.set_mode(window.size.x, window.size.y, false, false);
    renderer.clear_color = KS_COLOR(0xFF4F8A3Cu);
    KC_SOUND_DEVICE sound_device;
    g_sound_device = &sound_device;
    if (sound_device.open())
        sound_device.start_thread();
    KC_REPOSITORY repository;
    g_repository = &repository;
    for (const char* pack :
         {"xml", "xml/Game", "fonts", "sounds", "graphics/gui", "graphics/main", "graphics/main/interface"})
        repository.add_pack(pack, nullptr);
    repository.add_pack("xml/Config", game::archive_password());
    game::fGetConfig()->load();
    fGetFonts()->load("xml fonts.xml");
    KC_FONT* label = fGetFonts()->find("font_cg_14_white");
    fGetSounds()->load("xml sounds.xml");
    strings_load("xml strings.xml");

    gWindowManager bottom(&game::create_bottom_window);
    bottom.load_list("xml/Game HUDwindows_press_tape.xml");
    for (const char* name : {"HUD_BOTTOM_PANEL", "HUD_TAPE", "HUD_PRESS"})
        bottom.open(name);

    game::gLevel_Data level;
    for (int type = 1; type <= 12; ++type)
        level.availablePipes[type] = true;
    level.percentOfBonusPipesOnTape = 15;
    game::gTape tape;
    tape.seed(2024);
    tape.set_windows(&bottom);
    tape.init(level);
    game::gPress press;
    press.set_windows(&bottom);
    bottom.update();  // the panels open (and anchor their pictures) before the press measures them
    press.init();
    tape.start();
    Hand hand{tape, press, nullptr};

    const char* limit_text = std::getenv("KIX_EXAMPLE_FRAMES");
    const long frame_limit = limit_text ? std::strtol(limit_text, nullptr, 10) : 0;
    KC_TIMER timer;
    timer.output = &g_frame_time;
    int clock_ms = 1;
    const float shift = static_cast<float>(tape.belt_x() - 138);
    // The script: take the second piece, put it back right of the last, then
    // take the first and crush it.
    struct Step
    {
        int at_ms;
        float x, y;
    };
    const Step script[] = {{2600, 233, 711}, {3400, 560, 711}, {4200, 173, 711}, {5000, 60, 700}};
    size_t next_step = 0;
    for (long frame = 0; g_running && (frame_limit <= 0 || frame < frame_limit); ++frame) {
        const unsigned started = time_ms();
        timer.tick();
        clock_ms += static_cast<int>(g_frame_time * 1000.0f + 0.5f);
        input.end_frame();
        pump_messages(&input, &window);

        const float mx = static_cast<float>(input.mouse.x);
        const float my = static_cast<float>(input.mouse.y);
        for (; g_clicks > 0; --g_clicks)
            hand.click(mx, my, clock_ms);
        if (next_step < std::size(script) && clock_ms >= script[next_step].at_ms) {
            const Step& step = script[next_step++];
            hand.click(step.x + shift, step.y, clock_ms);
        }
        if (hand.piece) {
            // Held: the piece follows the mouse, or glides while scripted.
            const float tx = next_step < std::size(script) ? script[next_step].x + shift : mx;
            const float ty = next_step < std::size(script) ? 560.0f : my;
            const KS_VECTOR2 at = hand.piece->position();
            hand.piece->set_position(at.x + (tx - at.x) * 0.1f, at.y + (ty - at.y) * 0.1f);
        }

        tape.update(clock_ms);
        press.update();
        bottom.update();
        fGetSounds()->update();

        if (renderer.begin_frame() == 1) {
            bottom.draw();
            tape.draw();
            press.draw();
            if (hand.piece)
                hand.piece->draw();
            if (label) {
                label->draw_text(20, 20, "click a piece to take it, the belt to put it back, the press to crush it");
                label->draw_text(20, 44, "the green button at the belt's right end calls the next piece");
            }
            renderer.end_frame();
        }
        const int spent = static_cast<int>(time_ms() - started);
        if (spent < 16)
            platform_sleep(16 - spent);
    }

    hand.piece.reset();
    tape.reset();
    press.reset();
    bottom.unload_all();
    fGetSounds()->release_all();
    fGetFonts()->release_textures();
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
    REGISTER_EXAMPLE() { g_on_main = callback_create(tape_example); }
} g_register_example;

}  // namespace
