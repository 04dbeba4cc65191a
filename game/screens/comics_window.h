// COMICS_WINDOW ("WINDOW_COMICS1" to "WINDOW_COMICS4"): a page of the story
// whose picture panels (images 1 to 15) grow and fade in one after another,
// by the game clock. A left click shows the whole page at once; the
// continue button (20) then closes it, and where the game goes next
// depends on where the page was opened from.
//
// Depends on the game clock and current level, the global window manager
// (main panel, levels window, title) and the menu links (next level,
// sounds). The timing comes from the configuration, read once when built.
#pragma once

#include "framework/window.h"

namespace game {

class COMICS_WINDOW : public KIX_GF::G_WINDOW
{
public:
    // Reads "comicsFrameTime" and "comicsTimeTillNextFrame".
    explicit COMICS_WINDOW(pugi::xml_node description);

    int update() override;
    KIX::KS_GUI_EVENT* on_key_down(int code) override;
    void on_open_begin() override;
    void on_opened() override;
    void on_closed() override;
    void on_click(int id) override;

    void start_page(int id);
    void show_all_pages();
    void show_continue();

    bool from_title = false;
    int last_page = 0;
    int current_page = 0;
    int next_page_time = -1;
    int page_start_time = 0;
    float frame_time = 0.0f;
    float time_till_next = 0.0f;
    bool finished = false;

private:
    // When the panel after this one starts, counted from now.
    int next_start(int now) const;
};

}  // namespace game
