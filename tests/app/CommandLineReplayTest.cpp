// Replays through the command line: a headless race recorded with --record, its player pressing the item and
// reset keys, plays back with --headless --replay to the same finishing order, times, best laps and item
// tallies on every track; the last finished race is kept beside the save; a replay whose inputs were changed
// is reported as drifted, and a damaged or missing file is refused in one line. A race drawn in a window
// replays headless. A time trial's recording and its ghost play back as the player alone; a paused replay
// still ends after its --frames.
#include "game/replay/ReplayFile.h"
#include "tests/app/ProgramRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace app {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const std::vector<std::string> kTracks = {"CityTrack1", "BeachTrack1",  "ForestTrack1",
                                          "SnowTrack1", "DesertTrack1", "VolcanoTrack1"};

// The player (on autopilot) skips the intro, fires items and resets the kart now and then: only the
// recording can say when.
constexpr char kPresses[] =
    "wait 2.5\nclick 1180 592\nwait 11.5\nkey e\nwait 3\nkey r\nwait 3\nkey e\nwait 2\nkey q\nwait 4\nkey e\n"
    "wait 3\nkey r\nwait 600\n";

// The report without the lines that measure the machine (speed, memory) or the playback itself.
std::string RaceLines(const std::string& aReport) {
    std::istringstream lines(aReport);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with("speed:") && !line.starts_with("peak memory:") && !line.starts_with("replay:"))
            kept += line + "\n";
    return kept;
}

int Count(const std::string& aText, const std::string& aPart) {
    int count = 0;
    for (std::size_t at = aText.find(aPart); at != std::string::npos; at = aText.find(aPart, at + 1))
        ++count;
    return count;
}

class ReplayCommandLineTest : public ::testing::Test {
protected:
    ReplayCommandLineTest() {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "presses.txt") << kPresses;
    }
    ~ReplayCommandLineTest() override { std::filesystem::remove_all(folder); }

    ProgramRun Race(const std::string& aTrack, std::vector<std::string> anExtra) const {
        std::vector<std::string> arguments = {
            "--headless", "--race", aTrack,   "--character", "Rhino",      "--autopilot",
            "--laps",     "1",      "--seed", "5",           "--data-dir", (folder / "race").string()};
        arguments.insert(arguments.end(), anExtra.begin(), anExtra.end());
        return RunWildkart(arguments);
    }
    ProgramRun Replay(const std::filesystem::path& aFile) const {
        return RunWildkart(
            {"--headless", "--replay", aFile.string(), "--data-dir", (folder / "replay").string()});
    }
    std::string Presses() const { return (folder / "presses.txt").string(); }

    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("wildkart-replays-" + std::to_string(::getpid()));
};

class EveryTrack : public ReplayCommandLineTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryTrack, ARecordedRaceReplaysToTheSameResults) {
    const std::filesystem::path file = folder / (GetParam() + ".wkr");
    const ProgramRun recorded = Race(GetParam(), {"--record", file.string(), "--input-script", Presses()});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    ASSERT_THAT(recorded.out, HasSubstr("player one"));

    const ProgramRun replayed = Replay(file);
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(replayed.err, "");
    EXPECT_EQ(RaceLines(replayed.out), RaceLines(recorded.out));
    EXPECT_THAT(replayed.out, HasSubstr("replay: all "));
}

INSTANTIATE_TEST_SUITE_P(Tracks, EveryTrack, ::testing::ValuesIn(kTracks));

TEST_F(ReplayCommandLineTest, ThePlayersPressesChangeTheRaceAndTheLastRaceIsKept) {
    const ProgramRun pressed = Race("CityTrack1", {"--input-script", Presses()});
    const ProgramRun plain = Race("CityTrack1", {});
    ASSERT_EQ(pressed.exitCode, 0) << pressed.err;
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_NE(RaceLines(pressed.out), RaceLines(plain.out)) << "the presses should have changed the race";

    // The game kept the last finished race (the plain one) beside the save.
    const ProgramRun replayed = Replay(folder / "race" / "replays" / "last.wkr");
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(RaceLines(replayed.out), RaceLines(plain.out));
}

