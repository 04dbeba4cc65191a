// The game's program run as a player starts it, for the tests of starts
// that must stop: in a working folder of the test's choice (its data is the
// folder's Resources), with a per-user folder and environment of its own,
// its standard error kept. Header-only; depends on POSIX.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace e2e_faults {

// The game's program run in `folder` with `set` and without `unset` in its
// environment; its exit status (-1: ended by a signal) and standard error.
struct PROGRAM_RUN
{
    int status = -1;
    std::string told;
};

using ENVIRONMENT = std::vector<std::pair<const char*, const char*>>;

inline PROGRAM_RUN run_program(const std::string& folder, const kix_test::TempFolder& user, const ENVIRONMENT& set,
                               const std::vector<const char*>& unset)
{
    PROGRAM_RUN out;
    const std::string program = std::string(KIX_BUILD_DIR) + "/flumorama";
    const std::string errors = user / "program_stderr.txt";
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0 || !std::freopen(errors.c_str(), "w", stderr) ||
            !std::freopen("/dev/null", "w", stdout))
            _exit(127);
        setenv("XDG_DATA_HOME", user.path.c_str(), 1);
        for (const auto& [name, value] : set)
            setenv(name, value, 1);
        for (const char* name : unset)
            unsetenv(name);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return out;
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    out.told = kix_test::read_text_file(errors);
    return out;
}

}  // namespace e2e_faults
