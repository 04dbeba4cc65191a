// The program's texts as key-value rows read from a SpreadsheetML workbook
// (the XML spreadsheet format): one row per text, one column for the key and
// another for the text. A missing key answers "etwas", so a missing
// translation shows as that word instead of failing.
// Depends on pugixml. Does not fetch the file (the repository hands over the
// parsed document), honour ss:Index gaps, or read any sheet but the first.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace KIX {

struct KS_STRING_ROW
{
    int row_number = 0;  // 1-based within its load
    std::string key;     // UTF-8
    std::string value;   // UTF-8

    KS_STRING_ROW();
};

class KC_STRING_TABLE
{
public:
    static constexpr const char* MISSING_TEXT = "etwas";
    static constexpr const char* NOT_LOADED_TEXT = "Value not loaded";

    KC_STRING_TABLE() = default;
    ~KC_STRING_TABLE();
    KC_STRING_TABLE(const KC_STRING_TABLE&) = delete;
    KC_STRING_TABLE& operator=(const KC_STRING_TABLE&) = delete;

    // Appends the rows of the workbook (`node` is the parsed document or its
    // "Workbook" element). Columns are 1-based; 0 means 1 for the key and 2
    // for the value. Returns the number of rows now held.
    int load_xml(pugi::xml_node node, int key_column, int value_column);
    // The same from the bytes of the file; a document that does not parse
    // adds no rows at all (not the part before the damage).
    int load_memory(const void* data, std::size_t size, int key_column, int value_column);

    // The value of the first row with exactly this key, else "etwas". The
    // pointer stays valid until the table is cleared.
    const char* get(const char* key) const;
    std::wstring get_w(const char* key) const;
    // The value of the last row with this row number, else "etwas".
    const char* get_by_row(int row_number) const;

    // Deletes every row; row_count keeps its value until the next load.
    void clear();

    std::vector<std::unique_ptr<KS_STRING_ROW>> rows;
    int row_count = 0;
    int key_column = 0;
    int value_column = 0;
};

}  // namespace KIX
