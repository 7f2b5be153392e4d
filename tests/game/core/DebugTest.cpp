// The game log: silent until switched on, levels to the engine log, tagged lines to a web page's console.
#include "game/core/Debug.h"

#include "game/core/BrowserConsole.h"
#include "tests/game/core/LogCapture.h"

#include <gtest/gtest.h>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {
namespace {

using test::LogCapture;

// Drives the Debug log functions and checks where each line ends up: in the engine log, read
// through LogCapture, or at a BrowserConsole sink that stores each call's argument list. Whether
// logging is enabled decides if ordinary lines go anywhere, and isWebBuild together with logType
// decides which way they go. Those two are static, so the tests that change them set them back to
// false and Normal. The last tests call ReformatForBrowserConsole directly to pin down how a
// tagged line is split.
const std::string kAdvertsLine = "[<color=#FCBD5A>Advertisements</color>] Available...";

void LogEveryLevel() {
    Debug::Log("line", "Kart");
    Debug::LogWarning("warning");
    Debug::LogError("error");
    Debug::LogException(std::runtime_error("exception"));
}

// Runs each test as a web build that logs to the browser console, with both outputs recorded side
// by side, so a test can also show that a line did not go to the other one.
class WebConsole : public ::testing::Test {
protected:
    WebConsole() {
        Debug::isWebBuild = true;
        Debug::logType = Debug::LogTypes::BrowserConsole;
        // The sink captures this, so it must not stay installed once the fixture is gone; the
        // previous one is kept for the destructor to put back.
        pPrevious =
            BrowserConsole::SetSink([this](const std::vector<std::string>& args) { calls.push_back(args); });
    }
    ~WebConsole() override {
        BrowserConsole::SetSink(std::move(pPrevious));
        Debug::isWebBuild = false;
        Debug::logType = Debug::LogTypes::Normal;
    }

    LogCapture log;
    std::vector<std::vector<std::string>> calls;

private:
    BrowserConsole::Sink pPrevious;
};

TEST(Debug, SilentUntilLoggingIsEnabled) {
    LogCapture log(false);
    EXPECT_FALSE(Debug::enableLogging());
    LogEveryLevel();
    EXPECT_TRUE(log.lines.empty());
}

// A damaged file or a race that cannot start is said on the terminal whether or not the log is on.
TEST(Debug, ProblemsAreWrittenWithLoggingOff) {
    // With false the capture records while logging stays disabled, as the test above checks.
    LogCapture log(false);
    Debug::LogProblem("prefs: damaged");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines[0].message, "prefs: damaged");
}

TEST(Debug, LevelsAndContextReachTheEngineLog) {
    LogCapture log;
    // All four lines still arrive with Off: outside a web build logType does not silence the log,
    // only the enabled flag does.
    Debug::logType = Debug::LogTypes::Off;
    LogEveryLevel();
    Debug::logType = Debug::LogTypes::Normal;

    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.lines[0].message, "line");
    EXPECT_EQ(log.lines[0].context, "Kart");
    EXPECT_EQ(log.lines[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.lines[2].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines[3].level, engine::LogLevel::Exception);
    EXPECT_EQ(log.lines[3].message, "exception");
}

TEST(Debug, BrowserConsoleOnlyOnWebBuilds) {
    LogCapture log;
    std::vector<std::vector<std::string>> calls;
    auto previous =
        BrowserConsole::SetSink([&](const std::vector<std::string>& args) { calls.push_back(args); });
    // Asking for the browser console is not enough without isWebBuild: the line goes to the engine
    // log with its colour tag untouched.
    Debug::logType = Debug::LogTypes::BrowserConsole;
    Debug::Log(kAdvertsLine);
    Debug::logType = Debug::LogTypes::Normal;
    // Put back before the checks, because a failed ASSERT_EQ leaves the test at once and the sink
    // would keep a reference to the dead local calls.
    BrowserConsole::SetSink(std::move(previous));

    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].message, kAdvertsLine);
}

