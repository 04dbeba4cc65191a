// Where this process's resident memory lies, summed from /proc/self/smaps
// into the groups that tell its owners apart: the code pages of LLVM and
// of Mesa's driver (read-only pages of shared libraries count in the
// resident size though the kernel may drop them at any time), the other
// libraries and the program, the main malloc arena ([heap]), the arenas
// glibc makes for other threads (anonymous mappings that start on a 64 MiB
// boundary), and the remaining anonymous mappings (malloc's large blocks,
// thread stacks, generated code, the driver's own mappings).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace bench_game {

struct RESIDENT_MAP
{
    long llvm_kb = 0;
    long driver_kb = 0;
    long libraries_kb = 0;
    long heap_kb = 0;
    long thread_arenas_kb = 0;
    long anonymous_kb = 0;
    long other_kb = 0;  // the stack and the kernel's own mappings
    int threads = 0;

    long total_kb() const
    {
        return llvm_kb + driver_kb + libraries_kb + heap_kb + thread_arenas_kb + anonymous_kb + other_kb;
    }
};

inline RESIDENT_MAP read_resident_map()
{
    RESIDENT_MAP map;
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    long* group = &map.other_kb;
    while (std::getline(smaps, line)) {
        // A mapping's first line: "start-end perms offset dev inode [path]".
        const size_t dash = line.find('-');
        const size_t space = line.find(' ');
        if (dash != std::string::npos && space != std::string::npos && dash < space &&
            line.find_first_not_of("0123456789abcdef") == dash) {
            const unsigned long long start = std::strtoull(line.c_str(), nullptr, 16);
            size_t field = space;
            for (int i = 0; i < 4 && field != std::string::npos; ++i)
                field = line.find(' ', line.find_first_not_of(' ', field));
            const size_t path_at = field == std::string::npos ? std::string::npos : line.find_first_not_of(' ', field);
            const std::string path = path_at == std::string::npos ? "" : line.substr(path_at);
            if (path.find("libLLVM") != std::string::npos)
                group = &map.llvm_kb;
            else if (path.find("_dri.so") != std::string::npos || path.find("libgallium") != std::string::npos)
                group = &map.driver_kb;
            else if (!path.empty() && path[0] == '/')
                group = &map.libraries_kb;
            else if (path == "[heap]")
                group = &map.heap_kb;
            else if (path.empty())
                group = start % (64ull << 20) == 0 ? &map.thread_arenas_kb : &map.anonymous_kb;
            else
                group = &map.other_kb;
            continue;
        }
        if (line.rfind("Rss:", 0) == 0)
            *group += std::atol(line.c_str() + 4);
    }
    std::ifstream status("/proc/self/status");
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0)
            map.threads = std::atoi(line.c_str() + 8);
    return map;
}

inline std::string describe(const RESIDENT_MAP& m)
{
    const auto mb = [](long kb) { return static_cast<double>(kb) / 1024.0; };
    char text[400];
    std::snprintf(text, sizeof text,
                  "%.1f MB = LLVM code %.1f + driver code %.1f + other libraries %.1f + main heap %.1f + thread "
                  "arenas %.1f + other anonymous %.1f + rest %.1f; %d threads",
                  mb(m.total_kb()), mb(m.llvm_kb), mb(m.driver_kb), mb(m.libraries_kb), mb(m.heap_kb),
                  mb(m.thread_arenas_kb), mb(m.anonymous_kb), mb(m.other_kb), m.threads);
    return text;
}

}  // namespace bench_game
