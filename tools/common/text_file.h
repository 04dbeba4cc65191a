// tools::read_text_file: the whole of a file as its bytes, for the data
// tools that read recipes, sources, levels and solutions. Depends on the
// standard library only; does not write.
#pragma once

#include <filesystem>
#include <string>

namespace tools {

// False, leaving text as it was, when the file cannot be opened or read.
bool read_text_file(const std::filesystem::path& path, std::string& text);

}  // namespace tools
