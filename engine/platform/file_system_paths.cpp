// Path helpers of the file system.
#include "engine/platform/file_system_paths.h"

#include "engine/core/string_utils.h"

#include <filesystem>
#include <system_error>

namespace KIX {

std::string path_normalised(const char* path)
{
    std::string text = path ? path : "";
    path_to_forward_slashes(text);
    return text;
}

// Splits on "/" and refuses only a leading "/" or a piece that is exactly "..", so "a/..b" passes
// and "a/../b" fails. The loop runs while start <= size, so the empty piece after a trailing "/"
// is also checked.
bool path_name_is_safe(const std::string& name)
{
    std::string text = path_normalised(name.c_str());
    if (!text.empty() && text[0] == '/')
        return false;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos)
            end = text.size();
        if (text.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

bool path_is_inside(const std::string& path, const std::string& root)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // weakly_canonical resolves links only along the part of the path that exists. Any error here
    // counts as outside.
    fs::path real_root = fs::weakly_canonical(fs::path(root), ec);
    if (ec)
        return false;
    fs::path real_path = fs::weakly_canonical(fs::path(path), ec);
    if (ec)
        return false;
    // Compare piece by piece so that "/data/Res" never passes for "/data/Resources".
    auto r = real_root.begin();
    auto p = real_path.begin();
    // Each root piece must match the path's piece at the same place. Pieces of path beyond root
    // are allowed, so "/data/Resources/x" passes, and so does root itself.
    for (; r != real_root.end(); ++r) {
        if (r->empty())
            continue;  // the empty piece after a trailing separator
        if (p == real_path.end() || *p != *r)
            return false;
        ++p;
    }
    return true;
}

}  // namespace KIX
