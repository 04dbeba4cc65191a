/*
 * Turns "key<TAB>text" source text into StringEntry records and renders them as a SpreadsheetML
 * workbook. parse_strings appends to the caller's vector and seeds its duplicate check with the
 * keys already there, so several sources can be parsed into one vector in turn. workbook_xml then
 * writes a title row and one row per entry, in vector order.
 */
#include "tools/stringsgen/strings_source.h"

#include "engine/core/utf8.h"

#include <pugixml.hpp>

#include <set>
#include <sstream>

namespace stringsgen {

namespace {

bool is_key_char(char c)
{
    // ASCII-only test, so every byte of a multi-byte UTF-8 character fails and such keys are
    // rejected.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
}

// Resolves \n and \\; any other backslash is kept as it is.
std::string unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The pair is consumed together, so "\\n" in the source gives a backslash then 'n', not a
        // line break. A lone trailing backslash is kept.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out.push_back(text[i + 1] == 'n' ? '\n' : '\\');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// One row of the sheet: the key in the first cell, the text in the fourth.
void append_row(pugi::xml_node table, const std::string& key, const std::string& text)
{
    pugi::xml_node row = table.append_child("Row");
    auto text_cell = [&row](const std::string& value) {
        pugi::xml_node data = row.append_child("Cell").append_child("Data");
        data.append_attribute("ss:Type") = "String";
        data.text().set(value.c_str());
    };
    text_cell(key);
    // Two empty cells put the text in the fourth column.
    row.append_child("Cell");
    row.append_child("Cell");
    text_cell(text);
}

}  // namespace

bool parse_strings(const std::string& source_text, const std::string& source_name, std::vector<StringEntry>& entries,
                   std::string& error)
{
    // Seeding with existing keys catches a key repeated across separate sources, not just within
    // this one.
    std::set<std::string> keys;
    for (const StringEntry& e : entries)
        keys.insert(e.key);
    std::istringstream in(source_text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before skipping blank and comment lines, so messages match the file's own line
        // numbers.
        ++number;
        // Strips CRLF endings before the blank test, so a line holding only "\r" counts as blank.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::string where = source_name + ":" + std::to_string(number) + ": ";
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            error = where + "a line is a key, one tab and its text";
            return false;
        }
        // Splits at the first tab only; later tabs stay in the text.
        StringEntry entry{line.substr(0, tab), unescape(line.substr(tab + 1)), number};
        // An empty key starts as not plain.
        bool plain = !entry.key.empty();
        for (char c : entry.key)
            plain = plain && is_key_char(c);
        if (!plain) {
            error = where + "a key is letters, digits, '_', '.' and '-': \"" + entry.key + "\"";
            return false;
        }
        if (!KIX::utf8_is_valid(entry.text)) {
            error = where + "the text is not UTF-8";
            return false;
        }
        // On a failure, entries from earlier good lines stay in the vector.
        if (!keys.insert(entry.key).second) {
            error = where + "the key \"" + entry.key + "\" is used twice";
            return false;
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

std::string workbook_xml(const std::vector<StringEntry>& entries)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node application = document.append_child(pugi::node_pi);
    application.set_name("mso-application");
    application.set_value("progid=\"Excel.Sheet\"");
    pugi::xml_node workbook = document.append_child("Workbook");
    workbook.append_attribute("xmlns") = "urn:schemas-microsoft-com:office:spreadsheet";
    workbook.append_attribute("xmlns:ss") = "urn:schemas-microsoft-com:office:spreadsheet";
    pugi::xml_node sheet = workbook.append_child("Worksheet");
    sheet.append_attribute("ss:Name") = "Strings";
    pugi::xml_node table = sheet.append_child("Table");
    // The title row always comes first, even with no entries.
    append_row(table, "KEY", "English");
    for (const StringEntry& e : entries)
        append_row(table, e.key, e.text);
    std::ostringstream out;
    document.save(out, " ", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

}  // namespace stringsgen
