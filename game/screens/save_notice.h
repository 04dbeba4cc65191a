// The notice that the game cannot keep the player's progress: when game.xml
// names a save folder the rules refuse (or no user data folder is known),
// the game still runs, and the player is told so once at the start, with
// the reason, in the window "Save_Notice" (an SG_WINDOW_CONFIRM_EX whose
// text has a "%s" where the reason goes, and one OK button).
//
// Depends on the window manager and SG_WINDOW_CONFIRM_EX. Knows nothing of
// where the reason comes from: the caller gives it.
#pragma once

#include <string>

namespace KIX_GF {
class gWindowManager;
}

namespace game {

inline constexpr const char* SAVE_NOTICE_WINDOW = "Save_Notice";
// The most characters of the reason on one line of the notice.
inline constexpr size_t SAVE_NOTICE_LINE = 40;

// The text broken into lines of at most `width` characters at blanks (a
// word longer than a line is cut).
std::wstring wrap_notice_text(const std::wstring& text, size_t width);

// Opens the notice with the reason when there is one; true when it opened.
bool open_save_notice(KIX_GF::gWindowManager& windows, const std::string& problem);

}  // namespace game
