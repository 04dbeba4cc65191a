// Keeps the engine's global service pointers (game, window, renderer, input
// and its mouse, timer, random source (and the current generator), sound device, repository, file
// system), the frame step and the working folder as a test found them, and
// puts them back when it goes, or earlier through restore(). A test points
// the globals at its own services freely; the next test starts from what
// the process had, never from a pointer to a service that died with the
// test before, nor from null where the game's services stood.
// Declare it before the services it guards, and call restore() in TearDown
// before those services go when the base fixture's TearDown still runs code
// that reads the globals.
#pragma once

#include <string>

namespace KIX {
class KC_GAME;
class KC_RANDOM;
class KC_REPOSITORY;
class KC_RENDERER;
class KC_MAIN_WINDOW;
class KC_TIMER;
class KC_INPUT;
class KC_FILE_SYSTEM;
class KC_SOUND_DEVICE;
struct KS_VECTOR2I;
}  // namespace KIX

namespace kix_test {

class SCOPED_ENGINE_GLOBALS
{
public:
    SCOPED_ENGINE_GLOBALS();
    ~SCOPED_ENGINE_GLOBALS() { restore(); }
    SCOPED_ENGINE_GLOBALS(const SCOPED_ENGINE_GLOBALS&) = delete;
    SCOPED_ENGINE_GLOBALS& operator=(const SCOPED_ENGINE_GLOBALS&) = delete;

    // Puts every kept value back; may be called more than once.
    void restore() const;

private:
    KIX::KC_GAME* game;
    KIX::KC_RANDOM* random;
    KIX::KC_RANDOM* current_random;
    KIX::KC_REPOSITORY* repository;
    KIX::KC_RENDERER* renderer;
    KIX::KC_MAIN_WINDOW* window;
    KIX::KC_TIMER* timer;
    KIX::KC_INPUT* input;
    KIX::KC_INPUT* current_input;
    KIX::KS_VECTOR2I* mouse_pos;
    KIX::KC_FILE_SYSTEM* file_system;
    KIX::KC_SOUND_DEVICE* sound_device;
    float frame_time;
    std::string working_folder;
};

}  // namespace kix_test
