// Parsing sound recipes.
#include "tools/soundgen/recipe.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <utility>

namespace soundgen {

namespace {

using FIELDS = std::map<std::string, std::string>;

bool to_number(const std::string& text, double& out)
{
    // Needed because strtod accepts an empty string as 0 with end at the terminator.
    if (text.empty())
        return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole text must be used, so "3s" fails; isfinite also refuses "inf" and "nan".
    return end && *end == '\0' && std::isfinite(out);
}

bool read_fields(std::istringstream& words, FIELDS& fields, std::string& error)
{
    std::string word;
    while (words >> word) {
        size_t equals = word.find('=');
        // A word with no "=" or with an empty key such as "=5" is refused. A repeated key keeps
        // its last value, and "freq=" stores an empty value that to_number later refuses.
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
    // Each key found is erased once read, so whatever is left in fields afterwards is a key nobody
    // knows, which parse_recipe then reports.
    const NUMBER numbers[] = {
        {"at", &voice.at},       {"for", &voice.length},      {"freq", &voice.freq},         {"to", &voice.freq_to},
        {"gain", &voice.gain},   {"attack", &voice.attack},   {"release", &voice.release},   {"pan", &voice.pan},
        {"decay", &voice.decay}, {"lowpass", &voice.lowpass}, {"highpass", &voice.highpass}, {"h2", &voice.h2},
        {"h3", &voice.h3}};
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
        // The seed is read with strtoul and, unlike the other keys, is not checked.
        voice.seed = static_cast<unsigned>(std::strtoul(it->second.c_str(), nullptr, 10));
        fields.erase(it);
    }
    return true;
}

// How often a line's voices sound again, and how loosely.
struct REPEATS
{
    double count = 1.0;
    double every = 0.0;
    double jitter = 0.0;
    double spread = 0.0;
};

// Negative values are refused for all four keys; the count must be whole, and spread stays below 1
// so the pitch factor 1 ± spread in apply_repeats stays above zero.
bool read_repeats(FIELDS& fields, REPEATS& repeats, std::string& error)
{
    const std::pair<const char*, double*> numbers[] = {{"repeat", &repeats.count},
                                                       {"every", &repeats.every},
                                                       {"jitter", &repeats.jitter},
                                                       {"spread", &repeats.spread}};
    for (const auto& [key, target] : numbers) {
        auto it = fields.find(key);
        if (it == fields.end())
            continue;
        if (!to_number(it->second, *target) || *target < 0.0) {
            error = std::string("bad number for ") + key;
            return false;
        }
        fields.erase(it);
    }
    if (repeats.count < 1.0 || repeats.count > 10000.0 || repeats.count != std::floor(repeats.count)) {
        error = "repeat takes a whole number from 1 to 10000";
        return false;
    }
    if (repeats.spread >= 1.0) {
        error = "spread must stay below 1";
        return false;
    }
    return true;
}

// The line's voices, sounded count times every so often; each copy moved
// and detuned by its own draw of a fixed generator.
void apply_repeats(const REPEATS& repeats, std::vector<VOICE>& line)
{
    std::vector<VOICE> out;
    // The state is seeded from the first voice's seed, so the same recipe draws the same jitter
    // and spread on every run.
    unsigned state = line.empty() ? 1u : line.front().seed * 2654435761u + 12345u;
    auto draw = [&state] {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits of the state divided by 2^24.
        return static_cast<double>(state >> 8) / 16777216.0;  // [0, 1)
    };
    // Copy i starts i * every later: with repeat=3 and every=0.5, a voice at 0.1 sounds at 0.1,
    // 0.6 and 1.1, plus any jitter.
    int count = static_cast<int>(repeats.count);
    for (int i = 0; i < count; ++i)
        for (VOICE voice : line) {
            voice.at += i * repeats.every;
            if (repeats.jitter > 0.0)
                voice.at += draw() * repeats.jitter;
            if (repeats.spread > 0.0) {
                // draw() in [0, 1) maps to a factor in [1 - spread, 1 + spread); spread=0.1 gives
                // 0.9 to just under 1.1, and the glide target moves with it.
                double factor = 1.0 + repeats.spread * (2.0 * draw() - 1.0);
                voice.freq *= factor;
                voice.freq_to *= factor;
            }
            // Copy 0 keeps its seed; later copies shift theirs, so repeated noise does not sound
            // exactly the same.
            voice.seed += static_cast<unsigned>(i) * 7919u;
            out.push_back(voice);
        }
    line.swap(out);
}

// One melody token: notes joined by "+", then "*steps" for a longer note.
bool read_note(const std::string& token, std::vector<double>& freqs, double& steps)
{
    // "C4*3" splits into the notes "C4" and 3 steps; "-*2" is a two-step rest, which returns true
    // with no frequencies.
    std::string notes = token;
    steps = 1.0;
    if (size_t star = token.find('*'); star != std::string::npos) {
        notes = token.substr(0, star);
        if (!to_number(token.substr(star + 1), steps) || steps <= 0.0)
            return false;
    }
    freqs.clear();
    if (notes == "-")
        return true;
    std::istringstream list(notes);
    std::string note;
    // A chord such as "C4+E4+G4" gives three frequencies; an empty token or "*3" yields none and
    // is refused.
    while (std::getline(list, note, '+')) {
        double freq = note_frequency(note);
        if (freq <= 0.0)
            return false;
        freqs.push_back(freq);
    }
    return !freqs.empty();
}

bool parse_melody(FIELDS& fields, VOICE base, REPEATS& repeats, std::vector<VOICE>& voices, std::string& error)
{
    double step = 0.25;
    double hold = 1.0;
    // A missing notes key reads as an empty list, so the melody gives no voices.
    std::string notes = fields["notes"];
    fields.erase("notes");
    for (auto [key, target] : {std::pair<const char*, double*>{"step", &step}, {"hold", &hold}}) {
        auto it = fields.find(key);
        if (it == fields.end())
            continue;
        if (!to_number(it->second, *target) || *target <= 0.0) {
            error = std::string("bad ") + key;
            return false;
        }
        fields.erase(it);
    }
    // Read after step and hold are erased; base is a copy, so its at= becomes the melody's start.
    if (!read_voice(fields, base, error))
        return false;
    std::istringstream list(notes);
    std::string token;
    double at = base.at;
    std::vector<double> freqs;
    while (std::getline(list, token, ',')) {
        double steps = 1.0;
        if (!read_note(token, freqs, steps)) {
            error = "unknown note '" + token + "'";
            return false;
        }
        // Every note of a chord starts at the same time; for= and to= are replaced per note. With
        // step=0.25 and hold=0.5, "C4*2,E4" gives C4 at 0 for 0.25 and E4 at 0.5 for 0.125.
        for (double freq : freqs) {
            VOICE voice = base;
            voice.at = at;
            voice.length = step * steps * hold;
            voice.freq = freq;
            voice.freq_to = 0.0;
            voices.push_back(voice);
        }
        at += step * steps;
    }
    // An every of 0, given or not, becomes the melody's whole length, 0.75 in the example above,
    // so repeats play it back to back. This needs read_repeats to have run first.
    if (repeats.every == 0.0)
        repeats.every = at - base.at;  // the melody follows itself
    return true;
}

}  // namespace

double note_frequency(const std::string& name)
{
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    // A letter, an optional "#" or "b", then exactly one octave digit; "H4", "C" and "C10" give 0.
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return 0.0;
    int semitone = steps[name[0] - 'A'];
    size_t pos = 1;
    if (name[pos] == '#' || name[pos] == 'b')
        semitone += name[pos++] == '#' ? 1 : -1;
    if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '9')
        return 0.0;
    // MIDI numbering puts A4 at 69: A4 is (4 + 1) * 12 + 9 = 69, giving 440 Hz; Bb3 is 4 * 12 + 10
    // = 58, giving about 233 Hz; Cb4 is 59, the same as B3.
    int midi = (name[pos] - '0' + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

bool parse_recipe(const std::string& text, RECIPE& out, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Built in a local, so out is left as it was when any line fails.
    RECIPE recipe;
    while (std::getline(lines, line)) {
        ++number;
        // A comment starts with "#" at the start of a line or after a blank;
        // inside a word it is a sharp (F#4).
        for (size_t at = line.find('#'); at != std::string::npos; at = line.find('#', at + 1))
            if (at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t') {
                line.erase(at);
                break;
            }
        std::istringstream words(line);
        std::string keyword;
        if (!(words >> keyword))
            continue;
        std::string problem;
        double value = 0.0;
        std::string rest;
        // Repeats are read before the voice because parse_melody may set repeats.every.
        if (keyword == "tone" || keyword == "melody") {
            FIELDS fields;
            VOICE voice;
            REPEATS repeats;
            std::vector<VOICE> line;
            bool ok = read_fields(words, fields, problem) && read_repeats(fields, repeats, problem);
            if (ok && keyword == "tone") {
                ok = read_voice(fields, voice, problem);
                line.push_back(voice);
            } else if (ok) {
                ok = parse_melody(fields, voice, repeats, line, problem);
            }
            // Only the first leftover key is named, in the map's alphabetical order.
            if (ok && !fields.empty())
                problem = "unknown key '" + fields.begin()->first + "'";
            else if (ok) {
                apply_repeats(repeats, line);
                recipe.voices.insert(recipe.voices.end(), line.begin(), line.end());
            }
        } else if (keyword == "echo") {
            double delay = 0.0;
            double feedback = 0.0;
            std::string second;
            if (words >> rest >> second && to_number(rest, delay) && to_number(second, feedback) && delay > 0.0 &&
                delay <= 10.0 && feedback >= 0.0 && feedback < 1.0) {
                recipe.echo_delay = delay;
                recipe.echo_feedback = feedback;
            } else {
                problem = "echo takes a delay (0 to 10 s) and a feedback below 1";
            }
        } else if (keyword == "loop") {
            // A missing word leaves rest empty, which is refused below.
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
            else if (keyword == "peak" && value >= 0.0 && value <= 1.0)
                recipe.peak = value;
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
