// KC_GUI_IMAGE: a texture shown as a quad, with a rectangular hit zone; it
// reports a press and a click for any key or button while the mouse is over
// it, and keeps reporting that code from its update until the next key.
// Depends on: gui_object, hit_zone, mesh, repository (gui_services).
#pragma once

#include <string>

#include "engine/gui/gui_object.h"

namespace KIX {

class KC_MESH;
struct KS_HIT_ZONE;
struct KS_TEXTURE;

class KC_GUI_IMAGE : public KC_GUI_OBJECT
{
public:
    KC_GUI_IMAGE(int id, const std::string& texture_name);
    KC_GUI_IMAGE(int id, KS_TEXTURE* texture);
    ~KC_GUI_IMAGE() override;

    void set_anchor(int value) { anchor = value; }
    void set_texture_name(const std::string& name);
    void set_texture(KS_TEXTURE* texture);

    KS_GUI_EVENT* update() override;
    KS_GUI_EVENT* on_key_up() override;
    KS_GUI_EVENT* on_key_down() override;
    void draw() override;
    void set_size(int width, int height) override;
    float get_width() override;
    float get_height() override;
    void load_resources() override;
    void unload_resources() override;

    std::string texture_name;
    int anchor;
    KC_MESH* sprite = nullptr;
    KS_HIT_ZONE* hit_zone = nullptr;
    bool loaded = false;

private:
    void build(KS_TEXTURE* texture);
    KS_GUI_EVENT* report_if_over(int32_t code);
};

}  // namespace KIX
