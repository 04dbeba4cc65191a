// CLOSE_UP_WINDOW ("CLOSE_UP_PACK_1" to "CLOSE_UP_PACK_9"): the close-up that
// follows the last level of each pack of five. A picture (image 100) grows
// from nothing to full size about its centre, then the frames (images 1 to
// 15) play once and keep looping from the pack's loop frame for a while,
// and the window closes; its close hands the level over to the finish panel.
//
// Depends on the configuration (timings, read at each opening) and the menu
// links (the scene's HUD and what follows the close-up). The level scene
// owns the manager that holds this window (made by the close-up factory of
// hud_factory.h) and passes its clock to update.
#pragma once

#include "framework/window.h"

namespace game {

class CLOSE_UP_WINDOW : public KIX_GF::G_WINDOW
{
public:
    explicit CLOSE_UP_WINDOW(pugi::xml_node description) : G_WINDOW(description) {}

    void on_open_begin() override;
    void on_opened() override;
    void on_closed() override;
    void on_click(int) override {}

    // The picture and the animation, by the level clock in milliseconds.
    void update(int now_ms);
    // The frame the animation goes back to after each run.
    int loop_frame() const;

    int last_frame = 0;
    int pack = 0;
    int frame = 0;
    bool looping = false;
    int end_ms = 0;
    int next_ms = -1;
    float frame_time = 0.0f;
    float loop_time = 0.0f;
    float scale_time = 0.0f;
    int scale_end_ms = -1;

private:
    void grow_picture(float k);
};

}  // namespace game
