// The readable source of the string table and the workbook made from it.
// A source line is "key<TAB>text"; blank lines and lines starting with '#'
// are skipped; in the text "\n" stands for a line break and "\\" for a
// backslash. Keys are plain (letters, digits, '_', '.', '-'), each used
// once; texts are UTF-8.
// Depends on the engine's UTF-8 codec and pugixml, which writes the
// workbook. Writes text, never touches files.
#pragma once

#include <string>
#include <vector>

namespace stringsgen {

struct StringEntry
{
    std::string key;
    std::string text;  // UTF-8, escapes resolved
    int line = 0;
};

// Appends the entries of one source text; false with a message naming the
// source and line on a malformed line, a bad key, a repeated key or text
// that is not UTF-8.
bool parse_strings(const std::string& source_text, const std::string& source_name, std::vector<StringEntry>& entries,
                   std::string& error);

// The SpreadsheetML workbook: a title row, then one row per entry with the
// key in the first cell and the English text in the fourth.
std::string workbook_xml(const std::vector<StringEntry>& entries);

}  // namespace stringsgen
