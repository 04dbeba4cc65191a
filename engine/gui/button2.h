// KC_GUI_BUTTON2: a two-cell (normal, pressed) button that decides press and
// click in its per-frame update rather than in the input walks. Leaving it
// while the button is held counts as a click.
// Depends on: gui_object, hit_zone, mesh, repository (gui_services).
#pragma once

#include <string>

#include "engine/gui/gui_object.h"

namespace KIX {

class KC_MESH;
struct KS_HIT_ZONE;
struct KS_TEXTURE;

class KC_GUI_BUTTON2 : public KC_GUI_OBJECT
{
public:
    KC_GUI_BUTTON2(int id, const std::string& texture_name);
    KC_GUI_BUTTON2(int id, KS_TEXTURE* texture);
    ~KC_GUI_BUTTON2() override;

    KS_GUI_EVENT* update() override;
    void draw() override;
    float get_width() override;
    float get_height() override;
    void load_resources() override;
    void unload_resources() override;

    std::string texture_name;
    KC_MESH* sprite = nullptr;
    KS_HIT_ZONE* hit_zone = nullptr;
    int state = 0;  // 0 idle, 2 pressed
    bool loaded = false;

private:
    void build(KS_TEXTURE* texture);
};

}  // namespace KIX
