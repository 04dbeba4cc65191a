#include "tools/stringsgen/strings_source.h"

#include <set>
#include <sstream>

namespace stringsgen {

namespace {

bool is_key_char(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
}

// Whole, shortest-form sequences of code points up to U+10FFFF, no surrogates.
bool is_utf8(const std::string& s)
{
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        unsigned min = 0, cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            min = 0x80;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            min = 0x800;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            min = 0x10000;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<size_t>(extra) >= s.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

// Resolves \n and \\; any other backslash is kept as it is.
std::string unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out.push_back(text[i + 1] == 'n' ? '\n' : '\\');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

void append_escaped(std::string& out, const std::string& text)
{
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\n':
            out += "&#10;";
            break;
        default:
            out.push_back(c);
        }
    }
}

void append_row(std::string& out, const std::string& key, const std::string& text)
{
    out += "   <Row><Cell><Data ss:Type=\"String\">";
    append_escaped(out, key);
    out += "</Data></Cell><Cell/><Cell/><Cell><Data ss:Type=\"String\">";
    append_escaped(out, text);
    out += "</Data></Cell></Row>\n";
}

}  // namespace

bool parse_strings(const std::string& source_text, const std::string& source_name, std::vector<StringEntry>& entries,
                   std::string& error)
{
    std::set<std::string> keys;
    for (const StringEntry& e : entries)
        keys.insert(e.key);
    std::istringstream in(source_text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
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
        StringEntry entry{line.substr(0, tab), unescape(line.substr(tab + 1)), number};
        bool plain = !entry.key.empty();
        for (char c : entry.key)
            plain = plain && is_key_char(c);
        if (!plain) {
            error = where + "a key is letters, digits, '_', '.' and '-': \"" + entry.key + "\"";
            return false;
        }
        if (!is_utf8(entry.text)) {
            error = where + "the text is not UTF-8";
            return false;
        }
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
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<?mso-application progid=\"Excel.Sheet\"?>\n"
                      "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
                      "          xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
                      " <Worksheet ss:Name=\"Strings\">\n"
                      "  <Table>\n";
    append_row(out, "KEY", "English");
    for (const StringEntry& e : entries)
        append_row(out, e.key, e.text);
    out += "  </Table>\n </Worksheet>\n</Workbook>\n";
    return out;
}

}  // namespace stringsgen
