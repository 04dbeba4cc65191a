// Runs a program of the build (no shell: the arguments go to it as they
// stand) and collects what it prints on standard output and error together,
// with its exit status (-1 when it could not run or ended by a signal).
// The tool tests share it. Header-only; depends on POSIX.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace kix_test {

struct PROGRAM_RUN
{
    int status = -1;
    std::string output;
};

inline PROGRAM_RUN run_program(const std::string& program, const std::vector<std::string>& arguments)
{
    PROGRAM_RUN run;
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return run;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipe_ends[1], 1);
        dup2(pipe_ends[1], 2);
        close(pipe_ends[0]);
        close(pipe_ends[1]);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(pipe_ends[1]);
    char buffer[4096];
    ssize_t got;
    while ((got = read(pipe_ends[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, static_cast<size_t>(got));
    close(pipe_ends[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

}  // namespace kix_test
