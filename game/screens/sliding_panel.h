// gSliding_Panel: a free-standing panel laid out in code: a control tree and
// named pictures drawn in numbered layers beneath it, which can slide as a
// whole down out of view and back in from above. This file holds the panel's
// record, its state word and the slides; the screens' panel builder adds its
// ways of making buttons, labels, text entries and check boxes onto it.
// Depends on the engine's control root, meshes, repository and frame step.
// Nothing in the game makes one yet; it is offered for panels built in code.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/core/vector2.h"

namespace KIX {
class KC_GUI_ROOT;
class KC_MESH;
struct KS_TEXTURE;
}  // namespace KIX

namespace game {

// The panel's state word.
inline constexpr int PANEL_SHOWN = 0;        // at its home position, drawn
inline constexpr int PANEL_SLIDING_IN = 1;   // drawn, moving down into its home position
inline constexpr int PANEL_SLIDING_OUT = 2;  // drawn, moving down away from it
inline constexpr int PANEL_HIDDEN = 3;       // not drawn

class gSliding_Panel
{
public:
    gSliding_Panel();
    ~gSliding_Panel();
    gSliding_Panel(const gSliding_Panel&) = delete;
    gSliding_Panel& operator=(const gSliding_Panel&) = delete;

    // A fresh control tree, counters at 0, shown, a slide distance of 1024.
    void init();

    // A picture of the texture (the repository's, by resource name) at
    // (x, y), anchored by an ANCHOR_* code, drawn in the given layer. The
    // panel owns the picture; a second picture under a name replaces the first.
    KIX::KC_MESH* add_image(const std::string& name, const char* texture_name, float x, float y, int anchor, int layer);
    // The same with a texture record at hand (tests, pictures made at run time).
    KIX::KC_MESH* add_image_texture(const std::string& name, KIX::KS_TEXTURE* texture, float x, float y, int anchor,
                                    int layer);
    KIX::KC_MESH* image(const std::string& name) const;
    // Frees the picture under the name (and gives back its texture use).
    void remove_image(const std::string& name);

    // Moves a running slide on by the frame step (a whole slide lasts 0.5 s),
    // then runs the control tree's own update when asked.
    void update(bool update_controls);
    // Pictures layer by layer, by name within a layer, then the controls;
    // nothing while hidden.
    void draw();

    // Starts a slide in from above; only while hidden.
    void start_slide_in();
    // Starts a slide down out of view; only while shown and at rest.
    void start_slide_out();
    // Stores the state as it is; PANEL_SHOWN also puts the control tree back
    // at (0, 0). A slide state continues from the progress it finds.
    void set_state(int value);
    int get_state() const { return state; }
    // Shown or hidden at once, from any state; nothing moves.
    void set_visible(bool visible);
    bool is_visible() const { return state != PANEL_HIDDEN; }

    KIX::KC_GUI_ROOT* get_root() const { return root; }
    double get_slide_progress() const { return slide_progress; }
    int get_slide_distance() const { return slide_distance; }

    KIX::KC_GUI_ROOT* root = nullptr;  // owned
    int next_control_id = 0;
    std::map<std::string, KIX::KC_MESH*> images;  // owned
    // Pictures whose texture use the panel took from the repository (made
    // by add_image); it gives each back when the picture goes.
    std::set<std::string> texture_uses;
    std::map<std::string, int> image_layers;
    int top_layer = 0;
    int slide_distance = 1024;
    // 0 before the first slide too, so a slide state set by hand starts
    // from a defined value.
    double slide_progress = 0.0;
    std::map<std::string, KIX::KS_VECTOR2> home_positions;
    int state = PANEL_SHOWN;

private:
    // Control tree at (0, dy), every picture dy below its home.
    void place(float dy);
    void free_images();
    void drop_mesh(const std::string& name, KIX::KC_MESH* mesh);
};

}  // namespace game
