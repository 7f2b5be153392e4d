// xdg-open launched in a grandchild process, with exec failures reported back through a pipe.
#include "engine/platform/XdgUrlOpener.h"

#include "engine/platform/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {

namespace {

// Empty PATH entries would mean the current folder; they are skipped.
std::optional<std::filesystem::path> FindProgram(std::string_view name) {
    const char* path = std::getenv("PATH");
    // The fixed folders serve only when PATH is unset. A PATH that is set but empty skips the loop
    // and finds nothing.
    std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!folders.empty()) {
        const std::size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        // The folder and its colon are removed before the skip below, so each pass advances:
        // "/a::/b" yields "/a", an empty entry and "/b".
        folders.remove_prefix(colon == std::string_view::npos ? folders.size() : colon + 1);
        if (folder.empty()) continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        std::error_code error;
        // Folders can carry execute permission too, so access alone would accept a folder named
        // like the program.
        if (std::filesystem::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

// Between fork and exec only async-signal-safe calls are made; everything is prepared beforehand.
[[noreturn]] void RunDetached(char* const argv[], int errorPipe) {
    // The process in the middle exits right after this fork. That orphans the opener, so the
    // system collects it when it ends and the game has nothing to wait for.
    const pid_t opener = ::fork();
    if (opener == 0) {
        ::execve(argv[0], argv, environ);
        // Saved at once, since write may change errno.
        const int error = errno;
        [[maybe_unused]] const ssize_t ignored = ::write(errorPipe, &error, sizeof error);
        ::_exit(127);
    }
    ::_exit(opener < 0 ? 1 : 0);
}

bool Fail(const std::string& url, const std::string& why) {
    Log::Error("[Application] could not open " + url + ": " + why);
    return false;
}

} // namespace

bool XdgUrlOpener::Open(const std::string& url) {
    const auto program = FindProgram("xdg-open");
    if (!program) return Fail(url, "xdg-open is not on PATH");

    int errorPipe[2];
    // Without O_CLOEXEC a started xdg-open would keep the write end open, and the read below would
    // block until it exits.
    if (::pipe2(errorPipe, O_CLOEXEC) != 0) return Fail(url, std::strerror(errno));
    // execve wants writable char pointers, so both strings get local copies that outlive the fork.
    std::string programText = program->string();
    std::string argument = url;
    char* const argv[] = {programText.data(), argument.data(), nullptr};

    const pid_t starter = ::fork();
    if (starter == 0) RunDetached(argv, errorPipe[1]);
    // Saved before close can overwrite errno. The parent must also give up its write end before
    // reading, or it would never see the end of the pipe.
    const int forkError = errno;
    ::close(errorPipe[1]);
    if (starter < 0) {
        ::close(errorPipe[0]);
        return Fail(url, std::strerror(forkError));
    }

    int status = 0;
    // Waits only for the short-lived starter, not for xdg-open, and tries again when a signal
    // interrupts.
    while (::waitpid(starter, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes on a successful exec; otherwise it carries the exec error.
    int execError = 0;
    ssize_t received = 0;
    do {
        received = ::read(errorPipe[0], &execError, sizeof execError);
    } while (received < 0 && errno == EINTR);
    ::close(errorPipe[0]);

    // The starter exits with 1 when its own fork failed. Nothing was written to the pipe then, so
    // the status has to be looked at as well as the pipe.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return Fail(url, "could not start a process");
    if (received > 0) return Fail(url, programText + ": " + std::strerror(execError));
    return true;
}

} // namespace engine