TEST_F(ReplayCommandLineTest, AReplayWhoseInputsChangedDrifts) {
    const std::filesystem::path file = folder / "race.wkr";
    ASSERT_EQ(Race("CityTrack1", {"--record", file.string()}).exitCode, 0);
    game::ReplayFile::Decoded read = game::ReplayFile::Read(file);
    ASSERT_TRUE(read.replay) << read.error;
    const game::Replay& recorded = *read.replay;

    // Player one holds the reset button for half a second in the middle of the race.
    game::Replay changed(recorded.Characters());
    changed.setup = recorded.setup;
    const auto player = static_cast<std::size_t>(
        std::find(recorded.Characters().begin(), recorded.Characters().end(), "Rhino") -
        recorded.Characters().begin());
    const std::size_t middle = recorded.TickCount() / 2;
    for (std::size_t tick = 0; tick < recorded.TickCount(); ++tick) {
        std::vector<game::DriverInput> inputs;
        for (int kart = 0; kart < recorded.KartCount(); ++kart)
            inputs.push_back(recorded.Input(tick, kart));
        if (tick >= middle && tick < middle + 25) inputs[player].reset = true;
        changed.AddTick(recorded.FrameSeconds(tick), inputs);
    }
    for (const game::ReplayCheckpoint& checkpoint : recorded.Checkpoints())
        changed.AddCheckpoint(checkpoint);
    ASSERT_EQ(game::ReplayFile::Write(file, changed), "");

    const ProgramRun replayed = Replay(file);
    EXPECT_EQ(replayed.exitCode, 1);
    EXPECT_THAT(replayed.err,
                ::testing::MatchesRegex(
                    "wildkart: the replay .*race.wkr drifted: after [0-9]+ frames .*Rhino.* not "
                    "where the recording had them; the order above is not the recorded race's\n"));
}

TEST_F(ReplayCommandLineTest, ADamagedOrMissingReplayIsRefusedInOneLine) {
    const std::filesystem::path file = folder / "race.wkr";
    ASSERT_EQ(Race("CityTrack1", {"--record", file.string()}).exitCode, 0);
    std::string bytes = Slurp(file.string());
    bytes[bytes.size() / 3] = static_cast<char>(bytes[bytes.size() / 3] ^ 1);
    std::ofstream(folder / "damaged.wkr", std::ios::binary) << bytes;
    std::ofstream(folder / "picture.wkr", std::ios::binary) << "\x89PNG\r\n\x1a\n";
    const struct {
        std::string file;
        std::string why;
    } cases[] = {
        {"damaged.wkr", "it is damaged (its checksum does not match)"},
        {"picture.wkr", "it is not a replay"},
        {"none.wkr", "there is no such file"},
    };
    for (const auto& c : cases) {
        const std::string path = (folder / c.file).string();
        const ProgramRun replayed = Replay(path);
        EXPECT_EQ(replayed.exitCode, 1) << c.file;
        EXPECT_EQ(replayed.err, "wildkart: the replay " + path + " was refused: " + c.why + "\n");
        EXPECT_EQ(replayed.out, "") << c.file;
    }
}

// Through the menus: the results' Replay button plays the race again to its own results and changes no
// progress (no second win, stars, record or medal); a retry from there is the player's own race again.
TEST_F(ReplayCommandLineTest, TheResultsReplayButtonPlaysTheRaceAgainAndChangesNoProgress) {
    auto journey = [&](const std::string& aScript, const std::string& aData) {
        return RunWildkart({"--headless", "--data-dir", (folder / aData).string(), "--autopilot", "--laps",
                            "1", "--seed", "2", "--log", "--input-script",
                            std::string(WK_SOURCE_DIR) + "/tests/app/data/" + aScript});
    };
    const ProgramRun watched = journey("ReplayJourney.txt", "watched");
    const ProgramRun raced = journey("RaceWithoutReplayJourney.txt", "raced");
    ASSERT_EQ(watched.exitCode, 0) << watched.err;
    ASSERT_EQ(raced.exitCode, 0) << raced.err;
    EXPECT_THAT(watched.err, HasSubstr("log: Replay: played to its end, every checkpoint matched"));

    EXPECT_THAT(raced.err, Not(HasSubstr("log: Replay:")));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "watched" / "replays" / "last.wkr"));
    const std::string progress = Slurp((folder / "raced" / "prefs").string());
    EXPECT_THAT(progress, HasSubstr("Stars"));
    EXPECT_EQ(Slurp((folder / "watched" / "prefs").string()), progress);

    // The race retried from the replay's results is recorded (and counted) as the player's own.
    const ProgramRun retried = journey("ReplayThenRetryJourney.txt", "retried");
    ASSERT_EQ(retried.exitCode, 0) << retried.err;
    EXPECT_EQ(Count(retried.err, "log: Replay written: "), 2) << retried.err;
}

// A race drawn in a window, every look running (drivers, wheels, particles, the race display), replays
// headless, where none of them run, through every checkpoint to the race a headless run of its seed has.
TEST_F(ReplayCommandLineTest, ARaceDrawnInAWindowReplaysHeadlessToTheSameRace) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::filesystem::path file = folder / "drawn.wkr";
    std::ofstream(folder / "watch.txt") << "until ResultsPanel 120\nquit\n";
    const ProgramRun drawn =
        RunWildkart({"--race", "CityTrack1", "--character", "Rhino", "--autopilot", "--laps", "1", "--seed",
                     "5", "--record", file.string(), "--input-script", (folder / "watch.txt").string(),
                     "--width", "320", "--height", "180", "--data-dir", (folder / "drawn").string()});
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;

    const ProgramRun replayed = Replay(file);
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_THAT(replayed.out, HasSubstr("replay: all "));
    EXPECT_EQ(RaceLines(replayed.out), RaceLines(Race("CityTrack1", {}).out));
}

