// stringsgen OUT.xml SOURCE.txt [SOURCE.txt...]: the string table workbook
// from the readable sources, in the order given. Exits 1 with a message on
// the first bad line; writes nothing then.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/common/text_file.h"
#include "tools/stringsgen/strings_source.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: stringsgen OUT.xml SOURCE.txt [SOURCE.txt...]\n";
        return 1;
    }
    std::vector<stringsgen::StringEntry> entries;
    for (int i = 2; i < argc; ++i) {
        std::string text;
        if (!tools::read_text_file(argv[i], text)) {
            std::cerr << "stringsgen: cannot read " << argv[i] << "\n";
            return 1;
        }
        std::string error;
        if (!stringsgen::parse_strings(text, argv[i], entries, error)) {
            std::cerr << "stringsgen: " << error << "\n";
            return 1;
        }
    }
    const std::string xml = stringsgen::workbook_xml(entries);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << xml;
    if (!out) {
        std::cerr << "stringsgen: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
