/*
 * Shows a solved level's results. on_open_begin fills the labels from the copy in results and
 * hides the stars. on_opened shows each star won and spawns a burst at it. star_bursts is updated
 * and drawn along with the window on every frame. on_closed uses the clicked button, the current
 * level and the profile's last_comics_showed to choose the next screen.
 */
#include "game/screens/finish_panel.h"

#include <cstdarg>
#include <cwchar>
#include <vector>

#include "engine/core/string_utils.h"
#include "engine/core/transform.h"
#include "engine/gui/image.h"
#include "game/model/game_globals.h"
#include "game/model/level_results.h"
#include "game/model/players.h"
#include "game/screens/menu_links.h"
#include "game/screens/window_controls.h"
#include "game/screens/window_levels.h"
#include "game/view/effects_manager.h"

namespace game {

namespace {

constexpr int kMenuButton = 1;
constexpr int kNextButton = 2;
constexpr int kMoneyLabel = 5;
constexpr int kScoreLabel = 6;
constexpr int kBestLabel = 7;

// Stars 1 to 3 are images 112, 114 and 116.
int star_image(int j) { return 110 + 2 * j; }

void request_comics()
{
    if (auto* levels = find_window_as<SG_WINDOW_LEVELS>("WINDOW_LEVELS"))
        levels->comics_request = true;
}

}  // namespace

std::wstring wstring_printf(const wchar_t* format, ...)
{
    if (!format)
        return {};
    // A template such as L"%d/%d" (5 characters) gets room for 55 characters plus the terminator.
    // A negative count from the formatter gives an empty string.
    const size_t room = std::wcslen(format) + 50;
    std::vector<wchar_t> text(room + 1, L'\0');
    va_list args;
    va_start(args, format);
    const int written = KIX::wide_vsprintf(text.data(), static_cast<int>(text.size()), format, args);
    va_end(args);
    return std::wstring(text.data(), static_cast<size_t>(written > 0 ? written : 0));
}

SG_FINISH_PANEL::SG_FINISH_PANEL(pugi::xml_node description)
    : G_WINDOW(description), star_bursts(std::make_unique<gEffects_Manager>())
{}

SG_FINISH_PANEL::~SG_FINISH_PANEL() { star_bursts->clear(); }

void SG_FINISH_PANEL::set_results(const gLevel_Results& level)
{
    set_results(
        gFinish_Results{level.specialMoney, level.moneyCollected, level.score, level.bestScoreBefore, level.stars});
}

void SG_FINISH_PANEL::draw()
{
    G_WINDOW::draw();
    star_bursts->draw();
}

int SG_FINISH_PANEL::update()
{
    star_bursts->update(g_game_time_ms);
    return G_WINDOW::update();
}

void SG_FINISH_PANEL::on_open_begin()
{
    // A leaving click of an earlier showing must not carry over.
    clicked_id = 0;
    // The money label takes the collected amount first and the offered amount second.
    fill_label_numbers(*this, kMoneyLabel, {results.money_collected, results.money_offered});
    fill_label_numbers(*this, kScoreLabel, {results.score});
    fill_label_numbers(*this, kBestLabel, {results.best_score});
    for (int j = 1; j <= 3; ++j)
        set_control_visible(*this, star_image(j), false);
    menu_play("sound_gui_window");
}

void SG_FINISH_PANEL::on_opened()
{
    // At most three stars are shown; a result of 0 stars shows none.
    for (int j = 1; j <= 3 && j <= results.stars; ++j) {
        auto* star = window_control<KIX::KC_GUI_IMAGE>(*this, star_image(j));
        if (!star)
            continue;
        star->set_visible(true);
        // The burst is placed at the star's position shifted by half the screen size. A star
        // without a transform uses the origin.
        const KIX::KS_VECTOR3 at = star->transform ? star->transform->pos : KIX::KS_VECTOR3{};
        star_bursts->spawn(EFFECT_STAR_BURST, at.x + static_cast<float>(g_screen_width / 2),
                           at.y + static_cast<float>(g_screen_height / 2));
    }
}

void SG_FINISH_PANEL::on_click(int id)
{
    // Once menu or next has started the close, the choice stands: a second
    // click must not change where the level goes.
    if (!is_open())
        return;
    clicked_id = id;
    // Other ids are recorded but do not close the panel.
    if (id != kMenuButton && id != kNextButton)
        return;
    menu_play("sound_button_click");
    close();
    menu_play("sound_gui_window");
}

void SG_FINISH_PANEL::on_closed()
{
    const int level = g_current_level;
    gPlayer_Flumo* profile = fGetPlayers()->current;
    const int shown = profile ? profile->last_comics_showed : 0;
    auto set_shown = [profile](int value) {
        if (profile)
            profile->last_comics_showed = value;
    };
    const gMenu_Links& links = fGetMenuLinks();
    const int id = clicked_id;
    // A close that did not come from menu or next leaves navigation to whoever closed it.
    if (id != kMenuButton && id != kNextButton)
        return;
    // After level 15, if last_comics_showed is 0 or 1, it becomes 2, world 2 is selected and the
    // game goes to level select with comics requested. Which button was pressed makes no
    // difference here.
    if ((level == 15 && shown < 2) || (level == 30 && shown < 3)) {
        request_comics();
        set_shown(level == 15 ? 2 : 3);
        g_current_world = level == 15 ? 2 : 3;
        menu_call(links.leave_to_level_select);
        return;
    }
    if (level == 45) {
        // The flag passed to leave_level tells it whether the last comic still has to be shown; it
        // is only set once.
        const bool comics = shown <= 3;
        if (comics)
            set_shown(4);
        if (links.leave_level)
            links.leave_level(comics);
        return;
    }
    menu_call(id == kMenuButton ? links.leave_to_level_select : links.next_level);
}

}  // namespace game
