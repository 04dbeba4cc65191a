// Parsing sound recipes.
#include "tools/soundgen/recipe.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace soundgen {

namespace {

using FIELDS = std::map<std::string, std::string>;

bool to_number(const std::string& text, double& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

bool read_fields(std::istringstream& words, FIELDS& fields, std::string& error)
{
    std::string word;
    while (words >> word) {
        size_t equals = word.find('=');
        if (equals == std::string::npos || equals == 0) {
            error = "expected key=value, got '" + word + "'";
            return false;
        }
        fields[word.substr(0, equals)] = word.substr(equals + 1);
    }
    return true;
}

bool parse_wave(const std::string& name, WAVE& wave)
{
    static const std::map<std::string, WAVE> names = {{"sine", WAVE_SINE},
                                                      {"square", WAVE_SQUARE},
                                                      {"triangle", WAVE_TRIANGLE},
                                                      {"saw", WAVE_SAW},
                                                      {"noise", WAVE_NOISE}};
    auto it = names.find(name);
    if (it == names.end())
        return false;
    wave = it->second;
    return true;
}

// Fills the voice settings shared by tones and melodies; notes and timing
// are the caller's.
bool read_voice(FIELDS& fields, VOICE& voice, std::string& error)
{
    struct NUMBER
    {
        const char* key;
        double* target;
    };
    const NUMBER numbers[] = {{"at", &voice.at},           {"for", &voice.length}, {"freq", &voice.freq},
                              {"to", &voice.freq_to},      {"gain", &voice.gain},  {"attack", &voice.attack},
                              {"release", &voice.release}, {"pan", &voice.pan}};
    for (const NUMBER& number : numbers) {
        auto it = fields.find(number.key);
        if (it == fields.end())
            continue;
        if (!to_number(it->second, *number.target)) {
            error = std::string("bad number for ") + number.key;
            return false;
        }
        fields.erase(it);
    }
    if (auto it = fields.find("wave"); it != fields.end()) {
        if (!parse_wave(it->second, voice.wave)) {
            error = "unknown wave '" + it->second + "'";
            return false;
        }
        fields.erase(it);
    }
    if (auto it = fields.find("seed"); it != fields.end()) {
        voice.seed = static_cast<unsigned>(std::strtoul(it->second.c_str(), nullptr, 10));
        fields.erase(it);
    }
    return true;
}

bool parse_melody(FIELDS& fields, VOICE base, std::vector<VOICE>& voices, std::string& error)
{
    double step = 0.25;
    std::string notes = fields["notes"];
    fields.erase("notes");
    if (auto it = fields.find("step"); it != fields.end()) {
        if (!to_number(it->second, step) || step <= 0.0) {
            error = "bad step";
            return false;
        }
        fields.erase(it);
    }
    if (!read_voice(fields, base, error))
        return false;
    std::istringstream list(notes);
    std::string note;
    double at = base.at;
    while (std::getline(list, note, ',')) {
        if (note != "-") {
            VOICE voice = base;
            voice.at = at;
            voice.length = step;
            voice.freq = note_frequency(note);
            voice.freq_to = 0.0;
            if (voice.freq <= 0.0) {
                error = "unknown note '" + note + "'";
                return false;
            }
            voices.push_back(voice);
        }
        at += step;
    }
    return true;
}

}  // namespace

double note_frequency(const std::string& name)
{
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return 0.0;
    int semitone = steps[name[0] - 'A'];
    size_t pos = 1;
    if (name[pos] == '#' || name[pos] == 'b')
        semitone += name[pos++] == '#' ? 1 : -1;
    if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '9')
        return 0.0;
    int midi = (name[pos] - '0' + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

bool parse_recipe(const std::string& text, RECIPE& out, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    RECIPE recipe;
    while (std::getline(lines, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword))
            continue;
        std::string problem;
        double value = 0.0;
        std::string rest;
        if (keyword == "tone" || keyword == "melody") {
            FIELDS fields;
            VOICE voice;
            bool ok = read_fields(words, fields, problem);
            if (ok && keyword == "tone") {
                ok = read_voice(fields, voice, problem);
                if (ok)
                    recipe.voices.push_back(voice);
            } else if (ok) {
                ok = parse_melody(fields, voice, recipe.voices, problem);
            }
            if (ok && !fields.empty())
                problem = "unknown key '" + fields.begin()->first + "'";
        } else if (keyword == "loop") {
            words >> rest;
            if (rest != "yes" && rest != "no")
                problem = "loop takes yes or no";
            recipe.loop = rest == "yes";
        } else if (words >> rest && to_number(rest, value)) {
            if (keyword == "rate" && value >= 8000 && value <= 192000)
                recipe.rate = static_cast<int>(value);
            else if (keyword == "channels" && (value == 1 || value == 2))
                recipe.channels = static_cast<int>(value);
            else if (keyword == "length" && value > 0 && value <= 600)
                recipe.length = value;
            else if (keyword == "quality" && value >= -0.1 && value <= 1.0)
                recipe.quality = static_cast<float>(value);
            else
                problem = "bad or unknown setting '" + keyword + "'";
        } else {
            problem = "unknown line '" + keyword + "'";
        }
        if (!problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    out = recipe;
    return true;
}

}  // namespace soundgen
