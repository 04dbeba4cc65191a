// The level scene's windows: resources of its containers, the counters it
// pushes into the HUD, the slide-out and its undoing, the close-up, the
// finish window and the windows of the global manager a level opens (pause,
// shop).
#include "game/play/scene_level.h"

#include "framework/sound_manager.h"
#include "framework/window_manager.h"
#include "game/app/application.h"
#include "game/model/config.h"
#include "game/model/game_globals.h"
#include "game/model/player_flumo.h"
#include "game/model/players.h"
#include "game/play/press.h"
#include "game/play/tape.h"
#include "game/screens/hud_factory.h"
#include "game/screens/hud_panel_money.h"
#include "game/screens/hud_windows.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace game {

namespace {

std::string close_up_name() { return "CLOSE_UP_PACK_" + std::to_string(g_current_level / 5); }

// Every window of a list the level opens or looks up by its name. A
// description whose _name was changed makes its window under the new name,
// and the level would play without it (no pause button, no belt, no close-up).
std::vector<std::string> hud_names(bool tutorial)
{
    std::vector<std::string> names = {"HUD_PAUSE",           "HUD_COMPLETION",        "HUD_DESTRUCTION", "HUD_MONEY",
                                      "HUD_WATER_INDICATOR", "HUD_WATER_INSCRIPTION", "HUD_TROPHY"};
    if (tutorial)
        names.push_back("HUD_TUTORIAL");
    return names;
}

const std::vector<std::string> kBottomNames = {"HUD_BOTTOM_PANEL", "HUD_TAPE", "HUD_PRESS"};

// Every pack's close-up, as its list is read whole at each level's start.
std::vector<std::string> close_up_names()
{
    std::vector<std::string> names;
    for (int pack = 1; pack <= LEVEL_COUNT / 5; ++pack)
        names.push_back("CLOSE_UP_PACK_" + std::to_string(pack));
    return names;
}

// A resource's name as the data folder holds it ("xml/Game/hud_pause.xml").
std::string data_path(std::string name)
{
    std::replace(name.begin(), name.end(), ' ', '/');
    return name;
}

}  // namespace

KIX_GF::G_WINDOW_FACTORY CScene_Level::close_up_factory() { return &create_close_up_window; }

bool CScene_Level::load_level_windows()
{
    // The HUD factory makes the tutorial's panel only while the tutorial
    // runs; on the other levels the list names it on purpose and it is
    // refused, which is no fault of the data.
    g_tutorial_running = tutorial_level();
    std::vector<std::string> reasons;
    const auto read = [&reasons](KIX_GF::gWindowManager& windows, const char* list,
                                 const std::vector<std::string>& names) {
        const size_t known = reasons.size();
        if (!windows.load_list(list))
            reasons.push_back(data_path(list) + " cannot be read");
        for (const KIX_GF::gWindowManager::UNREAD& entry : windows.unread())
            if (g_tutorial_running || entry.type != "HUD_PANEL_TUTORIAL")
                reasons.push_back(data_path(entry.file) + " " + entry.why);
        // A window missing for a reason already told is not told again.
        if (reasons.size() != known)
            return;
        for (const std::string& name : names)
            if (!windows.find(name))
                reasons.push_back(data_path(list) + " makes no window named \"" + name + "\", which the game opens");
    };
    hudWindows = std::make_unique<KIX_GF::gWindowManager>(&create_hud_window);
    read(*hudWindows, "xml/Game HUDwindows.xml", hud_names(g_tutorial_running));
    bottomWindows = std::make_unique<KIX_GF::gWindowManager>(&create_bottom_window);
    read(*bottomWindows, "xml/Game HUDwindows_press_tape.xml", kBottomNames);
    // The close-ups are made when one is due; a description that cannot
    // be read, or names its window otherwise, refuses the level now, not
    // once it is solved.
    KIX_GF::gWindowManager close_ups(close_up_factory());
    read(close_ups, "xml/Game CloseUpWindows.xml", close_up_names());
    if (reasons.empty())
        return true;
    g_tutorial_running = false;
    for (const std::string& reason : reasons)
        std::fprintf(stderr, "level %d refused: %s\n", g_current_level, reason.c_str());
    return false;
}

void CScene_Level::load_resources()
{
    for (const std::string& name : hud_names(g_tutorial_running))
        hudWindows->load_window(name);
    for (const std::string& name : kBottomNames)
        bottomWindows->load_window(name);
}

void CScene_Level::release_resources()
{
    hudWindows->unload_all();
    bottomWindows->unload_all();
    closeUpWindows->unload_all();
}

