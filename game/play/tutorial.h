// game::gTutorial: the guided first steps of levels 1 and 2. Shows one step
// at a time: the hint panel's text and place, two bobbing arrows that point
// at a screen point or at a field cell, the scene's input locks and the
// tape's restrictions of that step. Level 1 runs steps 1, 2, 3, 4 and 6, and
// later step 7; level 2 runs steps 9, 5, 8 and 10. Step 100 shows nothing.
//
// Depends on the field (cell centres, the final pipe's cell), the engine's
// meshes and move loops, the string table and the scene's callbacks
// (gTutorial_Scene). It does not decide when a step is done: the level scene
// checks what the player did and calls complete_step and set_step.
#pragma once

#include <map>
#include <string>

#include "engine/core/base_list.h"
#include "game/play/tutorial_scene.h"

namespace KIX {
class KC_MESH;
class KC_BOT_MOVE_LOOP;
class KC_GUI_PANEL;
}  // namespace KIX

namespace game {

class gField;

// Where one step puts the panel and the two arrows.
struct gTutorial_Step
{
    float panelX = 0.0f, panelY = 0.0f;
    bool arrow1OnCell = false;
    // No cell until a step names one, so a step without cells accepts none.
    int firstCellX = -1, firstCellY = -1;
    float arrow1X = -500.0f, arrow1Y = -500.0f;
    float arrow1Angle = 0.0f;
    bool arrow2OnCell = false;
    int secondCellX = -1, secondCellY = -1;
    float arrow2X = -500.0f, arrow2Y = -500.0f;
    float arrow2Angle = 0.0f;
};

class gTutorial
{
public:
    static constexpr int NO_STEP = 100;
    static constexpr float HIDDEN = -500.0f;

    gTutorial();
    ~gTutorial();
    gTutorial(const gTutorial&) = delete;
    gTutorial& operator=(const gTutorial&) = delete;

    void init(gField* field, gTutorial_Scene scene);
    void restart();
    void finish();
    void set_step(int n);
    void hide() { set_step(NO_STEP); }
    void complete_step();
    void hide_arrow(int n);
    void update();
    void draw();

    bool is_step_done(int n);
    bool is_hidden() const { return step == NO_STEP; }
    bool is_finished() const { return finished; }
    bool is_completed() const { return completed; }
    int get_step() const { return step; }
    // The current step's first (which 0) or second (which 1) cell; (-1, -1)
    // when the step names none.
    std::pair<int, int> target_cell(int which) const;

    void on_field_scrolled(float dy, bool refresh);
    void on_screen_width_changed();
    void layout();
    static std::string text_key(int n);

    // What the tests and the scene read.
    const gTutorial_Step* entry(int n) const;
    KIX::KC_MESH* get_arrow(int n) const { return n == 1 ? arrow1 : n == 2 ? arrow2 : nullptr; }
    const gTutorial_Scene& get_scene() const { return scene; }

private:
    void apply_tape_restriction(int n);
    void apply_locks(int n);
    void place_arrows(const gTutorial_Step& e);
    void place_arrow(KIX::KC_MESH* arrow, bool on_cell, int cx, int cy, float x, float y);
    void start_loop(int n);
    void move_panel(float x, float y);
    static void put_panel(KIX::KC_GUI_PANEL* panel, float x, float y);
    void follow_cell(const gTutorial_Step& e, int which, bool refresh);
    void layout_step(gTutorial_Step& e, int n);
    static void call(const std::function<void(bool)>& f, bool value)
    {
        if (f)
            f(value);
    }

    std::map<int, gTutorial_Step*> steps;
    int step = NO_STEP;
    bool completed = false;
    KIX::KC_MESH* arrow1 = nullptr;
    KIX::KC_MESH* arrow2 = nullptr;
    float arrowWidth = 0.0f, arrowHeight = 0.0f;
    gField* field = nullptr;
    bool finished = true;
    std::map<int, bool> done;
    KIX::KC_BASE_LIST bots;
    KIX::KC_BOT_MOVE_LOOP* arrow1Bot = nullptr;
    KIX::KC_BOT_MOVE_LOOP* arrow2Bot = nullptr;
    float arrowOffset = 20.0f;
    gTutorial_Scene scene;
};

}  // namespace game
