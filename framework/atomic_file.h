// Saving a file so that a crash, a full disk or a failed write never leaves
// it half written, and keeping a damaged file aside instead of writing over
// it. Used for the player profiles, where a lost file is a lost game.
//
// Depends on POSIX (mkstemp, fsync, rename) and the engine's path helper.
// Does not create folders and does not parse anything: callers decide what
// is damaged.
#pragma once

#include <string>

namespace KIX_GF {

// Writes bytes to a new temporary file next to path, flushes it to the disk
// and renames it over path. On any failure path is left as it was, the
// temporary file is removed, problem says what failed and the result is
// false.
bool write_file_atomically(const std::string& path, const std::string& bytes, std::string& problem);

// Removes the temporary files a write_file_atomically of path left when its
// process was killed before the rename (path + "." + six letters or digits,
// plain files only). Nothing else is touched. Returns how many went.
int remove_stale_temporaries(const std::string& path);

// The first of path + suffix, path + suffix + ".2", ".3", ... that names
// nothing yet; "" when none of the first thousand is free.
std::string free_aside_name(const std::string& path, const std::string& suffix);

// Renames the file at path to free_aside_name(path, suffix), never replacing
// anything. Returns the new path, or "" (with problem set) when it failed.
std::string move_file_aside(const std::string& path, const std::string& suffix, std::string& problem);

// Copies the file at path to free_aside_name(path, suffix), leaving path in
// place. Returns the copy's path, or "" (with problem set).
std::string copy_file_aside(const std::string& path, const std::string& suffix, std::string& problem);

}  // namespace KIX_GF
