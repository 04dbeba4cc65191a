// Reading and writing players.xml.
#include "framework/players_file.h"

#include "engine/platform/file_system.h"
#include "engine/platform/file_system_paths.h"
#include "framework/atomic_file.h"

#include <sstream>

namespace KIX_GF {

std::string players_file_path(const std::string& folder)
{
    if (folder.empty())
        return "";
    std::string path = KIX::path_normalised(folder.c_str());
    // The separator is added only when the normalised folder lacks one, so the file name never
    // runs into the folder's last name.
    if (path.back() != '/')
        path += '/';
    return path + PLAYERS_FILE_NAME;
}

int read_players_file(const std::string& path, pugi::xml_document& doc, std::string& report)
{
    // Emptied first, so that on every result but PLAYERS_READ_OK the caller finds doc empty,
    // whatever it held before.
    doc.reset();
    int kind = KIX::KC_FILE_SYSTEM::path_kind(path.c_str());
    // A save killed before its rename leaves its temporary file; the file
    // itself is still the last whole one, so the leftover only goes.
    remove_stale_temporaries(path);
    if (kind == KIX::PATH_NONE)
        return PLAYERS_READ_MISSING;
    if (kind == KIX::PATH_FOLDER) {
        report = path + " is a folder, not a file; no profiles were read";
        // A folder cannot be moved aside like a damaged file; this result makes gPlayers_List
        // refuse to save over it.
        return PLAYERS_READ_BROKEN_KEPT;
    }
    pugi::xml_parse_result parsed = doc.load_file(path.c_str(), pugi::parse_default, pugi::encoding_auto);
    // A parse that succeeds but yields no root element (a file with only a declaration or a
    // comment) counts as damaged too.
    if (parsed && doc.document_element())
        return PLAYERS_READ_OK;
    // Half a file would give half the players: start with none and keep the
    // file for whoever can mend it.
    doc.reset();
    std::string reason = parsed ? "it has no root element" : parsed.description();
    std::string problem;
    // An empty result means the rename failed, and problem then says why.
    std::string aside = move_file_aside(path, PLAYERS_FILE_ASIDE_SUFFIX, problem);
    if (aside.empty()) {
        report =
            path + " is damaged (" + reason + ") and could not be kept aside (" + problem + "); no profiles were read";
        return PLAYERS_READ_BROKEN_KEPT;
    }
    report = path + " is damaged (" + reason + "); it was kept as " + aside + " and no profiles were read";
    return PLAYERS_READ_SET_ASIDE;
}

bool write_players_file(const std::string& folder, const pugi::xml_document& doc, std::string& report)
{
    std::string path = players_file_path(folder);
    if (path.empty()) {
        report = "no save folder is known; the players cannot be saved";
        return false;
    }
    // Cutting the file name off the composed path gives the normalised folder with its trailing
    // separator.
    std::string folder_path = path.substr(0, path.size() - std::string(PLAYERS_FILE_NAME).size());
    if (KIX::KC_FILE_SYSTEM::path_kind(folder_path.c_str()) == KIX::PATH_NONE)
        KIX::KC_FILE_SYSTEM::create_path(folder_path.c_str());
    // Checked again after the create, so a failed create, or a path that is a plain file, ends
    // here.
    if (KIX::KC_FILE_SYSTEM::path_kind(folder_path.c_str()) != KIX::PATH_FOLDER) {
        report = "the save folder " + folder_path + " cannot be made; the players were not saved";
        return false;
    }
    std::ostringstream text;
    // Written to memory first, so the whole text reaches write_file_atomically in one piece.
    doc.save(text, "\t", pugi::format_default | pugi::format_write_bom, pugi::encoding_utf8);
    std::string problem;
    if (!write_file_atomically(path, text.str(), problem)) {
        report = problem + "; the players were not saved and the old file is unchanged";
        return false;
    }
    return true;
}

}  // namespace KIX_GF
