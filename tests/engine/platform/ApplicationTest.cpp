// Application: quit listeners, platform kinds, and the URL opener that only ever opens web addresses.
#include "engine/platform/Application.h"

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/platform/SdlUrlOpener.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Runs the static state of Application against a recording opener, then runs the SDL opener
// against a scripted command. In the first group, OpenURL hands accepted addresses to
// CapturingOpener, which appends them to a vector the fixture owns, so a test can tell a refused
// address from one passed on. That state outlives a single test, so the fixture's destructor puts
// the previous opener back and calls Reset. The second group changes PATH for the whole process,
// and its result travels through a file that the started script writes.
class CapturingOpener final : public UrlOpener {
public:
    explicit CapturingOpener(std::vector<std::string>& opened) : opened_(opened) {}
    // Reporting success every time means a false result from OpenURL cannot have come from the
    // opener.
    bool Open(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }

private:
    std::vector<std::string>& opened_;
};

class ApplicationTest : public ::testing::Test {
protected:
    // The opener keeps a reference to opened, so opened must stay declared before previousOpener:
    // members are built in declaration order, whatever the initializer list says.
    ApplicationTest()
        : previousOpener(Application::SetUrlOpener(std::make_unique<CapturingOpener>(opened))) {}
    // The swap happens in the destructor body, while opened still exists, so Application is not
    // left with an opener that refers to a dead vector.
    ~ApplicationTest() override {
        Application::SetUrlOpener(std::move(previousOpener));
        Application::Reset();
    }

    std::vector<std::string> opened;
    std::unique_ptr<UrlOpener> previousOpener;
    testing::LogCapture log;
};

TEST_F(ApplicationTest, OpensOnlyWebAddresses) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The explicit length of 21 keeps the 20 characters of the address plus the NUL, where a plain
    // literal would be cut short. The \x7f case must stay last, because the check after the loop
    // reads the newest error.
    const Case cases[] = {
        {"https://example.com/games?id=3&lang=en", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/", true},
        {"https://example.com/a b;$(touch x)`id`", true}, // harmless: the opener gets one argument
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"market://details?id=1", false},
        {"example.com", false},
        {"--help", false},
        {"", false},
        {" https://example.com", false},
        {"https://example.com/\nsecond line", false},
        {"https://example.com/\r", false},
        {std::string("https://example.com/\0x", 21), false},
        {"https://example.com/\x7f", false},
    };
    for (const Case& c : cases) {
        opened.clear();
        // Errors pile up across the cases, so each one compares against its own starting count: a
        // refusal adds exactly one, an accepted address none.
        const std::size_t errorsBefore = log.errors.size();
        EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
        EXPECT_EQ(log.errors.size(), errorsBefore + (c.opens ? 0u : 1u)) << c.url;
    }
    ASSERT_FALSE(log.errors.empty());
    EXPECT_EQ(log.errors.back().find('\x7f'), std::string::npos) << "control characters reach the log";
}

TEST_F(ApplicationTest, QuitRunsListenersOnceInOrder) {
    std::vector<std::string> calls;
    int second = 0;
    // Captures second by reference because its id is only assigned below. By the time Quit runs
    // this listener the id is valid, so it removes a listener that is still waiting its turn.
    Application::AddQuitListener([&] {
        calls.push_back("first");
        Application::RemoveQuitListener(second);
        Application::AddQuitListener([&] { calls.push_back("added during quit"); });
    });
    second = Application::AddQuitListener([&] { calls.push_back("removed before its turn"); });
    const int third = Application::AddQuitListener([&] { calls.push_back("third"); });
    const int removed = Application::AddQuitListener([&] { calls.push_back("removed"); });
    Application::RemoveQuitListener(removed);

    EXPECT_FALSE(Application::isQuitRequested());
    Application::Quit();
    Application::Quit();
    EXPECT_TRUE(Application::isQuitRequested());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_NE(third, removed);

    Application::Reset();
    EXPECT_FALSE(Application::isQuitRequested());
    // Reset cleared the quit request, so this call would run any listener still registered,
    // including the one added during the first quit. The count staying at 2 shows none was left.
    Application::Quit();
    EXPECT_EQ(calls.size(), 2u) << "listeners survived Reset";
}

TEST_F(ApplicationTest, MobileMeansAndroidOrIPhone) {
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(Application::isEditor());
    const std::pair<RuntimePlatform, bool> cases[] = {
        {RuntimePlatform::LinuxPlayer, false}, {RuntimePlatform::WindowsPlayer, false},
        {RuntimePlatform::OSXPlayer, false},   {RuntimePlatform::Android, true},
        {RuntimePlatform::IPhonePlayer, true}, {RuntimePlatform::WebGLPlayer, false},
    };
    for (const auto& [platform, mobile] : cases) {
        Application::SetPlatform(platform);
        EXPECT_EQ(Application::isMobilePlatform(), mobile) << static_cast<int>(platform);
    }
}

TEST_F(ApplicationTest, SettingsStartAtTheirDefaults) {
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_FALSE(Application::runInBackground());
    EXPECT_EQ(Application::absoluteURL(), "");
    EXPECT_FALSE(Application::version().empty());
    // Moves the settings off their defaults first, so that the checks after Reset have something
    // to detect.
    Application::SetTargetFrameRate(60);
    Application::SetRunInBackground(true);
    Application::SetAbsoluteURL("https://portal.example/wildkart/");
    Application::Reset();
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_FALSE(Application::runInBackground());
    EXPECT_EQ(Application::absoluteURL(), "");
}

// ---------------------------------------------------------------------------------------------
// The real opener, with a stand-in xdg-open on PATH that records its arguments.

class SdlUrlOpenerTest : public ::testing::Test {
protected:
    // Copies the value, since a later setenv may invalidate the pointer getenv returned, and
    // guards against null, which std::string cannot be built from.
    SdlUrlOpenerTest() : savedPath(std::getenv("PATH") ? std::getenv("PATH") : "") {}
    ~SdlUrlOpenerTest() override { ::setenv("PATH", savedPath.c_str(), 1); }

    void InstallRecorder() {
        const auto script = folder.path() / "xdg-open";
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete before it can be run. The script writes its argument count and first argument
        // to a .tmp file and renames it, so the .out file never appears half written.
        std::ofstream(script)
            << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        ::setenv("PATH", (folder.path().string() + ":/usr/bin:/bin").c_str(), 1);
    }

    // The browser side runs detached, so its record may appear some time after Open returns.
    std::string WaitForRecord() {
        // Polls up to 500 times at 10 ms, about 5 seconds. If no record turns up, the stream fails
        // to open and the result is an empty string, so the caller's comparison fails instead of
        // hanging.
        const auto record = folder.path() / "xdg-open.out";
        for (int attempt = 0; attempt < 500 && !std::filesystem::exists(record); ++attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string savedPath;
    testing::TempFolder folder;
    testing::LogCapture log;
};

TEST_F(SdlUrlOpenerTest, PassesTheAddressAsOneArgumentWithoutAShell) {
    InstallRecorder();
    // A shell would split this at the space and semicolon and run both touch commands. The
    // expected record starts with "1|", meaning the whole text arrived as one argument.
    const std::string url = "https://example.com/a b;touch pwned$(touch pwned2)&x='y'";
    SdlUrlOpener opener;
    ASSERT_TRUE(opener.Open(url));
    EXPECT_EQ(WaitForRecord(), "1|" + url);
    // Checked after the record has arrived, when the detached command has already run; the
    // relative names refer to the test's working directory.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned2"));
    EXPECT_TRUE(log.errors.empty());
}

} // namespace
} // namespace engine
