// Path helpers of the file system: separators, and the checks that keep
// names from data inside the data root.
//
// Depends on the core string helpers and std::filesystem. Does not touch the
// files themselves beyond resolving links for the containment check.
#pragma once

#include <string>

namespace KIX {

// The path with every backslash turned into "/"; "" for null.
std::string path_normalised(const char* path);

// True for a relative name with no ".." piece (after backslashes become
// separators). "" is safe: it names the data root itself.
bool path_name_is_safe(const std::string& name);

// True when path, with links resolved as far as it exists, lies inside root
// (or is root itself).
bool path_is_inside(const std::string& path, const std::string& root);

}  // namespace KIX
