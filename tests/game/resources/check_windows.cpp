// The window lists: every entry's description reads, has a `_type` the
// game's window factory and its list's own factory know and a `_name` no
// other entry of the list has; every control the window's class looks up by
// a fixed id is there as the kind of control the class casts it to; every
// label text is a string key, with as many number placeholders as the class
// fills in. (The pictures and fonts descriptions name are checked with every
// other document's.)
//
// The controls a class looks up are read from its sources (the header that
// declares it and the sources of the same name): look-ups by a number or a
// named constant, and the labels it fills with numbers. Ids the menus
// compute in loops are listed by hand (kFamilies); other computed ids (the
// HUD's markers, the comic panels) are left to their windows' own tests.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/SERVICE/repository.h"
#include "engine/SERVICE/string_table.h"
#include "engine/gui/button.h"
#include "engine/gui/checkbox.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/image.h"
#include "engine/gui/line_box.h"
#include "engine/gui/list_box.h"
#include "engine/gui/panel.h"
#include "engine/gui/slider13.h"
#include "engine/gui/wide_label.h"
#include "framework/strings.h"
#include "framework/window.h"
#include "framework/window_manager.h"
#include "game/model/level_phases.h"
#include "game/model/player_flumo.h"
#include "game/model/shop_rules.h"
#include "game/screens/game_window_factory.h"
#include "game/screens/hud_factory.h"
#include "resource_checks.h"
#include "source_scan.h"

