// KC_GUI_CHECKBOX_IOS: an on/off switch drawn as a background with a knob
// that slides between its two ends in 0.3 seconds. The slide is a move
// behaviour kept in the switch's own list and ticked by its update; toggles
// asked for while the knob moves are refused.
// Depends on: checkbox_interface, hit_zone, mesh, behaviours (move), repository.
#pragma once

#include <string>

#include "engine/core/base_list.h"
#include "engine/core/callback.h"
#include "engine/gui/checkbox_interface.h"

namespace KIX {

class KC_MESH;
struct KS_HIT_ZONE;
struct KS_TEXTURE;

class KC_GUI_CHECKBOX_IOS : public KC_GUI_CHECKBOX_INTERFACE
{
public:
    KC_GUI_CHECKBOX_IOS(int id, const std::string& background_name, const std::string& knob_name);
    KC_GUI_CHECKBOX_IOS(int id, KS_TEXTURE* background, KS_TEXTURE* knob);
    explicit KC_GUI_CHECKBOX_IOS(int id);
    ~KC_GUI_CHECKBOX_IOS() override;

    KS_GUI_EVENT* update() override;
    KS_GUI_EVENT* on_key_down() override;
    void draw() override;
    float get_width() override;
    float get_height() override;
    void load_resources() override;
    void unload_resources() override;
    bool is_checked() override { return checked; }
    void set_checked(bool checked, bool immediately) override;

    // Finish callback of the knob's move: the switch is ready again.
    static int on_knob_moved(void* object, void* argument);

    KS_HIT_ZONE* hit_zone = nullptr;
    const int* switch_mouse_x = nullptr;
    const int* switch_mouse_y = nullptr;
    int ready = 1;
    bool checked = true;
    int checked_x = 0;
    int unchecked_x = 0;
    KC_MESH* background = nullptr;
    KC_MESH* knob = nullptr;
    std::string background_name;
    std::string knob_name;
    KC_BASE_LIST bots;
    KS_CALLBACK knob_moved;
    bool loaded = false;

private:
    void build(KS_TEXTURE* background_texture, KS_TEXTURE* knob_texture);
};

}  // namespace KIX
