/*
 * Reads the whole file in binary mode, so line endings pass unchanged, and sets text only after a
 * successful read.
 */
#include "tools/common/text_file.h"

#include <fstream>
#include <sstream>

namespace tools {

bool read_text_file(const std::filesystem::path& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream whole;
    whole << in.rdbuf();
    if (in.bad())
        return false;
    text = whole.str();
    return true;
}

}  // namespace tools
