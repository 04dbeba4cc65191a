// The framework's player profile: XML attributes, the raw stream form and
// the rule for acceptable names.
#include "framework/player.h"

#include "engine/core/string_utils.h"
#include "framework/xml_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>

namespace KIX_GF {

namespace {

// A volume in percent as a file gives it: held to 0 to 100, so that nothing
// that turns it into a slider position or a gain meets a value out of range;
// NaN gives the default half volume.
float held_volume(float value) { return std::isnan(value) ? 50.0f : std::clamp(value, 0.0f, 100.0f); }

float volume_percent(const pugi::xml_attribute& attribute) { return held_volume(xml_float(attribute)); }

}  // namespace

std::string gPlayer::get_name_utf8() const { return pugi::as_utf8(name); }

const char* gPlayer::name_problem(const std::wstring& name)
{
    if (name.empty())
        return "the name is empty";
    if (name.size() > static_cast<size_t>(NAME_MAX_LENGTH))
        return "the name is too long";
    for (wchar_t c : name) {
        // C0 and C1 controls and DEL would break the list, the report and the
        // XML file (which cannot hold most of them at all).
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            return "the name holds a control character";
        if (c == 0x2028 || c == 0x2029)
            return "the name holds a line separator";
        if ((c >= 0xD800 && c <= 0xDFFF) || static_cast<unsigned long>(c) > 0x10FFFF)
            return "the name holds a character that is not Unicode";
    }
    return nullptr;
}

void gPlayer::load(const pugi::xml_node& element)
{
    name = KIX::utf8_to_wide(element.attribute("name").value());
    sound_volume = volume_percent(element.attribute("sound_volume"));
    music_volume = volume_percent(element.attribute("music_volume"));
    game_cursor = xml_bool(element.attribute("game_cursor"));
    full_screen = xml_bool(element.attribute("full_screen"));
}

void gPlayer::save(pugi::xml_node element) const
{
    element.append_attribute("name") = get_name_utf8().c_str();
    element.append_attribute("sound_volume") = xml_float_text(sound_volume).c_str();
    element.append_attribute("music_volume") = xml_float_text(music_volume).c_str();
    element.append_attribute("game_cursor") = xml_bool_text(game_cursor);
    element.append_attribute("full_screen") = xml_bool_text(full_screen);
}

void player_write_raw(const gPlayer& player, std::ostream& out)
{
    out << player.get_name_utf8() << '\n';
    out.flush();
    float volumes[2] = {player.get_sound_volume(), player.get_music_volume()};
    out.write(reinterpret_cast<const char*>(volumes), sizeof volumes);
    char flags[2] = {static_cast<char>(player.get_game_cursor()), static_cast<char>(player.full_screen)};
    out.write(flags, sizeof flags);
}

bool player_read_raw(gPlayer& player, std::istream& in)
{
    if (!in.good())
        return false;
    std::string line;
    if (!std::getline(in, line))
        return false;
    float volumes[2] = {0.0f, 0.0f};
    char flags[2] = {0, 0};
    if (!in.read(reinterpret_cast<char*>(volumes), sizeof volumes) || !in.read(flags, sizeof flags))
        return false;
    std::wstring name = KIX::utf8_to_wide(line.c_str());
    if (!gPlayer::is_acceptable_name(name)) {
        in.setstate(std::ios::failbit);
        return false;
    }
    player.name = name;
    // The raw form holds the floats as they lay in memory: a damaged file
    // gives any bit pattern, held to a volume like the XML form's.
    player.sound_volume = held_volume(volumes[0]);
    player.music_volume = held_volume(volumes[1]);
    player.game_cursor = flags[0] != 0;
    player.full_screen = flags[1] != 0;
    return true;
}

const char* xml_bool_text(bool value) { return value ? "true" : "false"; }

std::string xml_float_text(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace KIX_GF
