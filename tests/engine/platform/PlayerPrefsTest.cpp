// Stored preferences: values reach the disk on every change, survive a kill mid-save, and a bad file
// never takes the game down.
#include "engine/platform/PlayerPrefs.h"

#include "LogCapture.h"
#include "TempFolder.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

// Points the static PlayerPrefs store at a throwaway folder and checks it twice over: through its
// getters and setters, and through the files it leaves on disk. Restart drops the table in memory,
// so the next access has to read the file, and the captured log shows how often a problem was
// reported. Several tests plant a damaged, oversized or non-regular "prefs" before that first
// access. The last test forks a child that saves until it is killed, then reads what remains. The
// store outlives each test, so every change of directory has to be undone.
class PlayerPrefsTest : public ::testing::Test {
protected:
    PlayerPrefsTest() { PlayerPrefs::SetDataDirectory(folder.path()); }
    // FollowsTheXdgDataHome expects the default file path even when it runs after these tests in
    // one process. This body runs before the members are destroyed, so the store lets go of the
    // folder first.
    ~PlayerPrefsTest() override { PlayerPrefs::SetDataDirectory({}); }

    // Forgets the in-memory table, so the next access reads the file as a new run would.
    void Restart() { PlayerPrefs::SetDataDirectory(folder.path()); }

    // Writes behind the store's back, so a table already in memory does not see it until Restart.
    // The temporary stream closes at the end of the statement, which leaves the file complete for
    // the next read.
    void WriteFile(const std::string& contents) {
        std::ofstream(folder.path() / "prefs", std::ios::binary) << contents;
    }

    testing::TempFolder folder;
    // Members are built before the constructor's body runs, so messages from its SetDataDirectory
    // call are captured too.
    testing::LogCapture log;
};

TEST_F(PlayerPrefsTest, EveryChangeIsOnDiskWithoutSave) {
    // The line breaks and braces check that text which itself spans lines comes back byte for
    // byte.
    const std::string save = "VersionNumber 1.0.3\r\nTrackRecords\r\n{\r\n}\r\n";
    PlayerPrefs::SetString("Save", save);
    PlayerPrefs::SetInt("Count", -7);
    PlayerPrefs::SetFloat("Volume", 0.35f);
    PlayerPrefs::SetString("Gone", "soon");
    PlayerPrefs::DeleteKey("Gone");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("Save"), save);
    EXPECT_EQ(PlayerPrefs::GetInt("Count"), -7);
    // An exact comparison: the stored form of a float must read back to the same value, not to a
    // near one.
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.35f);
    EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));

    PlayerPrefs::DeleteAll();
    Restart();
    EXPECT_FALSE(PlayerPrefs::HasKey("Save"));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(PlayerPrefsTest, MissingKeyOrOtherKindGivesTheDefault) {
    PlayerPrefs::SetInt("Number", 3);
    PlayerPrefs::SetString("Text", "3");
    EXPECT_EQ(PlayerPrefs::GetString("Missing", "fallback"), "fallback");
    EXPECT_EQ(PlayerPrefs::GetString("Number", "fallback"), "fallback");
    EXPECT_EQ(PlayerPrefs::GetFloat("Number", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("Text", 9), 9);
    // Setting a key again with another kind replaces the entry, so the integer 3 is gone and
    // GetInt falls back to 9.
    PlayerPrefs::SetFloat("Number", 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("Number", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetFloat("Number"), 2.5f);
}

TEST_F(PlayerPrefsTest, DamagedFileKeepsWhatStillReadsAndIsKeptAsideOnce) {
    const std::string whole = "WildkartPrefs 1\ns 4 9\nSaveline 1\r\nX\ni 5 2\nCount42\nend 2\n";
    struct Case {
        const char* name;
        std::string text;
        std::string save; // "" when the entry is lost
        int count;        // -1 when the entry is lost
    };
    const Case cases[] = {
        {"missing last byte", whole.substr(0, whole.size() - 1), "line 1\r\nX", 42},
        {"junk after the end", whole + "junk", "line 1\r\nX", 42},
        {"a bad value elsewhere", "WildkartPrefs 1\ns 4 9\nSaveline 1\r\nX\ni 5 2\nCountxx\nend 2\n",
         "line 1\r\nX", -1},
        {"cut inside the text", whole.substr(0, whole.find("X")), "line 1\r\n", -1},
        {"cut inside the first line", whole.substr(0, whole.find(" 1")), "", -1},
        {"damaged header", "WildkartPrefs x\ni 5 2\nCount42\nend 1\n", "", 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case makes the copy's number start at 1 again.
        testing::TempFolder own;
        // Setting the directory does not read the file yet, so the damaged text can still be
        // planted on the next line, before the first getter.
        PlayerPrefs::SetDataDirectory(own.path());
        std::ofstream(own.path() / "prefs", std::ios::binary) << c.text;
        log.errors.clear();
        EXPECT_EQ(PlayerPrefs::GetString("Save"), c.save);
        EXPECT_EQ(PlayerPrefs::GetInt("Count", -1), c.count);
        // Two getters ran but one message is expected, because the file is read and reported once.
        // The assertion also guards the log.errors[0] accesses below.
        ASSERT_EQ(log.errors.size(), 1u);
        const std::filesystem::path aside = own.path() / "prefs.damaged.1";
        EXPECT_NE(log.errors[0].find("damaged"), std::string::npos);
        EXPECT_NE(log.errors[0].find("kept as " + aside.string()), std::string::npos) << log.errors[0];
        std::ifstream copy(aside, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), c.text);
        // A caller that finds more damage inside a value gets the same copy, not a second one.
        EXPECT_EQ(PlayerPrefs::KeepDamagedCopy().path, aside);
        EXPECT_FALSE(std::filesystem::exists(own.path() / "prefs.damaged.2"));
    }
}

TEST_F(PlayerPrefsTest, EachDamagedFileGetsItsOwnCopyAndOnlyTheNewestFewStay) {
    // With a limit of 3 this makes five damaged files: copies 1 and 2 are dropped and 3 to 5 stay.
    // The file name "prefs.damaged.5" below depends on that limit.
    for (int run = 1; run <= PlayerPrefs::kDamagedCopies + 2; ++run) {
        WriteFile("damaged " + std::to_string(run));
        Restart();
        // This access makes the store read the damaged file; Restart alone only forgets the table.
        EXPECT_FALSE(PlayerPrefs::HasKey("Save"));
        PlayerPrefs::SetInt("Run", run);
    }
    for (int copy = 1; copy <= PlayerPrefs::kDamagedCopies + 2; ++copy)
        EXPECT_EQ(std::filesystem::exists(folder.path() / ("prefs.damaged." + std::to_string(copy))),
                  copy > 2)
            << copy;
    std::ifstream newest(folder.path() / "prefs.damaged.5");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(newest), {}), "damaged 5");
}

