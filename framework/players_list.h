// gPlayers_List: every player profile of the game, the current one, and the
// file players.xml in a save folder that holds them all. A template over the
// game's profile class, which must offer a default constructor, get_name,
// load (XML element) and save_profile (XML element).
//
// Depends on pugixml, players_file.h (reading, atomic writing, keeping a
// damaged file aside) and the profile class. Knows nothing of where the save
// folder is (the caller gives it) nor of what a profile holds. Main thread
// only.
//
// Problems (a damaged file, a failed save, refused names) are reported: the
// call's result says so, last_report holds the text until the next load or
// save, and the text goes to standard error.
#pragma once

#include "engine/core/string_utils.h"
#include "framework/atomic_file.h"
#include "framework/player.h"
#include "framework/players_file.h"

#include <cstdio>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace KIX_GF {

template <class PROFILE>
class gPlayers_List
{
public:
    // A plain field: the start-up code and the players window assign it.
    PROFILE* current = nullptr;
    // In order of addition; the list owns them.
    std::vector<PROFILE*> profiles;

    gPlayers_List() = default;
    gPlayers_List(const gPlayers_List&) = delete;
    gPlayers_List& operator=(const gPlayers_List&) = delete;
    ~gPlayers_List()
    {
        for (PROFILE* profile : profiles)
            delete profile;
    }

    // False when the name is taken or is no acceptable player name; the
    // caller then keeps (and deletes) the profile. Names compare exactly.
    bool add(PROFILE* profile)
    {
        if (!profile || !gPlayer::is_acceptable_name(profile->get_name()) || find(profile->get_name()))
            return false;
        profiles.push_back(profile);
        return true;
    }

    bool remove(const std::wstring& name)
    {
        for (auto it = profiles.begin(); it != profiles.end(); ++it) {
            if ((*it)->get_name() != name)
                continue;
            PROFILE* gone = *it;
            if (gone == current)
                current = nullptr;
            profiles.erase(it);
            delete gone;
            return true;
        }
        return false;
    }

    PROFILE* find(const std::wstring& name) const
    {
        for (PROFILE* profile : profiles)
            if (profile->get_name() == name)
                return profile;
        return nullptr;
    }

    std::vector<std::wstring> names() const
    {
        std::vector<std::wstring> out;
        for (const PROFILE* profile : profiles)
            out.push_back(profile->get_name());
        return out;
    }

    // False when there is no players.xml, or it was damaged (kept aside, no
    // profile read). Profiles already registered stay; the first element of
    // a name wins.
    bool load(const std::string& folder)
    {
        report.clear();
        std::string path = players_file_path(folder);
        if (path.empty()) {
            tell("no save folder is known; no profiles were read");
            return false;
        }
        pugi::xml_document doc;
        std::string problem;
        int state = read_players_file(path, doc, problem);
        if (state == PLAYERS_READ_BROKEN_KEPT)
            save_blocked = true;  // saving would write over the only copy
        if (state != PLAYERS_READ_OK) {
            if (!problem.empty())
                tell(problem);
            return false;
        }
        pugi::xml_node root = doc.document_element();
        std::wstring current_name = KIX::utf8_to_wide(root.attribute("current").value());
        int refused = 0;
        for (pugi::xml_node element = root.first_child(); element; element = element.next_sibling()) {
            if (element.type() != pugi::node_element)
                continue;
            PROFILE* profile = new PROFILE();
            profile->load(element);
            bool bad_name = !gPlayer::is_acceptable_name(profile->get_name());
            if (!add(profile)) {
                refused += bad_name ? 1 : 0;
                delete profile;
            }
        }
        if (refused > 0)
            keep_copy_of_refused(path, refused);
        if (!current_name.empty())
            if (PROFILE* named = find(current_name))
                current = named;
        return true;
    }

    bool save(const std::string& folder)
    {
        report.clear();
        if (save_blocked) {
            tell("the damaged players file could not be kept aside, so it is not written over; "
                 "the players were not saved");
            return false;
        }
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child("Players");
        root.append_attribute("current") = current ? current->get_name_utf8().c_str() : "";
        for (PROFILE* profile : profiles)
            profile->save_profile(root.append_child("player"));
        std::string problem;
        if (!write_players_file(folder, doc, problem)) {
            tell(problem);
            return false;
        }
        return true;
    }

    // What went wrong in the last load or save; empty when nothing did.
    const std::string& last_report() const { return report; }
    // False once a damaged file could be neither read nor moved aside.
    bool can_save() const { return !save_blocked; }

private:
    std::string report;
    bool save_blocked = false;

    void tell(const std::string& text)
    {
        report = report.empty() ? text : report + "; " + text;
        std::fprintf(stderr, "players: %s\n", text.c_str());
    }

    // A profile whose name was refused would vanish with the next save; the
    // file as it was is kept beside it.
    void keep_copy_of_refused(const std::string& path, int refused)
    {
        std::string problem;
        std::string copy = copy_file_aside(path, PLAYERS_FILE_ASIDE_SUFFIX, problem);
        std::string count = std::to_string(refused);
        if (copy.empty()) {
            tell(count + " profile(s) with an unacceptable name were skipped, and the file could not be copied (" +
                 problem + ")");
            save_blocked = true;
        } else {
            tell(count + " profile(s) with an unacceptable name were skipped; the file as it was is kept as " + copy);
        }
    }
};

}  // namespace KIX_GF
