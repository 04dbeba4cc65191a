// The seam through which the level scene drives the tutorial of levels 1
// and 2 without knowing its class: the tutorial's module registers a table
// of plain functions from a static initialiser. Without a registered
// tutorial the scene plays levels 1 and 2 as any other level (the tutorial
// flag stays set, but there is no tutorial object to guard).
//
// Depends on nothing. Holds no state beyond the table.
#pragma once

#include <utility>

namespace game {

class gField;

struct gTutorial_Hooks
{
    // A new tutorial for the scene (opaque to the scene), initialised on the
    // field; null when none can be made.
    void* (*make)(void* scene, gField* field) = nullptr;
    void (*destroy)(void* tutorial) = nullptr;
    void (*restart)(void* tutorial) = nullptr;
    void (*finish)(void* tutorial) = nullptr;
    bool (*is_finished)(void* tutorial) = nullptr;
    int (*step)(void* tutorial) = nullptr;
    void (*set_step)(void* tutorial, int step) = nullptr;
    bool (*is_step_done)(void* tutorial, int step) = nullptr;
    void (*complete_step)(void* tutorial) = nullptr;
    void (*hide_arrow)(void* tutorial, int arrow) = nullptr;
    void (*update)(void* tutorial) = nullptr;
    void (*draw)(void* tutorial) = nullptr;
    void (*on_screen_width_changed)(void* tutorial) = nullptr;
    // The field scrolled by dy (vertical steps), or a follow scroll ended
    // (refresh): arrows and panel keep to their cells.
    void (*on_field_scrolled)(void* tutorial, float dy, bool refresh) = nullptr;
    // The step's first (which 0) or second (which 1) target cell; (-1, -1)
    // when the step names none.
    void (*target_cell)(void* tutorial, int which, int& x, int& y) = nullptr;
    // Where arrow 1 or 2 stands on the screen.
    void (*arrow_position)(void* tutorial, int arrow, float& x, float& y) = nullptr;
};

gTutorial_Hooks& tutorial_hooks();

// One tutorial object made through the hooks, owned; every call does
// nothing (and every query answers "finished", step 0) without one.
class gTutorial_Link
{
public:
    gTutorial_Link() = default;
    ~gTutorial_Link() { reset(); }
    gTutorial_Link(const gTutorial_Link&) = delete;
    gTutorial_Link& operator=(const gTutorial_Link&) = delete;

    bool make(void* scene, gField* field);
    void reset();
    explicit operator bool() const { return object != nullptr; }

    void restart();
    void finish();
    bool is_finished() const;
    int step() const;
    void set_step(int step);
    bool is_step_done(int step) const;
    void complete_step();
    void hide_arrow(int arrow);
    void update();
    void draw();
    void on_screen_width_changed();
    void on_field_scrolled(float dy, bool refresh);
    // The step's target cell 0 or 1, (-1, -1) when none.
    bool is_target(int which, int x, int y) const;
    // Where arrow 1 or 2 stands, (0, 0) without a tutorial; for the tests.
    std::pair<float, float> arrow_position(int arrow) const;

private:
    void* object = nullptr;
};

}  // namespace game
