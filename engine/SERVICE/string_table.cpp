/*
 * Reads key and value texts from the rows of a SpreadsheetML workbook and answers lookups by key
 * or by row number. load_memory parses the bytes and hands the document to load_xml, which walks
 * Workbook, Worksheet and Table and appends one row per row element, taking key and value from the
 * chosen cell positions. Lookups scan the rows in order and fall back to MISSING_TEXT.
 */
#include "engine/SERVICE/string_table.h"

#include <cstring>

namespace KIX {

// A row with too few cells keeps these texts, so its key is "Value not loaded" and it still takes
// part in lookups by key.
KS_STRING_ROW::KS_STRING_ROW() : key(KC_STRING_TABLE::NOT_LOADED_TEXT), value(KC_STRING_TABLE::NOT_LOADED_TEXT) {}

KC_STRING_TABLE::~KC_STRING_TABLE() { clear(); }

namespace {

pugi::xml_node first_element(pugi::xml_node node)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            return child;
    return {};
}

pugi::xml_node next_element(pugi::xml_node node)
{
    for (pugi::xml_node n = node.next_sibling(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element)
            return n;
    return {};
}

// The cell's Data element's own text; formatted runs inside it do not count.
std::string cell_text(pugi::xml_node cell) { return first_element(cell).text().get(); }

}  // namespace

int KC_STRING_TABLE::load_xml(pugi::xml_node node, int key_col, int value_col)
{
    // Example: load_xml(doc, 0, 0) reads cell 1 as the key and cell 2 as the value; load_xml(doc,
    // 3, 0) reads cell 3 as the key and cell 2 as the value.
    value_column = value_col == 0 ? 2 : value_col;
    key_column = key_col == 0 ? 1 : key_col;

    pugi::xml_node book = std::strcmp(node.name(), "Workbook") == 0 ? node : node.child("Workbook");
    pugi::xml_node table = book.child("Worksheet").child("Table");
    int n = 0;
    // The rows start at the first Row; every element after it is a row,
    // whatever its name, and counts in the numbering.
    for (pugi::xml_node row = table.child("Row"); row; row = next_element(row)) {
        auto entry = std::make_unique<KS_STRING_ROW>();
        entry->row_number = ++n;
        int i = 0;
        for (pugi::xml_node cell = first_element(row); cell; cell = next_element(cell)) {
            ++i;
            if (i == key_column)
                entry->key = cell_text(cell);
            if (i == value_column)
                entry->value = cell_text(cell);
        }
        rows.push_back(std::move(entry));
    }
    row_count = static_cast<int>(rows.size());
    return row_count;
}

int KC_STRING_TABLE::load_memory(const void* data, std::size_t size, int key_col, int value_col)
{
    pugi::xml_document doc;
    if (!data || !doc.load_buffer(data, size)) {
        // row_count is refreshed even here, so a failed load after clear reports 0.
        row_count = static_cast<int>(rows.size());
        return row_count;
    }
    return load_xml(doc, key_col, value_col);
}

const char* KC_STRING_TABLE::get(const char* key) const
{
    if (!key)
        return MISSING_TEXT;
    for (const auto& row : rows)
        if (row->key == key)
            return row->value.c_str();
    return MISSING_TEXT;
}

std::wstring KC_STRING_TABLE::get_w(const char* key) const { return pugi::as_wide(get(key)); }

const char* KC_STRING_TABLE::get_by_row(int row_number) const
{
    const char* found = MISSING_TEXT;
    // The loop does not stop at a match: each load numbers its rows from 1 again, so after two
    // loads the row from the later load wins.
    for (const auto& row : rows)
        if (row->row_number == row_number)
            found = row->value.c_str();
    return found;
}

void KC_STRING_TABLE::clear() { rows.clear(); }

}  // namespace KIX
