// gPlayer: the part of a player profile that any game on the framework needs:
// the player's name and settings (sound and music volume in percent, the
// game's own cursor, full screen). Reads and writes them as attributes of an
// XML element, and in a raw byte form on a stream that games may use.
//
// Depends on pugixml and the engine's UTF-8 helpers. Knows nothing of a
// game's progress (the game derives its full profile from this class) nor of
// the file that holds the profiles (gPlayers_List keeps that).
#pragma once

#include <iosfwd>
#include <string>

#include <pugixml.hpp>

namespace KIX_GF {

class gPlayer
{
public:
    // Most characters a player name may have: it is shown in one line of a
    // list and in the title strip.
    static constexpr int NAME_MAX_LENGTH = 32;

    gPlayer() = default;
    explicit gPlayer(const std::wstring& name_) : name(name_) {}
    gPlayer(const gPlayer& other) = default;
    // Every field read by this class's own load, not a derived one's.
    explicit gPlayer(const pugi::xml_node& element) { gPlayer::load(element); }
    gPlayer& operator=(const gPlayer& other) = default;
    // Virtual although the game always deletes through its own class: a
    // profile deleted through this base must not leak the derived part.
    virtual ~gPlayer() = default;

    // A missing attribute reads as 0 or false, not as the construction
    // default. Volumes are held to 0 to 100; NaN reads as 50.
    virtual void load(const pugi::xml_node& element);
    // Appends the five attributes; give it a fresh element.
    virtual void save(pugi::xml_node element) const;
    // Two hooks for derived profiles; nothing in the framework calls them.
    virtual void reserved_hook1() = 0;
    virtual void reserved_hook2() = 0;

    float get_sound_volume() const { return sound_volume; }
    void set_sound_volume(float percent) { sound_volume = percent; }
    float get_music_volume() const { return music_volume; }
    void set_music_volume(float percent) { music_volume = percent; }
    bool get_game_cursor() const { return game_cursor; }
    void set_game_cursor(bool on) { game_cursor = on; }
    std::wstring get_name() const { return name; }
    // Only the registry renames: a profile read under a name an earlier one
    // holds.
    void set_name(const std::wstring& name_) { name = name_; }
    std::string get_name_utf8() const;

    // Why a name cannot be a player's name (empty, too long, a control
    // character or a code point UTF-8 cannot carry), or null when it can.
    static const char* name_problem(const std::wstring& name);
    static bool is_acceptable_name(const std::wstring& name) { return name_problem(name) == nullptr; }

    // The start-up code and the options window read and write it directly.
    bool full_screen = true;

private:
    float sound_volume = 50.0f;
    float music_volume = 50.0f;
    bool game_cursor = true;
    std::wstring name;

    friend bool player_read_raw(gPlayer& player, std::istream& in);
};

// The raw form: the name in UTF-8 and a line end, then both volumes as the 4
// bytes of their float and both flags as one byte each.
void player_write_raw(const gPlayer& player, std::ostream& out);
// Only from a stream in a good state; false, and the profile unchanged, when
// the stream ends early or the name is not acceptable.
bool player_read_raw(gPlayer& player, std::istream& in);

// XML value forms shared by the profile readers and writers: "true"/"false"
// written; true read when the text begins with 1, t, T, y or Y.
const char* xml_bool_text(bool value);
// The value as printf "%g" writes it (50 -> "50", 12.5 -> "12.5").
std::string xml_float_text(float value);

}  // namespace KIX_GF
