// The terminal's lines: a real error reads "error: ...", the game log's own lines read "log ..." beside it.
#include "engine/platform/Log.h"

#include "TempFolder.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace engine {
namespace {

// What the default sink writes to stderr while the body runs.
template <typename Body>
std::string Stderr(Body body) {
    testing::TempFolder folder;
    const std::string path = (folder.path() / "stderr").string();
    std::fflush(stderr);
    const int saved = ::dup(2);
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, 2);
    const Log::Sink previous = Log::SetSink(Log::WriteToStderr);
    body();
    Log::SetSink(previous);
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    ::close(file);
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LogTest, TheGameLogsLinesStandApartFromRealErrors) {
    const std::string written = Stderr([] {
        Log::Error("prefs: damaged");
        Log::WriteTrace(LogLevel::Error, "Select_SFX - True - False");
        Log::WriteTrace(LogLevel::Info, "Game paused", "Kart");
        Log::Warning("slow");
    });
    EXPECT_EQ(written, "error: prefs: damaged\n"
                       "log error: Select_SFX - True - False\n"
                       "log: Game paused (Kart)\n"
                       "warning: slow\n");
}

} // namespace
} // namespace engine
