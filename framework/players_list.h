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

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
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

    // Every profile gone, none current, and the last load's verdict on the
    // file forgotten: the state before any load, for a fresh start.
    void clear()
    {
        for (PROFILE* profile : profiles)
            delete profile;
        profiles.clear();
        current = nullptr;
        save_blocked = false;
        report.clear();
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
    // profile read). Profiles already registered stay. A profile whose name
    // an earlier one holds (the file was edited, or two names read the same)
    // keeps its progress under a free name, "Name (2)" and so on, and the
    // file as it was is kept beside it: a save must not lose it.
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
        std::vector<std::wstring> renamed;  // "old" -> "new" pairs, in order
        std::set<std::wstring> taken;
        std::map<std::wstring, int> next_number;  // per name, so many copies stay fast
        for (const PROFILE* profile : profiles)
            taken.insert(profile->get_name());
        for (pugi::xml_node element = root.first_child(); element; element = element.next_sibling()) {
            if (element.type() != pugi::node_element)
                continue;
            PROFILE* profile = new PROFILE();
            profile->load(element);
            const std::wstring name = profile->get_name();
            if (!gPlayer::is_acceptable_name(name)) {
                ++refused;
                delete profile;
                continue;
            }
            if (taken.count(name)) {
                profile->set_name(free_name(name, taken, next_number[name]));
                renamed.push_back(name);
                renamed.push_back(profile->get_name());
            }
            taken.insert(profile->get_name());
            profiles.push_back(profile);
        }
        if (refused > 0 || !renamed.empty())
            keep_copy_of_changed(path, refused, renamed);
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

    // The first of " (2)", " (3)", ... that no profile holds, the name cut
    // so that the whole stays within the longest name allowed.
    static std::wstring free_name(const std::wstring& name, const std::set<std::wstring>& taken, int& next)
    {
        for (int n = std::max(next, 2);; ++n) {
            const std::wstring suffix = L" (" + std::to_wstring(n) + L")";
            const size_t room = static_cast<size_t>(gPlayer::NAME_MAX_LENGTH) - suffix.size();
            std::wstring candidate = name.substr(0, room) + suffix;
            if (!taken.count(candidate)) {
                next = n + 1;
                return candidate;
            }
        }
    }

    // A profile whose name was refused would vanish with the next save, and
    // a renamed one would be written under its new name: the file as it was
    // is kept beside it.
    void keep_copy_of_changed(const std::string& path, int refused, const std::vector<std::wstring>& renamed)
    {
        std::string what;
        if (refused > 0)
            what = std::to_string(refused) + " profile(s) with an unacceptable name were skipped";
        if (!renamed.empty()) {
            what += what.empty() ? "" : "; ";
            what += std::to_string(renamed.size() / 2) + " profile(s) had the name of an earlier one and were renamed";
            for (size_t i = 0; i + 1 < renamed.size() && i < 2 * RENAMES_LISTED; i += 2)
                what += std::string(i == 0 ? " (" : ", ") + "\"" + pugi::as_utf8(renamed[i]) + "\" is now \"" +
                        pugi::as_utf8(renamed[i + 1]) + "\"";
            what += renamed.size() > 2 * RENAMES_LISTED ? ", ...)" : ")";
        }
        std::string problem;
        std::string copy = copy_file_aside(path, PLAYERS_FILE_ASIDE_SUFFIX, problem);
        if (copy.empty()) {
            tell(what + ", and the file could not be copied (" + problem + ")");
            // Only a skipped profile is lost by writing over the file.
            if (refused > 0)
                save_blocked = true;
        } else {
            tell(what + "; the file as it was is kept as " + copy);
        }
    }

    static constexpr size_t RENAMES_LISTED = 4;
};

}  // namespace KIX_GF
