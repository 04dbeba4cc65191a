/*
 * Records the engine's global service pointers, the current random generator and input, the mouse
 * position pointer, the frame step and the working folder when constructed, and writes them all
 * back in restore(), which the destructor also calls. The folder is read and set through the
 * error_code overloads of std::filesystem, so neither step throws.
 */
#include "support/engine_globals.h"

#include <filesystem>
#include <system_error>

#include "engine/SERVICE/game.h"
#include "engine/SERVICE/repository.h"
#include "engine/core/frame_time.h"
#include "engine/core/random.h"
#include "engine/platform/file_system.h"
#include "engine/platform/input.h"
#include "engine/platform/main_window.h"
#include "engine/platform/renderer.h"
#include "engine/platform/sound_device.h"
#include "engine/platform/timer.h"

namespace kix_test {

namespace {

std::string current_folder()
{
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    // On failure the folder is kept as an empty string, which restore() treats as nothing to put
    // back.
    return ec ? std::string() : here.string();
}

}  // namespace

// Only the pointer values are copied, not the services, so restore() puts back the same addresses
// the test started with.
SCOPED_ENGINE_GLOBALS::SCOPED_ENGINE_GLOBALS()
    : game(KIX::g_game), random(KIX::g_random), current_random(KIX::KC_RANDOM::current), repository(KIX::g_repository),
      renderer(KIX::g_renderer), window(KIX::g_window), timer(KIX::g_timer), input(KIX::g_input),
      current_input(KIX::KC_INPUT::current), mouse_pos(KIX::g_mouse_pos), file_system(KIX::g_file_system),
      sound_device(KIX::g_sound_device), frame_time(KIX::g_frame_time), working_folder(current_folder())
{}

void SCOPED_ENGINE_GLOBALS::restore() const
{
    KIX::g_game = game;
    KIX::g_random = random;
    KIX::KC_RANDOM::current = current_random;
    KIX::g_repository = repository;
    KIX::g_renderer = renderer;
    KIX::g_window = window;
    KIX::g_timer = timer;
    KIX::g_input = input;
    KIX::KC_INPUT::current = current_input;
    KIX::g_mouse_pos = mouse_pos;
    KIX::g_file_system = file_system;
    KIX::g_sound_device = sound_device;
    KIX::g_frame_time = frame_time;
    // An empty folder means the constructor could not read one, so the current folder is left as
    // it is; the error_code overload lets a failed change pass quietly instead of throwing out of
    // the destructor.
    if (!working_folder.empty()) {
        std::error_code ec;
        std::filesystem::current_path(working_folder, ec);
    }
}

}  // namespace kix_test
