// SG_MAIN_PANEL ("WINDOW_MAIN_PANEL"): the frame of the menus between the
// title and a level. It shows the player's money, a star counter with a
// progress bar and a new-trophy marker, and pages between four windows that
// open inside it: worlds (1), levels (2), shop (3) and trophies (4). Its
// back button returns to the title.
//
// Depends on the global window manager (the page windows by name), the
// current profile and the menu links (title, sounds). The page windows do
// their own work; the panel only opens and closes them.
#pragma once

#include <string>

#include "framework/window.h"

namespace game {

class SG_MAIN_PANEL : public KIX_GF::G_WINDOW
{
public:
    explicit SG_MAIN_PANEL(pugi::xml_node description) : G_WINDOW(description) {}

    void on_open_begin() override;
    void on_closed() override;
    void on_click(int id) override;

    // Turns the panel to page 1 to 4 and opens that page's window.
    void show_page(int page);
    void refresh_money();
    void refresh_progress();
    void show_new_trophy_marker();
    void hide_new_trophy_marker();
    // Closes the panel with no action at the end (a level was chosen).
    void close_silently();
    // The current page's window is still opening or closing.
    bool is_page_busy() const;

    int clicked_id = 0;
    int current_page = 0;
    int bar_full_width = 0;
    bool new_trophy_marker = false;

private:
    void close_page_window(int page) const;
    // Back to the title music unless it plays already.
    void title_music() const;
};

// The window of page 1 to 4, or an empty text.
std::string main_panel_page_window(int page);
// "music_track" followed by the number text.
std::string music_track_name(const std::string& number);

}  // namespace game
