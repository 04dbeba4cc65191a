// The parts of the resource check. Each runs while the real game is started
// (its packs registered, configuration, string table, fonts, sounds and
// window list loaded by its own start-up) and reports every name the code
// can ask for that the generated data lacks or gets wrong, as test failures.
#pragma once

#include <string>

namespace KIX {
class KC_STRING_TABLE;
}

namespace rescheck {

void check_packs();
// Every document of the XML packs reads, and the resources it names exist.
void check_named_resources();
void check_config();
void check_strings_and_prices();
void check_sounds_and_fonts();
void check_windows();
void check_atlases_and_objects();
void check_levels();

// True when the table has a row with exactly this key (a key whose text is
// the table's missing-key answer still counts).
bool has_string(const KIX::KC_STRING_TABLE& table, const std::string& key);
// The "%i"/"%d" placeholders of a text.
int number_placeholders(const std::wstring& text);

}  // namespace rescheck