namespace rescheck {

namespace {

using Factory = KIX_GF::G_WINDOW* (*)(pugi::xml_document*);

// A control the class asks for: its kind (the class it is cast to) and,
// for a label filled with numbers, how many (-1: any text).
struct gControl_Use
{
    std::string kind;
    int numbers = -1;
    std::string where;
    std::wstring mark;  // a place holder the label's text must hold
};

bool is_kind(KIX::KC_GUI_OBJECT* c, const std::string& kind)
{
    if (kind == "KC_GUI_BUTTON5")
        return dynamic_cast<KIX::KC_GUI_BUTTON5*>(c);
    if (kind == "KC_GUI_IMAGE")
        return dynamic_cast<KIX::KC_GUI_IMAGE*>(c);
    if (kind == "KC_GUI_WLABEL")
        return dynamic_cast<KIX::KC_GUI_WLABEL*>(c);
    if (kind == "KC_GUI_CHECKBOX5")
        return dynamic_cast<KIX::KC_GUI_CHECKBOX5*>(c);
    if (kind == "KC_GUI_SLIDER13")
        return dynamic_cast<KIX::KC_GUI_SLIDER13*>(c);
    if (kind == "KC_GUI_LISTBOX")
        return dynamic_cast<KIX::KC_GUI_LISTBOX*>(c);
    if (kind == "KC_GUI_PANEL")
        return dynamic_cast<KIX::KC_GUI_PANEL*>(c);
    if (kind == "KC_GUI_LINEBOX")
        return dynamic_cast<KIX::KC_GUI_LINEBOX*>(c);
    return c != nullptr;  // KC_GUI_OBJECT
}

bool known_kind(const std::string& kind)
{
    for (const char* k : {"KC_GUI_BUTTON5", "KC_GUI_IMAGE", "KC_GUI_WLABEL", "KC_GUI_CHECKBOX5", "KC_GUI_SLIDER13",
                          "KC_GUI_LISTBOX", "KC_GUI_PANEL", "KC_GUI_LINEBOX", "KC_GUI_OBJECT"})
        if (kind == k)
            return true;
    return false;
}

// The sources of a window class: the header declaring it and the sources
// of the same name.
std::vector<const gSource_File*> class_sources(const std::string& type)
{
    const std::regex declaration("\\bclass\\s+" + type + "\\s*(:|\\{|final)");
    std::vector<const gSource_File*> found;
    for (const gSource_File& file : game_sources()) {
        if (file.path.size() < 2 || file.path.substr(file.path.size() - 2) != ".h" ||
            file.text.find(type) == std::string::npos || !std::regex_search(file.text, declaration))
            continue;
        const std::string stem = file.path.substr(0, file.path.size() - 2);
        for (const gSource_File& other : game_sources())
            if (other.path == file.path || other.path == stem + ".cpp")
                found.push_back(&other);
    }
    return found;
}

// The controls classes reach by ids they compute in loops (a level's
// button, a shop item's panel, a trophy's lines), which the source scan
// cannot follow. Kept in step with those classes by hand: ids first, first
// + step, ... (count of them).
struct gControl_Family
{
    const char* type;
    int first, step, count;
    const char* kind;
    int numbers;
    const wchar_t* mark = L"";
};
const gControl_Family kFamilies[] = {
    {"SG_WINDOW_LEVELS", 1, 1, game::LEVELS_PER_WORLD, "KC_GUI_BUTTON5", -1},     // the level buttons
    {"SG_WINDOW_LEVELS", 101, 100, game::LEVELS_PER_WORLD, "KC_GUI_WLABEL", -1},  // their numbers
    {"SG_WINDOW_WORLDS", 1, 1, 3, "KC_GUI_BUTTON5", -1},
    {"SG_WINDOW_SHOP", 1, 1, game::SHOP_ITEMS, "KC_GUI_PANEL", -1},            // an item's panel
    {"SG_WINDOW_SHOP", 104, 100, game::SHOP_ITEMS, "KC_GUI_BUTTON5", -1},      // its buy button
    {"SG_WINDOW_SHOP", 105, 100, game::SHOP_ITEMS, "KC_GUI_WLABEL", -1},       // its price
    {"SG_WINDOW_TROPHIES", 101, 100, game::TROPHY_COUNT, "KC_GUI_WLABEL", 1},  // target
    {"SG_WINDOW_TROPHIES", 102, 100, game::TROPHY_COUNT, "KC_GUI_WLABEL", 1},  // reward
    {"SG_WINDOW_TROPHIES", 103, 100, game::TROPHY_COUNT, "KC_GUI_WLABEL", 2},  // progress of target
    {"SG_WINDOW_CONFIRM_EX", 2, 1, 1, "KC_GUI_WLABEL", 0, L"%s"},              // the question about a name
};

// The controls the class looks up, by id.
std::map<int, std::vector<gControl_Use>> scan_class_controls(const std::string& type)
{
    static const std::map<std::string, int> shared = [] {
        std::map<std::string, int> all;
        for (const gSource_File& file : game_sources())
            if (file.path.rfind("game/screens/", 0) == 0 && file.path.substr(file.path.size() - 2) == ".h")
                all.merge(int_constants(file.text));
        return all;
    }();
    const std::vector<const gSource_File*> files = class_sources(type);
    EXPECT_FALSE(files.empty()) << "no header declares the class " << type;
    std::map<std::string, int> constants;
    for (const gSource_File* file : files)
        constants.merge(int_constants(file->text));
    const auto id_of = [&](const std::string& text, int& id) {
        if (std::isdigit(static_cast<unsigned char>(text[0]))) {
            id = std::stoi(text);
            return true;
        }
        for (const std::map<std::string, int>* table : {&std::as_const(constants), &shared}) {
            if (auto it = table->find(text); it != table->end()) {
                id = it->second;
                return true;
            }
        }
        return false;
    };
    // A number or a constant's name (upper case, or k and a capital); a
    // variable is an id computed at run time.
    static const std::string id = R"(\s*([A-Z][A-Z0-9_]*|k[A-Z]\w*|\d+)\s*)";
    static const struct
    {
        std::regex pattern;
        const char* kind;  // null: the first group's
        bool counts;       // the last group holds the numbers put in
        int numbers = -1;  // a fixed count of numbers put in
    } uses[] = {
        {std::regex(
             R"(\b(?:control|window_control|hud_control|find_control)<(?:KIX::)?(\w+)>\((?:\s*\*this\s*,|\s*window\s*,)?)" +
             id + R"(\))"),
         nullptr, false},
        {std::regex(R"(\bfill_label\()" + id + R"(,\s*\{([^}]*)\})"), "KC_GUI_WLABEL", true},
        {std::regex(R"(\bfill_label_numbers\(\s*\*this\s*,)" + id + R"(,\s*\{([^}]*)\})"), "KC_GUI_WLABEL", true},
        {std::regex(R"(\bhud_set_label(?:_number)?\(\s*\*this\s*,)" + id + ","), "KC_GUI_WLABEL", false},
        {std::regex(R"(\bset_label_text\()" + id + ","), "KC_GUI_WLABEL", false},
        {std::regex(R"(\bset_button_enabled\()" + id + ","), "KC_GUI_BUTTON5", false},
        {std::regex(R"(\bdynamic_cast<(?:KIX::)?(\w+)\s*\*>\([^;()]*\bfind_by_id\()" + id + R"(\)\))"), nullptr, false},
    };
    std::map<int, std::vector<gControl_Use>> controls;
    for (const gSource_File* file : files) {
        for (const auto& use : uses) {
            for (std::sregex_iterator it(file->text.begin(), file->text.end(), use.pattern), end; it != end; ++it) {
                const std::smatch& m = *it;
                const std::string kind = use.kind ? use.kind : m[1].str();
                const std::string id_text = use.kind ? m[1].str() : m[2].str();
                int number = 0;
                if (!known_kind(kind) || !id_of(id_text, number))
                    continue;
                gControl_Use found{kind, use.numbers, file->path + ": " + m[0].str(), L""};
                if (use.counts)
                    found.numbers = 1 + static_cast<int>(std::count(m[2].first, m[2].second, ','));
                std::vector<gControl_Use>& known = controls[number];
                const bool seen = std::any_of(known.begin(), known.end(), [&](const gControl_Use& u) {
                    return u.kind == found.kind && u.numbers == found.numbers;
                });
                if (!seen)
                    known.push_back(found);
            }
        }
    }
    for (const gControl_Family& family : kFamilies)
        if (type == family.type)
            for (int k = 0; k < family.count; ++k)
                controls[family.first + k * family.step].push_back(
                    {family.kind, family.numbers, "a computed id", family.mark});
    return controls;
}

// The names of the const char* tables of windows the code opens in a row
// (the title's windows, the HUD opened at a level's start).
std::vector<gCalled_Name> window_name_tables()
{
    static const std::regex table(R"(\b(k\w*Windows\w*|k\w*Opened\w*)\s*\[\]\s*=\s*\{([^}]*)\})");
    static const std::regex literal(R"re("([^"\\\n]*)")re");
    std::vector<gCalled_Name> names;
    for (const gSource_File& file : game_sources()) {
        for (std::sregex_iterator it(file.text.begin(), file.text.end(), table), end; it != end; ++it) {
            const std::string items = (*it)[2];
            for (std::sregex_iterator l(items.begin(), items.end(), literal); l != end; ++l)
                names.push_back({(*l)[1], false, file.path + ": " + (*it)[1].str(), ""});
        }
    }
    return names;
}

// The same, scanned once a class.
const std::map<int, std::vector<gControl_Use>>& class_controls(const std::string& type)
{
    static std::map<std::string, std::map<int, std::vector<gControl_Use>>> scanned;
    auto it = scanned.find(type);
    if (it == scanned.end())
        it = scanned.emplace(type, scan_class_controls(type)).first;
    return it->second;
}

struct gList
{
    const char* name;
    Factory factory;
};

// The TEXT keys of the description's wide labels, by id.
void label_keys(pugi::xml_node node, std::map<int, std::string>& keys, std::vector<std::string>& all)
{
    for (pugi::xml_node child : node.children()) {
        if (std::string(child.name()) == "WLABEL") {
            all.push_back(child.attribute("TEXT").value());
            keys[child.attribute("ID").as_int()] = child.attribute("TEXT").value();
        }
        label_keys(child, keys, all);
    }
}

void check_list(const gList& list, std::map<std::string, std::string>& types)
{
    SCOPED_TRACE(list.name);
    KIX::KC_REPOSITORY* repo = KIX::g_repository;
    const KIX::KC_STRING_TABLE& table = *KIX_GF::fGetStrings();
    pugi::xml_document* entries = repo->get_xml(list.name);
    ASSERT_NE(entries, nullptr) << list.name;
    // The windows the list's own factory makes, as the game makes them.
    game::g_tutorial_running = true;  // the tutorial panel is made only then
    KIX_GF::gWindowManager manager(list.factory);
    EXPECT_TRUE(manager.load_list(list.name));
    game::g_tutorial_running = false;

    std::set<std::string> names;
    int count = 0;
    for (pugi::xml_node entry : entries->document_element().children("window")) {
        ++count;
        const std::string file = entry.attribute("file").value();
        pugi::xml_document* description = repo->get_xml(file.c_str());
        EXPECT_NE(description, nullptr) << "entry " << file;
        if (!description)
            continue;
        const pugi::xml_node root = description->document_element();
        const std::string type = root.attribute("_type").value();
        const std::string name = root.attribute("_name").value();
        EXPECT_FALSE(name.empty()) << file << " has no _name";
        EXPECT_TRUE(names.insert(name).second) << file << ": the _name " << name << " is taken";
        types[name] = type;
        game::g_tutorial_running = true;
        std::unique_ptr<KIX_GF::G_WINDOW> made(list.factory(description));
        game::g_tutorial_running = false;
        EXPECT_NE(made, nullptr) << file << ": the list's factory knows no _type \"" << type << "\"";
        KIX_GF::G_WINDOW* window = manager.find(name);
        EXPECT_NE(window, nullptr) << file << ": the list's factory makes no window of _type " << type;

        std::map<int, std::string> keys;
        std::vector<std::string> all_keys;
        label_keys(root, keys, all_keys);
        for (const std::string& key : all_keys)
            EXPECT_TRUE(has_string(table, key)) << file << ": label text \"" << key << "\" is no string key";

        if (window && !type.empty()) {
            for (const auto& [id, uses] : class_controls(type)) {
                KIX::KC_GUI_OBJECT* control = window->get_gui() ? window->get_gui()->find_by_id(id) : nullptr;
                for (const gControl_Use& use : uses) {
                    EXPECT_TRUE(is_kind(control, use.kind))
                        << file << ": control " << id << " is no " << use.kind << " (" << use.where << ")";
                    if (use.numbers >= 0 && keys.count(id)) {
                        EXPECT_EQ(number_placeholders(table.get_w(keys[id].c_str())), use.numbers)
                            << file << ": the text of label " << id << " (" << keys[id] << ") for " << use.where;
                    }
                    if (!use.mark.empty()) {
                        EXPECT_NE(table.get_w(keys[id].c_str()).find(use.mark), std::wstring::npos)
                            << file << ": the text of label " << id << " (" << keys[id] << ") has no place for a name";
                    }
                }
            }
        }
        repo->release_xml(description);
    }
    EXPECT_GT(count, 0);
    repo->release_xml(entries);
}

}  // namespace

void check_windows()
{
    const gList lists[] = {
        {"xml/Windows all_windows.xml", &game::create_game_window},
        {"xml/Game HUDwindows.xml", &game::create_hud_window},
        {"xml/Game HUDwindows_press_tape.xml", &game::create_bottom_window},
        {"xml/Game CloseUpWindows.xml", &game::create_close_up_window},
    };
    std::map<std::string, std::string> types;  // every list's windows: _name -> _type
    for (const gList& list : lists)
        check_list(list, types);
    // The game's own manager made every window of its list.
    EXPECT_GT(KIX_GF::fGetWindows()->all_windows().size(), 10u);

    // Every window the code opens, closes or looks for by name is in a list,
    // as the class the code casts it to; a front the code builds on names
    // at least one.
    // (A window manager's calls count through a receiver named like one.)
    std::vector<gCalled_Name> asked = literal_arguments(
        {R"(\w*[Ww]indows(?:\(\))?(?:->|\.)(?:open|close|find|find_open|is_open|is_opened|load_window|unload_window))",
         "find_window", "find_window_as", "window_is_open", "window_is_opened", "hud_window", "bottom_window"});
    for (const gCalled_Name& name : window_name_tables())
        asked.push_back(name);
    EXPECT_GE(asked.size(), 20u);
    for (const gCalled_Name& window : asked) {
        if (window.front) {
            const auto first = types.lower_bound(window.name);
            EXPECT_TRUE(first != types.end() && first->first.rfind(window.name, 0) == 0)
                << "no window name starts with " << window.name << " (" << window.where << ")";
            continue;
        }
        const auto found = types.find(window.name);
        if (found == types.end()) {
            ADD_FAILURE() << "no window list has the window " << window.name << " (" << window.where << ")";
            continue;
        }
        // A cast to a class some list makes (not to a base) must meet that class.
        const bool made_class =
            std::any_of(types.begin(), types.end(), [&](const auto& t) { return t.second == window.cast; });
        if (made_class) {
            EXPECT_EQ(found->second, window.cast) << window.name << " (" << window.where << ")";
        }
    }
}

}  // namespace rescheck
