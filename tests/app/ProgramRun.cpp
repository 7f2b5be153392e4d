// Running the wildkart program from a test.
#include "tests/app/ProgramRun.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. Handing it to the child passes on variables a test
// has set, such as SDL_VIDEODRIVER.
extern char** environ;

namespace app {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

ProgramRun RunWildkart(std::vector<std::string> arguments) {
    // Tests run in parallel processes: the pid keeps their captures apart.
    const std::string capture = ::testing::TempDir() + "wildkart-" + std::to_string(::getpid());
    // Calls in one process reuse these names, so they must run one after another.
    const std::string outPath = capture + ".out";
    const std::string errPath = capture + ".err";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Files, unlike pipes, cannot fill up and block the child while the parent waits.
    posix_spawn_file_actions_addopen(&files, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    arguments.insert(arguments.begin(), WK_WILDKART_PROGRAM);
    std::vector<char*> argv;
    // The pointers lead into the strings, so arguments must not change from here until the spawn.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    ProgramRun run;
    pid_t child = 0;
    const int error = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // A program that could not start leaves exitCode at -1, as does one ended by a signal.
    if (error != 0) return run;
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = Slurp(outPath);
    run.err = Slurp(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

} // namespace app
