// Atomic replacement of a file and keeping damaged files aside.
#include "framework/atomic_file.h"

#include "engine/platform/file_system_paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace KIX_GF {

namespace fs = std::filesystem;

namespace {

std::string failure(const char* what, const std::string& path, int error)
{
    return std::string(what) + " " + path + ": " + std::strerror(error);
}

// Returns true when anything is at the path, a dangling symlink included, because symlink_status
// does not follow links. Any error other than not-found gives the type none, which also counts as
// taken, so free_aside_name only picks names it could check.
bool names_something(const std::string& path)
{
    std::error_code ec;
    return fs::symlink_status(fs::path(path), ec).type() != fs::file_type::not_found;
}

// Loops because one write may store fewer bytes than asked. An interrupted call (EINTR) is
// retried; any other error, or a write of zero bytes, returns false with errno as the failing call
// left it. Empty bytes return true at once.
bool write_all(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

// Makes the rename itself survive a crash; a folder that cannot be synced
// (some file systems refuse) still holds the new file.
void sync_folder_of(const std::string& path)
{
    // A bare file name has an empty parent, so the current folder "." is opened instead; if the
    // folder cannot be opened, the function returns without syncing.
    std::string folder = fs::path(path).parent_path().string();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool write_file_atomically(const std::string& given_path, const std::string& bytes, std::string& problem)
{
    // Steps in order: normalise, reject names without a file, create the temporary in the same
    // folder, write, fsync, close, rename over path, then sync the folder.
    std::string path = KIX::path_normalised(given_path.c_str());
    // A path ending in '/' names a folder, so there is no file to replace.
    if (path.empty() || path.back() == '/') {
        problem = "no file name in \"" + path + "\"";
        return false;
    }
    // mkstemp needs a writable, NUL-terminated buffer ending in six X's and replaces them with
    // letters or digits. Keeping the file next to path is what lets remove_stale_temporaries find
    // it later.
    std::string temp = path + ".XXXXXX";
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        problem = failure("cannot create a temporary file for", path, errno);
        return false;
    }
    // temp now holds the name mkstemp chose, which the unlink and the messages below need.
    temp = name.data();
    bool written = write_all(fd, bytes);
    // errno is saved right after write_all, before fsync or close can overwrite it.
    int error = errno;
    if (written && ::fsync(fd) != 0) {
        written = false;
        error = errno;
    }
    // The descriptor is closed on every path, but a close error is reported only when nothing
    // failed before it.
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temp.c_str());
        problem = failure("cannot write", temp, error);
        return false;
    }
    // rename replaces path in one step, so a reader finds either the old content or the new. On
    // failure the temporary is removed and path keeps its content.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = errno;
        ::unlink(temp.c_str());
        problem = failure("cannot replace", path, error);
        return false;
    }
    // A folder that cannot be synced does not change the result.
    sync_folder_of(path);
    return true;
}

int remove_stale_temporaries(const std::string& given_path)
{
    const fs::path path(KIX::path_normalised(given_path.c_str()));
    // Example: for "save.xml" the prefix is "save.xml.", so "save.xml.a1B2c3" (six characters
    // after the prefix) matches and "save.xml.bak" does not.
    const std::string prefix = path.filename().string() + ".";
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::error_code ec;
    std::vector<fs::path> stale;
    // An iteration error ends the loop quietly. Matches are collected first and removed after the
    // loop, so the folder is not changed while it is being iterated.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const bool made_by_mkstemp = std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                                                 [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
        std::error_code kind_ec;
        // symlink_status is used so a symlink or folder with a matching name is left alone.
        if (made_by_mkstemp && it->symlink_status(kind_ec).type() == fs::file_type::regular)
            stale.push_back(it->path());
    }
    int removed = 0;
    for (const fs::path& file : stale)
        removed += fs::remove(file, ec) ? 1 : 0;
    return removed;
}

std::string free_aside_name(const std::string& path, const std::string& suffix)
{
    // Example: path "p.dat" with suffix ".bad" tries "p.dat.bad", then "p.dat.bad.2" up to
    // "p.dat.bad.1000", a thousand names in all.
    std::string first = path + suffix;
    if (!names_something(first))
        return first;
    for (int n = 2; n <= 1000; ++n) {
        std::string next = first + "." + std::to_string(n);
        if (!names_something(next))
            return next;
    }
    return "";
}

std::string move_file_aside(const std::string& given_path, const std::string& suffix, std::string& problem)
{
    std::string path = KIX::path_normalised(given_path.c_str());
    std::string target = free_aside_name(path, suffix);
    if (target.empty()) {
        problem = "no free name to keep " + path + " aside";
        return "";
    }
    if (std::rename(path.c_str(), target.c_str()) != 0) {
        problem = failure("cannot move aside", path, errno);
        return "";
    }
    // The folder of the target is synced so that the move survives a crash.
    sync_folder_of(target);
    return target;
}

std::string copy_file_aside(const std::string& given_path, const std::string& suffix, std::string& problem)
{
    std::string path = KIX::path_normalised(given_path.c_str());
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = failure("cannot read", path, errno);
        return "";
    }
    // The whole file is read into memory before a target name is chosen.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string target = free_aside_name(path, suffix);
    if (target.empty()) {
        problem = "no free name to keep a copy of " + path;
        return "";
    }
    // O_EXCL: a file that appeared meanwhile is never written over.
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        problem = failure("cannot create", target, errno);
        return "";
    }
    // If write_all fails, fsync is skipped and errno comes from the write.
    bool written = write_all(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    // A copy that failed to be written in full is unlinked, so no partial copy stays under the
    // aside name.
    if (!written) {
        ::unlink(target.c_str());
        problem = failure("cannot write", target, error);
        return "";
    }
    return target;
}

}  // namespace KIX_GF
