// The packs, the configuration, the sounds and the fonts: what the start-up
// registered and loaded holds every name the sources ask for.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/SERVICE/repository.h"
#include "engine/SERVICE/repository_pack.h"
#include "framework/font_manager.h"
#include "framework/sound_manager.h"
#include "game/app/startup_files.h"
#include "game/model/config.h"
#include "resource_checks.h"
#include "source_scan.h"
#include "tests/game/model/config_keys.h"

namespace rescheck {

void check_packs()
{
    KIX::KC_REPOSITORY* repo = KIX::g_repository;
    ASSERT_NE(repo, nullptr);
    // The packs the start-up adds itself, the protected ones with the password.
    for (const char* pack : {"xml", "xml/Levels", "xml/Config"})
        EXPECT_NE(repo->find_pack(pack), nullptr) << "pack \"" << pack << "\"";
    const std::vector<std::string>& listed = game::resource_list_names();
    EXPECT_FALSE(listed.empty());
    for (const std::string& pack : listed)
        EXPECT_NE(repo->find_pack(pack.c_str()), nullptr) << "listed pack " << pack;
    // Every pack a resource name of the code starts with is registered.
    for (const std::string& name : literals_matching(R"([\w/]+ [\w./]+\.(png|xml|ogg))")) {
        const std::string pack = name.substr(0, name.find(' '));
        EXPECT_NE(repo->find_pack(pack.c_str()), nullptr) << name;
        EXPECT_NE(repo->find(name.c_str()), nullptr) << "the code names " << name;
    }
}

namespace {

// Every resource name ("pack file.png", or a bare "file.png") an attribute
// or text of the document holds is in the data.
void expect_named_resources(pugi::xml_node node, const std::string& where)
{
    static const std::regex resource(R"(([\w/]+ [\w./-]+\.(png|xml|ogg))|([\w-]+\.(png|ogg)))");
    KIX::KC_REPOSITORY* repo = KIX::g_repository;
    for (pugi::xml_attribute a : node.attributes()) {
        if (std::regex_match(a.value(), resource)) {
            EXPECT_NE(repo->find(a.value()), nullptr) << where << ": " << a.name() << "=\"" << a.value() << "\"";
        }
    }
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata && std::regex_match(child.value(), resource)) {
            EXPECT_NE(repo->find(child.value()), nullptr) << where << ": " << child.value();
        }
        if (child.type() == pugi::node_element)
            expect_named_resources(child, where);
    }
}

}  // namespace

void check_named_resources()
{
    KIX::KC_REPOSITORY* repo = KIX::g_repository;
    std::set<std::string> packs = {"xml", "xml/Windows", "xml/Game"};
    for (const std::string& pack : game::resource_list_names())
        if (pack.rfind("xml", 0) == 0)
            packs.insert(pack);
    int documents = 0;
    for (const std::string& name : packs) {
        KIX::KS_PACK* pack = repo->find_pack(name.c_str());
        ASSERT_NE(pack, nullptr) << name;
        std::vector<std::string> entries;
        for (const auto& entry : pack->entries)
            if (entry.first.size() > 4 && entry.first.substr(entry.first.size() - 4) == ".xml")
                entries.push_back(name + " " + entry.first);
        for (const std::string& entry : entries) {
            pugi::xml_document* document = repo->get_xml(entry.c_str());
            EXPECT_NE(document, nullptr) << entry << " does not read";
            if (!document)
                continue;
            ++documents;
            expect_named_resources(*document, entry);
            repo->release_xml(document);
        }
    }
    EXPECT_GT(documents, 30);
}

void check_config()
{
    game::gConfig* config = game::fGetConfig();
    ASSERT_TRUE(config->loaded()) << game::CONFIG_RESOURCE;
    const auto is_number = [](const std::string& text) {
        return !text.empty() && (text[0] == '-' || (text[0] >= '0' && text[0] <= '9'));
    };
    // The keys the code spells out whole, and the fronts of the numbered
    // families it builds at run time.
    const std::vector<gCalled_Name> called =
        literal_arguments({"get_float", "get_int", "get_string", "get_float_w", "get_int_w", "get_wstring_w",
                           "get_bool_w", "config_int", "config_float"});
    ASSERT_FALSE(called.empty());
    const std::vector<std::string> families = every_config_key();
    for (const gCalled_Name& key : called) {
        if (!key.front) {
            EXPECT_TRUE(is_number(config->get_string(key.name))) << key.name << " read in " << key.where;
            continue;
        }
        bool listed = false;
        for (const std::string& member : families)
            listed = listed || member.rfind(key.name, 0) == 0;
        EXPECT_TRUE(listed) << "the family " << key.name << "... read in " << key.where
                            << " has no member in the key list of tests/game/model/config_keys.h";
    }
    for (const std::string& key : families)
        EXPECT_TRUE(is_number(config->get_string(key))) << key;
}

namespace {

// Literals the code uses as XML element and attribute names (a profile's
// "sound_volume", a description's "font_extra_text"), never as resources.
std::set<std::string> xml_names()
{
    std::set<std::string> names;
    for (const gCalled_Name& name : literal_arguments({"attribute", "append_attribute", "child", "append_child"}))
        names.insert(name.name);
    return names;
}

}  // namespace

void check_sounds_and_fonts()
{
    KIX::KC_REPOSITORY* repo = KIX::g_repository;
    KIX_GF::gSoundManager* sounds = KIX_GF::fGetSounds();
    const std::set<std::string> not_resources = xml_names();
    // The sound names the code builds from a front and a number: the music
    // of worlds 1 to 3.
    const std::map<std::string, std::vector<std::string>> families = {
        {"music_track", {"music_track1", "music_track2", "music_track3"}},
    };
    const std::set<std::string> played = literals_matching(R"((sound|music)_[a-z0-9_]+)");
    EXPECT_GE(played.size(), 10u);
    for (const std::string& name : played) {
        if (not_resources.count(name))
            continue;
        if (auto family = families.find(name); family != families.end()) {
            for (const std::string& member : family->second)
                EXPECT_TRUE(sounds->has_sound(member)) << "sound " << member;
            continue;
        }
        EXPECT_TRUE(sounds->has_sound(name)) << "sound " << name;
    }
    // Every sound of the library reads from the data.
    pugi::xml_document* list = repo->get_xml(sounds->file_name().c_str());
    ASSERT_NE(list, nullptr) << sounds->file_name();
    for (pugi::xml_node sound : list->document_element().children("sound"))
        EXPECT_NE(repo->find(sound.attribute("path").value()), nullptr) << sound.attribute("name").value();
    repo->release_xml(list);

    KIX_GF::gFontManager* fonts = KIX_GF::fGetFonts();
    EXPECT_GT(fonts->size() + fonts->waiting(), 0u) << "fonts built or declared for first use";
    const std::set<std::string> used = literals_matching(R"((font|fnt)[0-9]*_[a-z0-9_]+)");
    EXPECT_FALSE(used.empty());
    for (const std::string& name : used) {
        if (!not_resources.count(name)) {
            EXPECT_NE(fonts->find(name), nullptr) << "font " << name;
        }
    }
}

}  // namespace rescheck
