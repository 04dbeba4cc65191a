// SG_FINISH_PANEL ("WINDOW_FINISH"): closes a solved level. It shows the
// money collected of the money offered, the score, the best score and the
// stars won (each with a burst of star particles), and leads back to the
// level select (menu, 1) or on to the next level (next, 2). It also keeps
// the bookkeeping that shows the comic pages once after levels 15, 30, 45.
//
// Depends on the current profile and level, the global window manager (the
// levels window's comics request), the effects manager and the menu links
// (leave, next level, sounds). The level's results are copied in by the
// level scene before each opening, so the panel never reads the scene.
#pragma once

#include <memory>
#include <string>

#include "framework/window.h"
#include "game/view/keyed_effects.h"

namespace game {

struct gLevel_Results;

// A solved level's results, in the order the level scene keeps them.
struct gFinish_Results
{
    int money_offered = 0;    // the money of the level's money cells
    int money_collected = 0;  // in this play
    int score = 0;            // of this play
    int best_score = 0;       // of the level as it stood when it started
    int stars = 0;            // 1 to 3
};

// The template filled printf-style (%d %i %f %s %%, as the engine's wide
// formatter reads them), cut to the template's length plus 50 characters.
// The template must be the program's own text, never data: a text from the
// string table or a player goes in as the argument of a "%s".
std::wstring wstring_printf(const wchar_t* format, ...);

class SG_FINISH_PANEL : public KIX_GF::G_WINDOW
{
public:
    explicit SG_FINISH_PANEL(pugi::xml_node description);
    ~SG_FINISH_PANEL() override;

    void draw() override;
    int update() override;
    void on_open_begin() override;
    void on_opened() override;
    void on_closed() override;
    void on_click(int id) override;

    // A copy is kept: the scene that made the results may go away before
    // the panel is done with them.
    void set_results(const gFinish_Results& value) { results = value; }
    void set_results(const gLevel_Results& level);

    int clicked_id = 0;
    gFinish_Results results;
    std::unique_ptr<gEffects_Manager> star_bursts;
};

}  // namespace game
