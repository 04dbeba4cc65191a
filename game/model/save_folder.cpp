// The per-user save folder and the checks on the names that make it.
#include "game/model/save_folder.h"

#include "engine/platform/file_system.h"
#include "game/model/game_globals.h"

#include <pugixml.hpp>

namespace game {

// Checks go from the cheapest to the most specific, and the first that fails gives the answer. Any
// part holding "..", such as "a..b", is refused, not only ".." itself.
const char* save_folder_part_problem(const std::wstring& part)
{
    if (part.empty())
        return "is empty";
    if (part == L".")
        return "names the folder itself";
    if (part.find(L"..") != std::wstring::npos)
        return "holds \"..\"";
    for (wchar_t c : part) {
        if (c == L'/' || c == L'\\')
            return "holds a path separator";
        // C0 controls, DEL and the C1 range 0x80 to 0x9F.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            return "holds a control character";
        // Lone surrogate halves and values past the last code point cannot be turned into UTF-8.
        if ((c >= 0xD800 && c <= 0xDFFF) || static_cast<unsigned long>(c) > 0x10FFFF)
            return "holds a character that is not Unicode";
    }
    return nullptr;
}

gSave_Folder save_folder_for(const char* data_folder, const std::wstring& company, const std::wstring& product,
                             bool make_it)
{
    gSave_Folder out;
    // Only an absolute path is taken. Because the first character is then '/', the path below is
    // never empty when its last character is read.
    if (!data_folder || data_folder[0] != '/') {
        out.problem = "no user data folder is known (neither XDG_DATA_HOME nor a home folder)";
        return out;
    }
    if (const char* why = save_folder_part_problem(company)) {
        out.problem = std::string("the company name of game.xml ") + why;
        return out;
    }
    if (const char* why = save_folder_part_problem(product)) {
        out.problem = std::string("the product name of game.xml ") + why;
        return out;
    }
    // UTF-8, as every path here: cutting each character to its low byte
    // could turn a letter into "/" or ".".
    std::string path = data_folder;
    if (path.back() != '/')
        path += '/';
    // Example: data folder "/d" with names "A" and "B" gives "/d/A/B/".
    path += pugi::as_utf8(company) + "/" + pugi::as_utf8(product) + "/";
    if (make_it) {
        KIX::KC_FILE_SYSTEM::create_path(path.c_str());
        // Success is judged by what exists afterwards, not by create_path, so a folder that was
        // already there also counts.
        if (KIX::KC_FILE_SYSTEM::path_kind(path.c_str()) != KIX::PATH_FOLDER) {
            out.problem = "the save folder " + path + " cannot be made";
            return out;
        }
    }
    out.path = path;
    return out;
}

gSave_Folder save_folder(bool make_it)
{
    return save_folder_for(KIX::KC_FILE_SYSTEM::get_appdata_folder(), game_info_company(), game_info_product(),
                           make_it);
}

// Never creates the folder: an existing folder is not checked for, only the names.
std::string save_folder_path() { return save_folder(false).path; }

}  // namespace game