TEST_F(WebConsole, TaggedLineIsStyledForTheConsole) {
    Debug::Log(kAdvertsLine);
    ASSERT_EQ(calls.size(), 1u);
    // Each %c takes the next argument as its style: the first colours the tag, the second ends the
    // colouring after it.
    EXPECT_EQ(calls[0],
              (std::vector<std::string>{"[%cAdvertisements%c] Available...", "color: #FCBD5A;", "''"}));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(WebConsole, PlainLinesErrorsAndWarnings) {
    Debug::Log("plain");
    Debug::LogError("broken");
    Debug::LogWarning(kAdvertsLine);
    Debug::LogException(std::runtime_error("thrown"));

    // Four lines give three calls, since the exception goes to the engine log even here. The
    // warning keeps its tag as plain text, because only Log splits tags; warnings and errors get
    // one style for the whole line.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"plain"}));
    EXPECT_EQ(calls[1], (std::vector<std::string>{"%cbroken", "color: #FF0000;"}));
    EXPECT_EQ(calls[2], (std::vector<std::string>{"%c" + kAdvertsLine, "color: #e4b000;"}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Exception);
}

TEST_F(WebConsole, SilentUntilLoggingIsEnabled) {
    Debug::SetLoggingEnabled(false);
    LogEveryLevel();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST(Debug, ReformatForBrowserConsole) {
    auto parts = Debug::ReformatForBrowserConsole("[<color=#009CFF>Lumo</color>] Break done");
    EXPECT_EQ(parts[0], "[%cLumo%c] Break done");
    EXPECT_EQ(parts[1], "color: #009CFF;");
    EXPECT_EQ(parts[2], "''");
}

TEST(Debug, ReformatTakesTheTextAfterTheLastBracket) {
    auto parts = Debug::ReformatForBrowserConsole("[<color=#009CFF>Lumo</color>] Break [2 s] done");
    // The last closing bracket is the one after "2 s", so "Break [2 s" is dropped from the text.
    EXPECT_EQ(parts[0], "[%cLumo%c] done");
}

TEST(Debug, ReformatOfAnUntaggedLineStaysInBounds) {
    // There is no tag to find and no closing bracket, so the tag is empty and the whole line
    // counts as the text; the colour starts at the # and stops where the line ends.
    auto parts = Debug::ReformatForBrowserConsole("<color= #ab");
    EXPECT_EQ(parts[0], "[%c%c] <color= #ab");
    EXPECT_EQ(parts[1], "color: #ab;");
}

TEST(Debug, ReformatFindsTheTagAsTheTagPatternDoes) {
    // The reference rule: the first > that is followed by a < with no other > between them, taking
    // the last such <. So "a>>b<" gives "b" and ">a<b<" gives "a<b".
    const std::regex tagPattern(R"(\>([^>]*)\<)");
    // The fixed seed makes a failing message come up again on the next run. Lengths start at 0, so
    // the empty line is tried too.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string message;
        int length = std::uniform_int_distribution<int>(0, 16)(random);
        for (int i = 0; i < length; ++i)
            message += "<>a]#/"[std::uniform_int_distribution<int>(0, 5)(random)];
        std::smatch match;
        std::string tag = std::regex_search(message, match, tagPattern) ? match[1].str() : std::string();
        EXPECT_TRUE(Debug::ReformatForBrowserConsole(message)[0].starts_with("[%c" + tag + "%c] "))
            << message;
    }
}

TEST(Debug, ReformatOfAVeryLongLine) {
    // A search that recursed once for each character could run out of stack at a million of them.
    std::string tag(1'000'000, 'x');
    std::string text(1'000'000, 'y');
    auto parts = Debug::ReformatForBrowserConsole("[<color=#FCBD5A>" + tag + "</color>] " + text);
    EXPECT_EQ(parts[0], "[%c" + tag + "%c] " + text);
    // A > with no < after it is no tag, even when the search has to cross the whole line to find
    // that out.
    EXPECT_EQ(Debug::ReformatForBrowserConsole(">" + tag)[0], "[%c%c] >" + tag);
}

} // namespace
} // namespace game
