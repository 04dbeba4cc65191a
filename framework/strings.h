// fGetStrings: the game's one string table (every text the player sees is a
// key into "xml strings.xml"), made empty on first use and kept to the end
// of the process. Framework and game code reach it the same way.
// Depends on KC_STRING_TABLE. Loads nothing: the game's loading job fills it.
#pragma once

namespace KIX {
class KC_STRING_TABLE;
}

namespace KIX_GF {

KIX::KC_STRING_TABLE* fGetStrings();

// Reads a string table document from the repository into fGetStrings with
// the game's columns (the key in the first cell of a row, the English text
// in the fourth); false when the document cannot be had or holds no row.
bool strings_load(const char* resource_name);

// The game's columns of "xml strings.xml", as the string table counts them
// (0 stands for the first).
inline constexpr int STRINGS_KEY_COLUMN = 0;
inline constexpr int STRINGS_TEXT_COLUMN = 4;

}  // namespace KIX_GF
