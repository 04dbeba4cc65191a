/*
 * A single table of plain function pointers, built on first use, and a link that owns one opaque
 * tutorial made through it. Each link call passes its object to the matching entry and checks both
 * first, so a missing tutorial or entry turns a command into nothing and a query into a fixed
 * answer.
 */
#include "game/play/tutorial_hooks.h"

namespace game {

gTutorial_Hooks& tutorial_hooks()
{
    // A function-local static is constructed on its first call, so a registration from another
    // file's static initialiser finds the table ready whatever the initialisation order.
    static gTutorial_Hooks hooks;
    return hooks;
}

bool gTutorial_Link::make(void* scene, gField* field)
{
    // Any earlier object is destroyed first; without a make entry the object stays null and make
    // answers false.
    reset();
    if (tutorial_hooks().make)
        object = tutorial_hooks().make(scene, field);
    return object != nullptr;
}

void gTutorial_Link::reset()
{
    if (object && tutorial_hooks().destroy)
        tutorial_hooks().destroy(object);
    object = nullptr;
}

// __VA_OPT__ adds the comma only when arguments follow: TUTORIAL_CALL(set_step, step) calls
// set_step(object, step), and TUTORIAL_CALL(draw) calls draw(object).
#define TUTORIAL_CALL(name, ...)                                                                                       \
    if (object && tutorial_hooks().name)                                                                               \
    tutorial_hooks().name(object __VA_OPT__(, ) __VA_ARGS__)

void gTutorial_Link::restart() { TUTORIAL_CALL(restart); }
void gTutorial_Link::finish() { TUTORIAL_CALL(finish); }
void gTutorial_Link::set_step(int step) { TUTORIAL_CALL(set_step, step); }
void gTutorial_Link::complete_step() { TUTORIAL_CALL(complete_step); }
void gTutorial_Link::hide_arrow(int arrow) { TUTORIAL_CALL(hide_arrow, arrow); }
void gTutorial_Link::update() { TUTORIAL_CALL(update); }
void gTutorial_Link::draw() { TUTORIAL_CALL(draw); }
void gTutorial_Link::on_screen_width_changed() { TUTORIAL_CALL(on_screen_width_changed); }
void gTutorial_Link::on_field_scrolled(float dy, bool refresh) { TUTORIAL_CALL(on_field_scrolled, dy, refresh); }

#undef TUTORIAL_CALL

bool gTutorial_Link::is_finished() const
{
    // No object or no entry counts as finished, so callers treat the tutorial as over.
    return !object || !tutorial_hooks().is_finished || tutorial_hooks().is_finished(object);
}

int gTutorial_Link::step() const { return object && tutorial_hooks().step ? tutorial_hooks().step(object) : 0; }

bool gTutorial_Link::is_step_done(int step) const
{
    return object && tutorial_hooks().is_step_done && tutorial_hooks().is_step_done(object, step);
}

bool gTutorial_Link::is_target(int which, int x, int y) const
{
    int tx = -1, ty = -1;
    if (object && tutorial_hooks().target_cell)
        tutorial_hooks().target_cell(object, which, tx, ty);
    return tx == x && ty == y;
}

std::pair<float, float> gTutorial_Link::arrow_position(int arrow) const
{
    float x = 0.0f, y = 0.0f;
    if (object && tutorial_hooks().arrow_position)
        tutorial_hooks().arrow_position(object, arrow, x, y);
    return {x, y};
}

}  // namespace game