TEST_F(PlayerPrefsTest, ASoundFileAskedForACopyKeepsOneAsItWasRead) {
    PlayerPrefs::SetString("Save", "Stars many\r\n");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("Save"), "Stars many\r\n");
    // The setter has already replaced the file on disk, so the copy must hold the contents as they
    // were read after Restart, not the current ones.
    PlayerPrefs::SetString("Save", "rewritten");
    const PlayerPrefs::DamagedCopy copy = PlayerPrefs::KeepDamagedCopy();
    ASSERT_TRUE(copy.path) << copy.error;
    EXPECT_EQ(PlayerPrefs::KeepDamagedCopy().path, copy.path);
    std::ifstream kept(*copy.path, std::ios::binary);
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(kept), {}).find("Stars many"), std::string::npos);
}

// None of these is read: start-up neither waits on a FIFO nor reads a device without end.
TEST_F(PlayerPrefsTest, ANonRegularOrHugeFileIsRefusedAndMovedAside) {
    struct Case {
        const char* name;
        // Returns void because ASSERT_EQ, used in the FIFO case, leaves its function with a plain
        // return.
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"fifo", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"link to /dev/zero",
         [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
        {"too big",
         [](const std::filesystem::path& p) {
             std::ofstream(p) << "x";
             // Grows the file to one byte over the limit without writing all those bytes here.
             std::filesystem::resize_file(p, PlayerPrefs::kMaxFileBytes + 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder own;
        PlayerPrefs::SetDataDirectory(own.path());
        c.make(own.path() / "prefs");
        log.errors.clear();
        // Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero never
        // ends, so a store that simply read the path would hang here.
        EXPECT_FALSE(PlayerPrefs::HasKey("Save"));
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("refused"), std::string::npos) << log.errors[0];
        // symlink_status looks at the moved entry itself and does not follow a link to its target.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(own.path() / "prefs.damaged.1")));
        // The refused entry no longer occupies the name, so a new file can take its place; setting
        // the directory again forces that file to be read.
        PlayerPrefs::SetInt("Fresh", 1);
        PlayerPrefs::SetDataDirectory(own.path());
        EXPECT_EQ(PlayerPrefs::GetInt("Fresh"), 1);
    }
}

TEST_F(PlayerPrefsTest, UnwritableFolderIsLoggedAndTheValueStaysReadable) {
    // A regular file stands where a parent folder is needed, so creating the data folder fails
    // even for a user whom permission bits would not stop.
    WriteFile("not a folder");
    PlayerPrefs::SetDataDirectory(folder.path() / "prefs" / "inside");
    PlayerPrefs::SetString("Save", "kept in memory");
    EXPECT_EQ(PlayerPrefs::GetString("Save"), "kept in memory");
    ASSERT_FALSE(log.errors.empty());
    EXPECT_NE(log.errors.back().find("not saved"), std::string::npos);
}

TEST(PlayerPrefsFolderTest, FollowsTheXdgDataHome) {
    struct Case {
        const char* dataHome; // nullptr: unset
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/data", "/srv/data/wildkart"},
        {nullptr, "/home/driver/.local/share/wildkart"},
        {"", "/home/driver/.local/share/wildkart"},
        {"relative/data", "/home/driver/.local/share/wildkart"}, // only absolute paths count
    };
    // Both values are copied because setenv and unsetenv may invalidate what getenv returned. The
    // raw savedDataHome pointer is later only tested for null, to tell an unset variable from an
    // empty one.
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* savedDataHome = std::getenv("XDG_DATA_HOME");
    const std::string savedDataHomeText = savedDataHome ? savedDataHome : "";
    ::setenv("HOME", "/home/driver", 1);
    for (const Case& c : cases) {
        if (c.dataHome)
            ::setenv("XDG_DATA_HOME", c.dataHome, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(PlayerPrefs::DefaultDataDirectory(), c.expected) << (c.dataHome ? c.dataHome : "unset");
    }
    ::setenv("HOME", savedHome.c_str(), 1);
    if (savedDataHome)
        ::setenv("XDG_DATA_HOME", savedDataHomeText.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(PlayerPrefs::FilePath(), PlayerPrefs::DefaultDataDirectory() / "prefs");
}

// ---------------------------------------------------------------------------------------------
// Killed mid-save

// A save text that names its own generation and can be checked byte for byte; a few megabytes, so
// that a kill often lands inside the write.
std::string Payload(int generation) {
    const std::string head = "generation " + std::to_string(generation) + "\r\n";
    // At least 2 MiB, plus 0 to 6 steps of 100,003 bytes, so consecutive generations differ in
    // length and leftovers of a longer text would show.
    std::string text(head.size() + (2u << 20) + static_cast<std::size_t>(generation % 7) * 100'003u, '\n');
    // Every 61st position keeps its line break. The other letters shift with the generation: at i
    // = 100 in generation 3, 103 % 26 is 25, which gives 'z'.
    for (std::size_t i = head.size(); i < text.size(); ++i)
        if (i % 61 != 0) text[i] = static_cast<char>('a' + (i + static_cast<std::size_t>(generation)) % 26);
    return text.replace(0, head.size(), head);
}

int GenerationOf(const std::string& payload) {
    // stoi stops at the carriage return, so "generation 12\r\n" gives 12. It throws when no number
    // follows the prefix.
    return std::stoi(payload.substr(std::string("generation ").size()));
}

// Saves new generations until killed, reporting each one that is complete.
[[noreturn]] void SaveForever(int firstGeneration, int progress) {
    for (int generation = firstGeneration;; ++generation) {
        // The order matters to the parent: text, then counter, then report. A number in the pipe
        // therefore means that both setters have returned.
        PlayerPrefs::SetString("Save", Payload(generation));
        PlayerPrefs::SetInt("Generation", generation);
        // _exit skips the destructors and exit handlers that the child inherited from the test
        // program.
        if (::write(progress, &generation, sizeof generation) < 0) ::_exit(1);
    }
}

TEST_F(PlayerPrefsTest, KillDuringSavesLeavesTheOldOrTheNewState) {
    std::mt19937 random(20240611);
    int lastGeneration = -1;
    for (int round = 0; round < 25; ++round) {
        // Continues from the counter, not the text: after a kill that left text 9 and counter 8,
        // generation 9 is saved again.
        const int firstGeneration = lastGeneration + 1;
        int progress[2];
        ASSERT_EQ(::pipe(progress), 0);
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(progress[0]);
            // Never returns, so the child cannot run on into the checks below or the fixture's
            // destructor.
            SaveForever(firstGeneration, progress[1]);
        }
        ::close(progress[1]);
        // Wait for one complete save, then kill within the next two saves' time, whatever the
        // machine's speed (sanitizer builds are many times slower).
        int completed = -1;
        // The parent has closed its own write end, so if the child dies early this read returns 0
        // and fails instead of waiting forever.
        ASSERT_EQ(::read(progress[0], &completed, sizeof completed), static_cast<ssize_t>(sizeof completed));
        const auto saveTime = std::chrono::steady_clock::now() - start;
        std::uniform_int_distribution<long long> delay(0, 2 * saveTime.count());
        std::this_thread::sleep_for(std::chrono::steady_clock::duration(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(progress[0]);
        // Makes sure the kill ended the child, not the _exit(1) after a failed write.
        ASSERT_TRUE(WIFSIGNALED(status));

        Restart();
        const std::string save = PlayerPrefs::GetString("Save");
        ASSERT_TRUE(log.errors.empty()) << log.errors.front();
        // A kill between creating the temporary file and renaming it leaves prefs.XXXXXX; the next start
        // removes it.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            ASSERT_EQ(entry.path().filename(), "prefs") << "round " << round;
        ASSERT_FALSE(save.empty()) << "a completed save vanished in round " << round;
        const int generation = GenerationOf(save);
        ASSERT_EQ(save, Payload(generation)) << "round " << round;
        // The counter is written after the text, so it is the text's generation or the one before;
        // and the save reported complete before the kill is never lost.
        const int counter = PlayerPrefs::GetInt("Generation", -1);
        ASSERT_TRUE(counter == generation || counter == generation - 1) << counter << " vs " << generation;
        ASSERT_GE(counter, firstGeneration);
        // The counter can lag one behind the text, so it names the last generation known to be
        // saved in full.
        lastGeneration = counter;
    }
}

} // namespace
} // namespace engine