// Watched in a window, the viewer's keys reach the replay through the frame loop: at 4x a one-lap race plays
// to its end within seventeen seconds, paused it does not move on.
TEST_F(ReplayCommandLineTest, TheViewerPausesAndSpeedsUpTheReplayInAWindow) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::filesystem::path file = folder / "race.wkr";
    ASSERT_EQ(Race("CityTrack1", {"--record", file.string()}).exitCode, 0);
    const struct {
        const char* keys;
        bool ends;
    } cases[] = {{"key 5\n", true}, {"key =\nkey =\nkey p\n", false}};
    for (const auto& c : cases) {
        std::ofstream(folder / "viewer.txt") << "until InterfacePanel 60\n" << c.keys << "wait 17\nquit\n";
        const ProgramRun watched = RunWildkart(
            {"--replay", file.string(), "--input-script", (folder / "viewer.txt").string(), "--width", "320",
             "--height", "180", "--log", "--data-dir", (folder / "replay").string()});
        EXPECT_EQ(watched.exitCode, 0) << c.keys << watched.err;
        EXPECT_EQ(watched.err.find("log: Replay: played to its end, every checkpoint matched") !=
                      std::string::npos,
                  c.ends)
            << c.keys;
    }
}

// The report's standings: the track, then a line a kart.
std::string Standings(const std::string& aReport) {
    return aReport.substr(0, aReport.find("item objects left"));
}

// A time trial watched again is the player alone, as driven: its recording (--record) and the ghost the run
// became both play back through every checkpoint to the recorded time, headless and in a window.
TEST_F(ReplayCommandLineTest, ATimeTrialPlaysBackAsThePlayerAlone) {
    const std::filesystem::path recording = folder / "trial.wkr";
    const ProgramRun trial = RunWildkart({"--headless", "--race", "CityTrack1", "--character", "Rhino",
                                          "--autopilot", "--time-trial", "--seed", "3", "--data-dir",
                                          (folder / "race").string(), "--record", recording.string()});
    ASSERT_EQ(trial.exitCode, 0) << trial.err;
    const std::filesystem::path ghost = folder / "race" / "ghosts" / "CityTrack1.wkg";
    ASSERT_TRUE(std::filesystem::is_regular_file(ghost));
    ASSERT_THAT(Standings(trial.out), HasSubstr(" 1. Rhino"));
    for (const std::filesystem::path& file : {recording, ghost}) {
        const ProgramRun replayed = Replay(file);
        EXPECT_EQ(replayed.exitCode, 0) << file << replayed.err;
        EXPECT_EQ(Standings(replayed.out), Standings(trial.out)) << file;
        EXPECT_THAT(replayed.out, HasSubstr("replay: all ")) << file;
    }

    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::ofstream(folder / "watch.txt") << "until InterfacePanel 60\nkey 5\nwait 8\nquit\n";
    const ProgramRun watched =
        RunWildkart({"--replay", ghost.string(), "--input-script", (folder / "watch.txt").string(), "--width",
                     "320", "--height", "180", "--log", "--data-dir", (folder / "replay").string()});
    EXPECT_EQ(watched.exitCode, 0) << watched.err;
    EXPECT_THAT(watched.err, HasSubstr(" race steps of CityTrack1"));
    EXPECT_THAT(watched.err, Not(HasSubstr("Replay drifted")));
}

// --frames counts the program's frames, not the race's: a replay paused in a window still ends on its last
// frame, the one the screenshot shows, before the script's quit.
TEST_F(ReplayCommandLineTest, APausedReplayInAWindowEndsAfterItsFrames) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::filesystem::path file = folder / "race.wkr";
    ASSERT_EQ(Race("CityTrack1", {"--record", file.string()}).exitCode, 0);
    std::ofstream(folder / "pause.txt") << "until InterfacePanel 60\nkey p\nwait 60\nquit\n";
    const std::filesystem::path shot = folder / "paused.png";
    const ProgramRun watched =
        RunWildkart({"--replay", file.string(), "--input-script", (folder / "pause.txt").string(), "--frames",
                     "900", "--screenshot", shot.string(), "--width", "320", "--height", "180", "--data-dir",
                     (folder / "replay").string()});
    EXPECT_EQ(watched.exitCode, 0) << watched.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(shot));
}

} // namespace
} // namespace app
