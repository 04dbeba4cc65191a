// KC_GUI_PANEL: a draggable background showing one texture as a quad
// centred on the panel's position.
// Depends on: panel_drag (input rules), hit_zone, mesh, repository.
#pragma once

#include <string>

#include "engine/gui/panel_drag.h"

namespace KIX {

class KC_MESH;
struct KS_TEXTURE;

class KC_GUI_PANEL : public KC_GUI_DRAGGABLE
{
public:
    KC_GUI_PANEL(int id, const std::string& texture_name);
    KC_GUI_PANEL(int id, KS_TEXTURE* texture);
    explicit KC_GUI_PANEL(int id);
    ~KC_GUI_PANEL() override;

    void set_texture(KS_TEXTURE* texture);

    void draw() override;
    void set_size(int width, int height) override;
    float get_width() override;
    float get_height() override;
    void load_resources() override;
    void unload_resources() override;

    std::string texture_name;
    int width = 0;
    int height = 0;
    KC_MESH* image = nullptr;
    bool loaded = false;

private:
    void build(KS_TEXTURE* texture);
};

}  // namespace KIX
