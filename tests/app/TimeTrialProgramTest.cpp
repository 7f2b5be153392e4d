// Time trials through the program's command line: the player alone without items, the record and the
// ghost it keeps, the ghost raced on the next run following its recorded run on every track, and ghost
// files that must be refused. The journey from the menu's Time Trial button to the results' new record runs
// through the real interface.
#include "game/replay/Replay.h"
#include "tests/app/ProgramRun.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;

// A fresh data folder, and a mod folder whose globals make CityTrack1's stored record slow enough for the
// autopilot to beat it.
struct TrialFolders {
    fs::path data;
    fs::path assets;

    explicit TrialFolders(const std::string& aName) {
        const fs::path root = ::testing::TempDir() + "wildkart-" + aName + "-" + std::to_string(::getpid());
        fs::remove_all(root);
        data = root / "data";
        assets = root / "assets";
        fs::create_directories(data);
        fs::create_directories(assets);
        std::string globals = Slurp(std::string(WK_SOURCE_DIR) + "/assets/Globals.txt");
        const std::string record = "#CityTrack1:99.0";
        globals.replace(globals.find(record), record.size(), "#CityTrack1:200.0");
        std::ofstream(assets / "Globals.txt") << globals;
    }
    ~TrialFolders() { fs::remove_all(data.parent_path()); }

    fs::path Ghost(const std::string& aTrack) const { return data / "ghosts" / (aTrack + ".wkg"); }

    // The autopilot picks its lanes by the seed.
    ProgramRun Run(const std::string& aTrack, int aSeed = 1, std::vector<std::string> anExtra = {}) const {
        std::vector<std::string> arguments = {
            "--headless",   "--race",      aTrack,         "--character",         "Rhino",
            "--time-trial", "--autopilot", "--seed",       std::to_string(aSeed), "--data-dir",
            data.string(),  "--assets",    assets.string()};
        arguments.insert(arguments.end(), anExtra.begin(), anExtra.end());
        return RunWildkart(arguments);
    }
};

const std::vector<std::string> kTracks = {"CityTrack1", "BeachTrack1",  "ForestTrack1",
                                          "SnowTrack1", "DesertTrack1", "VolcanoTrack1"};

std::size_t Count(const std::string& aText, const std::string& aPart) {
    std::size_t count = 0;
    for (std::size_t at = aText.find(aPart); at != std::string::npos; at = aText.find(aPart, at + 1))
        ++count;
    return count;
}

// The checkpoints the report says the ghost matched; -1 when it says none.
int MatchedCheckpoints(const std::string& aReport) {
    for (const char* after : {"raced, ", "after "}) {
        const std::size_t at =
            aReport.find(std::string("ghost: ") + (after[0] == 'r' ? "raced, " : "drifted"));
        if (at == std::string::npos) continue;
        const std::size_t number = aReport.find(after, at) + std::string(after).size();
        return std::stoi(aReport.substr(number));
    }
    return -1;
}

// The player's race time in the report, in seconds.
float RaceSeconds(const std::string& aReport) {
    const std::size_t at = aReport.find(" race ");
    if (at == std::string::npos) return 0.0f;
    const std::size_t colon = aReport.find(':', at);
    return static_cast<float>(std::stoi(aReport.substr(at + 6)) * 60) + std::stof(aReport.substr(colon + 1));
}

// The ghost checks its position every few seconds (a physics step is 0.02 s) until its run or the racing
// one ends: a ghost that kept its line matched every checkpoint the shorter of the two runs passed.
void ExpectTheGhostKeptItsLine(const ProgramRun& aGhostsRun, const ProgramRun& aRacingRun) {
    constexpr float kCheckpointSeconds = static_cast<float>(game::Replay::kTicksPerCheckpoint) * 0.02f;
    EXPECT_EQ(aRacingRun.exitCode, 0);
    EXPECT_EQ(aRacingRun.err, "");
    EXPECT_NE(aRacingRun.out.find("checkpoints matched, no drift"), std::string::npos) << aRacingRun.out;
    const float both = std::min(RaceSeconds(aGhostsRun.out), RaceSeconds(aRacingRun.out));
    EXPECT_GT(both, 60.0f) << aGhostsRun.out << aRacingRun.out;
    EXPECT_GE(MatchedCheckpoints(aRacingRun.out), static_cast<int>(both / kCheckpointSeconds) - 1)
        << aRacingRun.out;
}

TEST(TimeTrialProgramTest, RacesAloneSetsTheRecordAndRacesTheKeptGhostNextTime) {
    const TrialFolders folders("time-trial");
    const ProgramRun first = folders.Run("CityTrack1");
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.err, "");
    // One kart in the finishing order, no item used, and a record beaten from its stored 200 s.
    EXPECT_NE(first.out.find(" 1. Rhino (Rhino, player one)"), std::string::npos) << first.out;
    EXPECT_EQ(first.out.find(" 2. "), std::string::npos) << first.out;
    EXPECT_EQ(first.out.find(" used "), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("time trial: new record (was 3:20.00)"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("ghost: none raced; the run is the new ghost: "), std::string::npos)
        << first.out;
    ASSERT_TRUE(fs::is_regular_file(folders.Ghost("CityTrack1")));
    EXPECT_GT(fs::file_size(folders.Ghost("CityTrack1")), 0u);

    // The record was saved: the next run has the first run's time to beat, and the ghost beside it.
    const ProgramRun second = folders.Run("CityTrack1");
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.out.find("(was 3:20.00)"), std::string::npos) << second.out;
    EXPECT_EQ(second.out.find("no record"), std::string::npos) << second.out;
    EXPECT_EQ(second.out.find("ghost: none raced"), std::string::npos) << second.out;
}

