// KC_GUI_PROGRESS_BAR: a bar drawn from one texture holding the frame (left
// half) and the fill (right half); the fill grows from the frame's left edge
// in proportion to the fraction, and on_filled fires once each time the bar
// becomes full.
// Depends on: base_progress, mesh, repository (gui_services). Reports no events.
#pragma once

#include <string>

#include "engine/core/callback.h"
#include "engine/gui/base_progress.h"

namespace KIX {

class KC_MESH;
struct KS_TEXTURE;

class KC_GUI_PROGRESS_BAR : public KC_BASEPROGRESS
{
public:
    KC_GUI_PROGRESS_BAR(int id, const std::string& texture_name);
    KC_GUI_PROGRESS_BAR(int id, KS_TEXTURE* texture);
    ~KC_GUI_PROGRESS_BAR() override;

    KS_GUI_EVENT* update() override { return nullptr; }
    void draw() override;
    void set_size(int width, int height) override;
    void load_resources() override;
    void unload_resources() override;
    void value_changed() override;
    void set_angle(float radians);

    KS_CALLBACK* on_filled = nullptr;  // owned
    bool filled_armed = true;
    int cell_width = 0;
    int cell_height = 0;
    std::string texture_name;
    KC_MESH* frame = nullptr;
    KC_MESH* fill = nullptr;
    bool loaded = false;

private:
    void build(KS_TEXTURE* texture);
};

}  // namespace KIX