void CScene_Level::refresh_hud_counters()
{
    const gPlayer_Flumo* p = profile();
    if (!p)
        return;
    if (auto* money = hud_window<HUD_PANEL_MONEY>("HUD_MONEY"))
        money->set_money(p->money);
    if (auto* button = hud_window<HUD_BUTTON_COMPLETION>("HUD_COMPLETION"))
        button->set_count(p->completion_bonuses);
    if (auto* markers = hud_window<HUD_BUTTON_DESTRUCTION>("HUD_DESTRUCTION")) {
        markers->set_destruction_count(p->destruction_bonuses);
        markers->set_completion_count(p->completion_bonuses);
    }
}

void CScene_Level::hide_hud()
{
    const float d = fGetConfig()->get_float("interfaceHidingTime");
    // Each panel leaves past the screen edge it stands at: the money counter
    // stands at the top right beside the pause button and the gauge, so it
    // goes up with them (sliding down would leave it in the middle of the
    // close-up).
    const std::pair<const char*, float> hud[] = {
        {"HUD_PAUSE", -200.0f}, {"HUD_COMPLETION", 200.0f}, {"HUD_MONEY", -200.0f}, {"HUD_WATER_INDICATOR", -200.0f}};
    for (auto [name, distance] : hud)
        if (KIX_GF::G_WINDOW* w = hudWindows->find(name))
            w->slide(distance, d);
    for (const char* name : {"HUD_BOTTOM_PANEL", "HUD_TAPE", "HUD_PRESS"})
        if (KIX_GF::G_WINDOW* w = bottomWindows->find(name))
            w->slide(200.0f, d);
    // A trophy popup still showing would stand over the close-up.
    close_trophy_popup();
    if (tape)
        tape->clear();
}

void CScene_Level::restore_hud()
{
    for (const char* name : {"HUD_PAUSE", "HUD_COMPLETION", "HUD_DESTRUCTION", "HUD_MONEY", "HUD_WATER_INDICATOR"})
        if (KIX_GF::G_WINDOW* w = hudWindows->find(name))
            w->move_to_target();
    for (const char* name : {"HUD_BOTTOM_PANEL", "HUD_TAPE", "HUD_PRESS"})
        if (KIX_GF::G_WINDOW* w = bottomWindows->find(name))
            w->move_to_target();
}

void CScene_Level::show_close_up()
{
    closeUpWindows = std::make_unique<KIX_GF::gWindowManager>(close_up_factory());
    closeUpWindows->load_list("xml/Game CloseUpWindows.xml");
    const std::string name = close_up_name();
    if (!closeUpWindows->find(name)) {
        // No picture for this pack: the level goes on to its finish.
        show_finish_window();
        return;
    }
    closeUpWindows->open(name);
    closeUpWindows->load_window(name);
    prepare_close_up(closeUpWindows->find(name), g_current_level / 5);
    phase = SCENE_PHASE_CLOSE_UP;
}

void CScene_Level::update_close_up()
{
    closeUpWindows->update();
    advance_close_up(closeUpWindows->find(close_up_name()), clockMs);
}

void CScene_Level::show_finish_window()
{
    if (auto* inscription = hud_window<HUD_PANEL_WATER_INSCRIPTION>("HUD_WATER_INSCRIPTION"))
        inscription->hide();
    // The finish window takes over: a trophy popup would be left standing
    // behind it, since nothing counts its time any more.
    close_trophy_popup();
    disarm_destruction();
    disarm_completion();
    if (g_tutorial_running && tutorial)
        tutorial.finish();
    KIX_GF::G_WINDOW* finish = KIX_GF::fGetWindows()->find("WINDOW_FINISH");
    hand_results(finish);
    KIX_GF::fGetWindows()->open("WINDOW_FINISH");
    KIX_GF::fGetSounds()->stop("sound_water_flow");
    KIX_GF::fGetSounds()->play("sound_level_finished");
}

void CScene_Level::open_shop()
{
    KIX_GF::fGetWindows()->open("Back");
    KIX_GF::fGetWindows()->open("WINDOW_SHOP");
    fGetApplication()->pause_level();
    disarm_destruction();
    disarm_completion();
}

void CScene_Level::close_shop()
{
    KIX_GF::fGetWindows()->close("Back");
    KIX_GF::fGetWindows()->close("WINDOW_SHOP");
    fGetApplication()->resume_level();
}

void CScene_Level::on_shop_purchase(int item)
{
    if (item == 9 && press)
        press->compute_cool_down();
    refresh_hud_counters();
}

void CScene_Level::open_pause_window()
{
    KIX_GF::fGetWindows()->open("WINDOW_PAUSE");
    pause();
}

void CScene_Level::close_hud_windows()
{
    hudWindows->close_all();
    bottomWindows->close_all();
}

}  // namespace game
