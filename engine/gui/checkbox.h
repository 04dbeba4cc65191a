// KC_GUI_CHECKBOX5: a check box drawn from a five-cell strip (normal, hover,
// pressed, check mark; the fifth cell is unused). A press that began on the
// box toggles it when any key or button comes up.
// Depends on: checkbox_interface, hit_zone, mesh, repository (gui_services).
#pragma once

#include <string>

#include "engine/gui/checkbox_interface.h"

namespace KIX {

class KC_MESH;
struct KS_HIT_ZONE;
struct KS_TEXTURE;

enum : int
{
    CHECKBOX_NORMAL = 0,
    CHECKBOX_HOVER = 1,
    CHECKBOX_PRESSED = 2,
    CHECKBOX_CHECKED = 3,
};

class KC_GUI_CHECKBOX5 : public KC_GUI_CHECKBOX_INTERFACE
{
public:
    KC_GUI_CHECKBOX5(int id, const std::string& texture_name);
    KC_GUI_CHECKBOX5(int id, KS_TEXTURE* texture);
    explicit KC_GUI_CHECKBOX5(int id);
    ~KC_GUI_CHECKBOX5() override;

    KS_GUI_EVENT* on_key_up() override;
    KS_GUI_EVENT* on_key_down() override;
    KS_GUI_EVENT* on_mouse_move() override;
    void draw() override;
    void set_size(int width, int height) override;
    float get_width() override;
    float get_height() override;
    void load_resources() override;
    void unload_resources() override;
    bool is_checked() override { return state == CHECKBOX_CHECKED; }
    void set_checked(bool checked, bool immediately) override;

    bool hover = false;
    bool pressed = false;
    bool skip_click = false;
    KS_HIT_ZONE* hit_zone = nullptr;
    std::string texture_name;
    int state = CHECKBOX_NORMAL;
    KC_MESH* sprite = nullptr;
    bool loaded = false;

private:
    void build(KS_TEXTURE* texture);
    void show_cell(int cell);
};

}  // namespace KIX