// The whole three laps of every track, past the walls, puddles, ramps and vents on the way: the ghost
// replays its run bit for bit beside the player's kart.
class GhostOnEveryTrack : public ::testing::TestWithParam<std::string> {};

TEST_P(GhostOnEveryTrack, FollowsItsRecordedRunAtEveryCheckpoint) {
    const TrialFolders folders("ghost-line-" + GetParam());
    const ProgramRun first = folders.Run(GetParam());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // Other lanes than the ghost's.
    ExpectTheGhostKeptItsLine(first, folders.Run(GetParam(), 2));
}

INSTANTIATE_TEST_SUITE_P(Tracks, GhostOnEveryTrack, ::testing::ValuesIn(kTracks));

// A run raced beside a ghost is recorded as if it were alone: kept as the next ghost, it keeps its line too.
TEST(TimeTrialProgramTest, ARunRacedBesideAGhostReplaysAsTheNextGhost) {
    const TrialFolders folders("ghost-of-a-ghost-race");
    ASSERT_EQ(folders.Run("CityTrack1").exitCode, 0);
    // Other lanes, until a run beats the ghost and replaces it.
    std::optional<ProgramRun> kept;
    for (int seed = 2; seed < 8 && !kept; ++seed) {
        ProgramRun run = folders.Run("CityTrack1", seed);
        ASSERT_NE(run.out.find("checkpoints matched, no drift"), std::string::npos) << run.out;
        if (run.out.find("the run is the new ghost") != std::string::npos) kept = std::move(run);
    }
    ASSERT_TRUE(kept) << "no run beat the first ghost";
    ExpectTheGhostKeptItsLine(*kept, folders.Run("CityTrack1", 9));
}

// The same run watched again from its recording, without the ghost it was raced beside, drives as it did.
TEST(TimeTrialProgramTest, ARunRacedBesideAGhostReplaysFromItsRecordingAlone) {
    const TrialFolders folders("ghost-race-replay");
    ASSERT_EQ(folders.Run("BeachTrack1").exitCode, 0);
    const fs::path file = folders.data / "beside.wkr";
    const ProgramRun raced = folders.Run("BeachTrack1", 2, {"--record", file.string()});
    ASSERT_NE(raced.out.find("checkpoints matched, no drift"), std::string::npos) << raced.out;
    const ProgramRun replayed = RunWildkart(
        {"--headless", "--replay", file.string(), "--data-dir", (folders.data / "watch").string()});
    EXPECT_EQ(replayed.exitCode, 0);
    EXPECT_EQ(replayed.err, "");
    EXPECT_NE(replayed.out.find("replay: all "), std::string::npos) << replayed.out;
}

// A ghost that cannot race is refused with one line naming the file; the run goes on without it and its
// own run becomes the ghost.
TEST(TimeTrialProgramTest, RefusesDamagedAndForeignGhostsAndRacesWithout) {
    const TrialFolders folders("ghost-refusal");
    ASSERT_EQ(folders.Run("BeachTrack1").exitCode, 0);
    ASSERT_EQ(folders.Run("CityTrack1").exitCode, 0);
    const std::string good = Slurp(folders.Ghost("CityTrack1").string());
    ASSERT_FALSE(good.empty());
    const std::string beach = Slurp(folders.Ghost("BeachTrack1").string());
    struct Case {
        const char* name;
        std::string bytes;
        std::string said;
    };
    std::string flipped = good;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5a);
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() / 2), ""},
        {"one byte changed", flipped, ""},
        {"not a ghost at all", "WKRP but nothing else", ""},
        {"a ghost of another track", beach, "is a ghost of BeachTrack1, not of CityTrack1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(folders.Ghost("CityTrack1"), std::ios::binary | std::ios::trunc) << c.bytes;
        const ProgramRun run = folders.Run("CityTrack1");
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(Count(run.err, "\n"), 1u) << run.err;
        EXPECT_TRUE(run.err.starts_with("error: ")) << run.err;
        EXPECT_NE(run.err.find(folders.Ghost("CityTrack1").string()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.said + (c.said.empty() ? "" : "; ")), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("the time trial runs without a ghost"), std::string::npos) << run.err;
        EXPECT_NE(run.out.find("ghost: none raced; the run is the new ghost"), std::string::npos) << run.out;
        EXPECT_NE(Slurp(folders.Ghost("CityTrack1").string()), c.bytes);
    }
}

// From the main menu: the Time Trial button, a track and a character, the run with the record on the
// display, and the results' box with the new record. The script fails the run when a screen does not show.
TEST(TimeTrialProgramTest, MenuTimeTrialReachesTheResultsWithANewRecord) {
    const TrialFolders folders("time-trial-menu");
    const ProgramRun run =
        RunWildkart({"--headless", "--data-dir", folders.data.string(), "--assets", folders.assets.string(),
                     "--autopilot", "--seed", "1", "--input-script",
                     std::string(WK_SOURCE_DIR) + "/tests/app/data/TimeTrialJourney.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(fs::is_regular_file(folders.Ghost("CityTrack1")));
}

} // namespace
} // namespace app
