// A script that plays the real game through its real input path: the game
// runs its own main routine, and after every update the script looks at the
// screens and posts mouse and key events into the platform's queue at
// logical coordinates, as a player's hand would. Steps follow the screens
// (a window opened, a condition met, a number of frames), never the wall
// clock: the engine's clock is replaced for the run by one that advances a
// millisecond on every reading of the main thread, and every wait of the
// pacing moves it on instead of sleeping, so a minute of play takes the time
// the frames need to compute. A step that never ends stops the run after a
// frame limit with a message naming it.
//
// Pictures: a shot step reads the back buffer right after the next frame is
// drawn (before it is shown) and writes a PNG into a folder, and the run
// ends with an index.html listing each picture with the checks made since
// the one before.
//
// Depends on the game's main routine and frame probe, the global and level
// window managers, the platform's synthetic events, the renderer's read-back
// and the PNG writer of the test support. One script runs at a time, on the
// main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace KIX {
class KC_GUI_OBJECT;
}
namespace game {
class gField;
}
namespace KIX_GF {
class G_WINDOW;
}

namespace e2e {

// A window of the global manager or of the running level's managers (HUD,
// bottom panel, close-up); null when none by that name is open.
KIX_GF::G_WINDOW* open_window(const std::string& name);
// Whether it is open and done moving in.
bool window_settled(const std::string& name);
// The names of every open window, for messages.
std::string open_window_names();
// Parts of a control with more than one zone (a slider's buttons).
enum
{
    CONTROL_ITSELF = 0,
    SLIDER_MINUS = 1,
    SLIDER_PLUS = 2,
};
// The logical point in the middle of a control's hit zone (or of the part
// named); false when the control has none, is hidden, or lies off the screen.
bool control_centre(KIX::KC_GUI_OBJECT* control, int& x, int& y, int part = CONTROL_ITSELF);
// A click (one move, press, release) posted on the first cell of the
// running level that `wanted` picks among those well inside the screen
// (clear of the HUD's edges); false when no level runs or no cell is picked.
bool click_field_cell(const std::function<bool(game::gField& field, int x, int y)>& wanted);

class GameScript
{
public:
    using Condition = std::function<bool()>;
    using Action = std::function<void()>;

    // The folder for pictures ("" takes none).
    explicit GameScript(std::string shots_folder = "");

    // Steps, run in order.
    GameScript& wait_open(const std::string& window);
    GameScript& wait_closed(const std::string& window);
    GameScript& wait_until(const std::string& what, Condition ready);
    // A click (move, press, release, a frame apart) in the middle of a
    // control of an open window.
    GameScript& click(const std::string& window, int control_id, int part = CONTROL_ITSELF);
    // The same with the control chosen when the step runs.
    GameScript& click(const std::string& window, std::function<int()> control_id, int part = CONTROL_ITSELF);
    GameScript& click_at(int x, int y);
    GameScript& move_to(int x, int y);
    // Letters, digits and spaces, as key presses with their text.
    GameScript& type(const std::string& text);
    GameScript& key(int code);
    GameScript& frames(int count);
    GameScript& act(const std::string& what, Action action);
    // A condition that must hold now; a failure is recorded, the run goes on.
    GameScript& check(const std::string& what, Condition holds);
    // A picture of the next drawn frame, noted in the index.
    GameScript& shot(const std::string& name, const std::string& note);
    GameScript& close_game();
    // A picture of the loading screen, taken while it shows (before the
    // first step runs).
    GameScript& loading_shot(const std::string& name, const std::string& note);

    // Frames drawn: one update in this many is drawn (the pictures wait for
    // a drawn frame). Drawing is most of a frame's cost headless, and the
    // game's state does not depend on it.
    int draw_every = 1;

    // Starts the game's main routine from the build folder and returns its
    // result. The script's steps run inside it.
    int play();

    bool finished() const { return next == steps.size(); }
    bool stuck() const { return !stuck_at.empty(); }
    const std::string& stuck_message() const { return stuck_at; }
    const std::vector<std::string>& failures() const { return failed; }
    int frames_run() const { return frame_count; }
    // Whether any frame ran under the loading pictures.
    bool saw_loading_screen() const { return saw_loading; }
    int shots_taken() const { return static_cast<int>(pictures.size()); }
    // The index file written at the end of a run with pictures ("" else).
    const std::string& index_path() const { return index_file; }

    // The frames one step may take before the run is given up.
    int step_frame_limit = 1800;

private:
    struct Step
    {
        std::string name;
        // Called once a frame until it returns true.
        std::function<bool()> run;
    };
    struct Picture
    {
        std::string file;
        std::string note;
        std::vector<std::string> checks;
    };

    GameScript& add(std::string name, std::function<bool()> run);
    void on_frame();
    bool ready_for_input(const KIX_GF::G_WINDOW* window);
    void queue_click(int x, int y);
    void give_up(const std::string& why);
    void capture();
    void write_index();
    static void probe();
    static int render_hook(void* sender, void* argument);

    std::vector<Step> steps;
    std::size_t next = 0;
    int step_frames = 0;
    int settled_frames = 0;  // frames the window of the current step has stood open
    int frame_count = 0;
    std::string stuck_at;
    std::string waiting_for;  // what the current step waits for, when it says
    bool closing = false;
    bool saw_loading = false;
    bool hooked_render = false;
    std::vector<std::function<void()>> queued;  // input for the frames to come, one a frame
    std::vector<std::string> failed;
    std::vector<std::string> checks_since_shot;
    std::string shots;
    std::string shot_pending;
    std::string loading_name;
    std::string loading_note;
    bool shot_done = false;
    bool shot_for_step = false;
    std::vector<Picture> pictures;
    std::string index_file;
};

}  // namespace e2e
