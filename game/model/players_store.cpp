// game::gPlayersStore: folders, players, the store's players.xml and the
// statistics report (see the header).
#include "game/model/players_store.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/string_utils.h"
#include "engine/platform/file_system.h"
#include "framework/atomic_file.h"
#include "framework/players_file.h"
#include "framework/xml_values.h"
#include "game/model/config.h"
#include "game/model/game_globals.h"
#include "game/model/text_functions.h"

namespace game {

using namespace KIX;

// Set by each store's constructor, and cleared by its destructor only while it still points at
// that store, so the latest store built is the one in use.
gPlayersStore* g_players_store = nullptr;

namespace {

std::string format_double(double value)
{
    char text[64];
    // %g keeps six significant digits, so a gain of 0.5 is written as "0.5".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string format_unsigned(unsigned value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%u", value);
    return text;
}

// The store's numbers are unsigned decimal texts; anything else reads 0.
unsigned xml_value_unsigned(const char* text)
{
    // Digits are read up to the first other character: "12ab" gives 12, while "-5", an empty text
    // and a null pointer give 0. Reading stops once the value passes the 32-bit maximum, so the
    // 64-bit sum cannot overflow, and the result is capped: "99999999999" gives 4294967295.
    unsigned long long value = 0;
    while (text && *text >= '0' && *text <= '9' && value <= 0xffffffffull)
        value = value * 10 + static_cast<unsigned>(*text++ - '0');
    return value > 0xffffffffull ? 0xffffffffu : static_cast<unsigned>(value);
}

// The store's volumes are gains: a damaged file may not set one outside 0
// to 1 (a NaN gives half).
float stored_gain(const char* text)
{
    const float value = KIX_GF::xml_float(text);
    return std::isnan(value) ? 0.5f : std::clamp(value, 0.0f, 1.0f);
}

bool make_folder(const std::string& path)
{
    // The result of create_path is not used. Success is judged only by the kind check made
    // afterwards.
    KC_FILE_SYSTEM::create_path(path.c_str());
    return KC_FILE_SYSTEM::path_kind(path.c_str()) == 2;
}

}  // namespace

gPlayersStore::gPlayersStore()
{
    g_players_store = this;
    init();
}

gPlayersStore::~gPlayersStore()
{
    if (g_players_store == this)
        g_players_store = nullptr;
    // The store owns every gStoredPlayer it holds and deletes them here.
    clear_players();
}

void gPlayersStore::clear_players()
{
    // Entries are raw owning pointers: each is deleted before the map is emptied.
    for (auto& entry : players)
        delete entry.second;
    players.clear();
}

// An empty folder gives an empty path; save and load both refuse before reaching it.
std::string gPlayersStore::file_path() const { return folder.empty() ? std::string() : folder + "/Saves/players.xml"; }

bool gPlayersStore::init()
{
    // Cleared first so that any failure below leaves the store without a folder, and then save and
    // load refuse.
    folder.clear();
    const char* appdata = KC_FILE_SYSTEM::get_appdata_folder();
    if (appdata == nullptr || appdata[0] == '\0') {
        report = "no per-user folder: the store cannot save";
        return false;
    }
    const std::string base = std::string(appdata) + "/Olvane/Flumo";
    // Folders are made parent first; the || chain stops at the first failure and reports it.
    if (!make_folder(std::string(appdata) + "/Olvane") || !make_folder(base) || !make_folder(base + "/Saves") ||
        !make_folder(base + "/Statistics")) {
        report = "cannot make the store's folders under " + std::string(appdata);
        return false;
    }
    folder = base;
    // An existing file is not read here, which is left to load. A missing one is replaced at once
    // by a file holding one default player numbered 1; count is reset first so that it ends at 1.
    if (!file_exists(file_path())) {
        count = 0;
        add_player(1);
        save();
    }
    return true;
}

void gPlayersStore::add_player(int n)
{
    // Numbers outside 1 to 8 have no place in the file.
    if (n < 1 || n > STORED_PLAYERS_MAX)
        return;
    auto* made = new gStoredPlayer();
    made->name = L"Player";
    made->completion_bonuses = fGetConfig()->get_int("startingNumberOfCompletionBonus");
    made->destruction_bonuses = fGetConfig()->get_int("startingNumberOfDestructionBonus");
    made->sound_volume = 0.5f;
    made->music_volume = 0.5f;
    made->is_fullscreen = false;
    made->is_custom_cursor = true;
    // Every trophy number gets an entry, so save writes all of them as 0.
    for (int t = 1; t <= STORED_TROPHIES; ++t)
        made->trophies[t] = 0;
    auto found = players.find(n);
    if (found != players.end()) {
        // Replacing a player deletes the one it had.
        delete found->second;
        found->second = made;
    } else {
        players.emplace(n, made);
    }
    // The file lists players 1 to count: count reaches the highest number in
    // use, so a replaced player adds nothing and none is left out.
    if (n > count)
        count = n;
}

gStoredPlayer* gPlayersStore::player(int n) const
{
    auto found = players.find(n);
    return found == players.end() ? nullptr : found->second;
}

bool gPlayersStore::save()
{
    if (folder.empty()) {
        report = "no save folder";
        return false;
    }
    // The document is rebuilt from scratch on each save, so only what the map holds now is
    // written.
    document.reset();
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    pugi::xml_node root = document.append_child("players");
    root.append_attribute("numberOfPlayers") = int_to_string(count).c_str();
    root.append_attribute("currentPlayer") = int_to_string(g_current_player_number).c_str();
    // Players are written 1 to count; a number with no player leaves a gap instead of failing.
    for (int n = 1; n <= count; ++n) {
        const gStoredPlayer* p = player(n);
        if (p == nullptr)
            continue;
        pugi::xml_node node = root.append_child("player");
        node.append_attribute("id") = int_to_string(n).c_str();
        node.append_attribute("name") = pugi::as_utf8(p->name).c_str();
        node.append_attribute("money") = format_unsigned(p->money).c_str();
        node.append_attribute("score") = int_to_string(p->score).c_str();
        node.append_attribute("completionBonuses") = int_to_string(p->completion_bonuses).c_str();
        node.append_attribute("destructionBonuses") = int_to_string(p->destruction_bonuses).c_str();
        node.append_attribute("soundVolume") = format_double(p->sound_volume).c_str();
        node.append_attribute("musicVolume") = format_double(p->music_volume).c_str();
        node.append_attribute("isFullscreen") = p->is_fullscreen ? "true" : "false";
        node.append_attribute("isCustomCursor") = p->is_custom_cursor ? "true" : "false";
        pugi::xml_node trophies = node.append_child("trophies");
        // Every trophy number is written, and one missing from the map is written as 0.
        for (int t = 1; t <= STORED_TROPHIES; ++t) {
            auto found = p->trophies.find(t);
            const int value = found == p->trophies.end() ? 0 : found->second;
            trophies.append_attribute(("trophy" + int_to_string(t)).c_str()) = int_to_string(value).c_str();
        }
        // The goods element appears only for a player who has goods, and only the items
        // 1..STORED_GOODS present in the map are written.
        if (!p->goods.empty()) {
            pugi::xml_node goods = node.append_child("goods");
            for (int i = 1; i <= STORED_GOODS; ++i) {
                auto found = p->goods.find(i);
                if (found != p->goods.end())
                    goods.append_attribute(("item" + int_to_string(i)).c_str()) = int_to_string(found->second).c_str();
            }
        }
    }
    std::ostringstream text;
    document.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    std::string problem;
    if (!KIX_GF::write_file_atomically(file_path(), text.str(), problem)) {
        // On failure the writer's problem text becomes the report; on success the report is
        // cleared.
        report = problem;
        return false;
    }
    report.clear();
    return true;
}

bool gPlayersStore::load()
{
    // Everything is cleared first, so any failed read leaves a store with no players and a count
    // of 0.
    clear_players();
    document.reset();
    count = 0;
    if (folder.empty()) {
        report = "no save folder";
        return false;
    }
    const int read = KIX_GF::read_players_file(file_path(), document, report);
    if (read != KIX_GF::PLAYERS_READ_OK) {
        document.reset();
        // A missing file counts as success with no players; any other read failure returns false.
        return read == KIX_GF::PLAYERS_READ_MISSING;
    }
    pugi::xml_node root = document.child("players");
    if (!root)
        return true;
    // Clamped to 0..8: a count of 12 reads as 8, and -3 as 0.
    count = KIX_GF::xml_int(root.attribute("numberOfPlayers").value());
    if (count > STORED_PLAYERS_MAX)
        count = STORED_PLAYERS_MAX;
    if (count < 0)
        count = 0;
    // The current number is not checked: current() returns null when no player holds it.
    g_current_player_number = KIX_GF::xml_int(root.attribute("currentPlayer").value());
    // Players are read in file order up to the first number past the count;
    // a repeated number replaces the player read before. A number below 1 is
    // read under that number, but save writes only 1 to the count. Whatever
    // is not read, is replaced or will not be saved would be gone after the
    // next save: the file is copied first.
    int unread = 0;
    int replaced = 0;
    int unsaved = 0;
    for (pugi::xml_node node = root.child("player"); node; node = node.next_sibling("player")) {
        const int number = KIX_GF::xml_int(node.attribute("id").value());
        // With count 2 and ids 1, 3, 2 in that order, only player 1 is read: 3 stops the walk, and
        // both 3 and the 2 after it count as unread.
        if (number > count) {
            for (; node; node = node.next_sibling("player"))
                ++unread;
            break;
        }
        // Checked before read_player adds the number. A repeated number below 1 counts as
        // replaced, not as unsaved.
        if (players.count(number))
            ++replaced;
        else if (number < 1)
            ++unsaved;
        read_player(node, number);
    }
    if (unread > 0 || replaced > 0 || unsaved > 0)
        keep_copy(unread, replaced, unsaved);
    return true;
}

void gPlayersStore::keep_copy(int unread, int replaced, int unsaved)
{
    std::string what;
    if (unread > 0)
        what = std::to_string(unread) + " player(s) with a number past the count " + std::to_string(count) +
               " or after such a one were not read";
    if (replaced > 0)
        what += (what.empty() ? "" : "; ") + std::to_string(replaced) +
                " player(s) were replaced by a later player of the same number";
    if (unsaved > 0)
        what += (what.empty() ? "" : "; ") + std::to_string(unsaved) +
                " player(s) numbered below 1 were read but will not be saved";
    std::string problem;
    // An empty result means the copy failed, and the report then carries the copier's problem
    // instead of the copy's name.
    const std::string copy = KIX_GF::copy_file_aside(file_path(), KIX_GF::PLAYERS_FILE_ASIDE_SUFFIX, problem);
    report = file_path() + ": " + what +
             (copy.empty() ? ", and the file could not be copied (" + problem + ")"
                           : "; the file as it was is kept as " + copy);
}

void gPlayersStore::read_player(const pugi::xml_node& node, int number)
{
    auto* p = new gStoredPlayer();
    p->name = utf8_to_wide(node.attribute("name").value());
    // An empty or missing name falls back to the default name that add_player gives.
    if (p->name.empty())
        p->name = L"Player";
    p->money = xml_value_unsigned(node.attribute("money").value());
    p->score = KIX_GF::xml_int(node.attribute("score").value());
    p->completion_bonuses = KIX_GF::xml_int(node.attribute("completionBonuses").value());
    p->destruction_bonuses = KIX_GF::xml_int(node.attribute("destructionBonuses").value());
    p->sound_volume = stored_gain(node.attribute("soundVolume").value());
    p->music_volume = stored_gain(node.attribute("musicVolume").value());
    p->is_fullscreen = KIX_GF::xml_bool(node.attribute("isFullscreen").value());
    p->is_custom_cursor = KIX_GF::xml_bool(node.attribute("isCustomCursor").value());
    pugi::xml_node trophies = node.child("trophies");
    for (int t = 1; t <= STORED_TROPHIES; ++t)
        p->trophies[t] = KIX_GF::xml_int(trophies.attribute(("trophy" + int_to_string(t)).c_str()).value());
    // Only goods items present in the file are stored, so absent ones stay absent and save does
    // not write them.
    if (pugi::xml_node goods = node.child("goods")) {
        for (int i = 1; i <= STORED_GOODS; ++i)
            if (pugi::xml_attribute a = goods.attribute(("item" + int_to_string(i)).c_str()))
                p->goods[i] = KIX_GF::xml_int(a.value());
    }
    auto found = players.find(number);
    if (found != players.end()) {
        delete found->second;
        found->second = p;
    } else {
        players.emplace(number, p);
    }
}

gStoredPlayer* gPlayersStore::current() const { return player(g_current_player_number); }

void gPlayersStore::add_money(unsigned value)
{
    // A file may hold any number: the sum stops at the largest rather than
    // wrapping a rich player back to nothing.
    if (gStoredPlayer* p = current())
        p->money = value > UINT_MAX - p->money ? UINT_MAX : p->money + value;
}

void gPlayersStore::add_score(int value)
{
    if (gStoredPlayer* p = current()) {
        // Widened to long long so the sum cannot overflow before it is clamped to the int range.
        const long long sum = static_cast<long long>(p->score) + value;
        p->score = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    }
}

void gPlayersStore::set_trophy(int trophy, int value)
{
    if (gStoredPlayer* p = current())
        p->trophies[trophy] = value;
}

int gPlayersStore::get_trophy(int trophy) const
{
    const gStoredPlayer* p = current();
    if (p == nullptr)
        return 0;
    auto found = p->trophies.find(trophy);
    return found == p->trophies.end() ? 0 : found->second;
}

void gPlayersStore::write_stat_file(int pack, int level, int completion_uses, int destruction_uses, int press_uses,
                                    int seconds) const
{
    // Without a folder, or when the file cannot be opened, nothing is written and nothing reports
    // it. Unlike gPlayer_Flumo's report, this one takes the pack from the caller, names no player
    // or world, and overwrites Statistics/stat.txt.
    if (folder.empty())
        return;
    std::ofstream out(folder + "/Statistics/stat.txt", std::ios::trunc);
    if (!out)
        return;
    out << "\n\n"
        << "Pack: " << pack << "\n"
        << "Level: " << level << "\n"
        << "Number of use of completion bonus: " << completion_uses << "\n"
        << "Number of use of destruction bonus: " << destruction_uses << "\n"
        << "Number of use of press: " << press_uses << "\n"
        << "Time of level completion: " << seconds << " seconds\n";
}

}  // namespace game
