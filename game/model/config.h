// game::gConfig: the game's tuning values (animation times, speeds,
// probabilities, bonus limits, shop and trophy values), read by key from
// "Config/config.xml" in the protected pack "xml/Config".
//
// The document is taken from the engine's resource repository once at
// start-up and kept for the whole run. Each key's value is read and held to
// its range once, when the document is loaded, so a read by key (some come
// every frame) is one look-up in a table. A missing document, key or value
// reads 0; a time or speed the game waits on (see gConfig_Limit) is held to
// its range. A document that cannot be read at all is told apart (see
// problem): start-up stops on it rather than play with every value 0.
// Depends on the repository and pugixml; does not write the file.
#pragma once

#include <string>
#include <unordered_map>

namespace pugi {
class xml_document;
class xml_attribute;
}  // namespace pugi

namespace game {

// The resource name of the configuration document.
inline constexpr const char* CONFIG_RESOURCE = "xml/Config Config/config.xml";

class gConfig
{
public:
    gConfig() = default;
    ~gConfig();
    gConfig(const gConfig&) = delete;
    gConfig& operator=(const gConfig&) = delete;

    // Takes the document from the repository and keeps one use of it; a
    // document held from an earlier load is given back first. False when
    // the repository is missing or has no such document.
    bool load(const char* resource_name = CONFIG_RESOURCE);
    // Reads the document from a plain file, for the data tools that run
    // before any pack exists; the document is this object's own. False
    // (and nothing loaded) when the file does not parse.
    bool load_file(const std::string& path);
    bool loaded() const { return document != nullptr; }
    // Why the last load found no configuration ("is missing", "does not
    // parse as XML: ..."), said of the file; empty after a load that found
    // one, and before any load.
    const std::string& problem() const { return why; }

    float get_float(const std::string& key) const;
    int get_int(const std::string& key) const;
    float get_float_w(const std::wstring& key) const;
    int get_int_w(const std::wstring& key) const;
    std::string get_string(const std::string& key) const;
    std::wstring get_wstring_w(const std::wstring& key) const;
    bool get_bool_w(const std::wstring& key) const;

private:
    // One key's value as every getter answers it.
    struct Value
    {
        std::string text;
        float number = 0.0f;
        int whole = 0;
        bool flag = false;
    };

    // The value of the first element named key under the root `config`;
    // null when anything on the way is missing.
    const Value* value_of(const std::string& key) const;
    // Reads every element of the document into the table.
    void read_values();
    void release();

    std::unordered_map<std::string, Value> values;

    pugi::xml_document* document = nullptr;
    bool own_document = false;  // read by load_file, not the repository's
    std::string why;
};

// A time or speed the game waits on or divides by, and the range its value
// is held to when read: zero, a negative or an absurd value would freeze or
// break play. Seconds, or milliseconds where the key says "Delay" in them.
struct gConfig_Limit
{
    const char* key;
    float low, high;
};

// Every limited key, for the tests.
const gConfig_Limit* config_limits(int& count);

// The one configuration object of the game.
gConfig* fGetConfig();

}  // namespace game
