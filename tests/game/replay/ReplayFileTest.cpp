// Replay files: what is written reads back bit for bit, for a race and for a one-kart ghost, stays small, and
// a damaged, cut-short, foreign or other-version file is refused with a line naming it.
#include "game/replay/ReplayFile.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace game {
namespace {

// A race-like recording: computer drivers steering smoothly, a person on keys, items and a reset now and
// then.
Replay Recording(int aKarts, std::size_t aTicks) {
    // The replay gets one name per kart, and kart 0 is the one steered like a person on keys.
    std::vector<std::string> characters;
    for (int kart = 0; kart < aKarts; ++kart)
        characters.push_back(kart == 0 ? "Rhino" : "Kart" + std::to_string(kart));
    Replay replay(characters);
    // 0xdeadbeef and 0xffffffff both have their top bit set, so a number stored too narrow would
    // come back different and fail the comparison.
    replay.setup = {
        "BeachTrack1",          "Rhino", "Pig", 2, 0xdeadbeefu, true, GameData::Clients::Lumo, true, "Hard",
        {1, 2, 3, 0xffffffffu}, 0.0125,  1234u};
    // Both lists are reused from tick to tick. The inner loop overwrites each kart's entry before
    // the tick is added.
    std::vector<DriverInput> inputs(static_cast<std::size_t>(aKarts));
    std::vector<engine::Vector3> positions(static_cast<std::size_t>(aKarts));
    for (std::size_t tick = 0; tick < aTicks; ++tick) {
        for (int kart = 0; kart < aKarts; ++kart) {
            DriverInput& input = inputs[static_cast<std::size_t>(kart)];
            // Time in seconds plus the kart's number, so neighbouring karts are one radian apart
            // on the sine and their tracks differ.
            const float t = static_cast<float>(tick) * 0.02f + static_cast<float>(kart);
            // Kart 0 holds -1 for ticks 0 to 39, 0 for 40 to 79 and 1 for 80 to 119, then starts
            // over. The others sweep between -2.5 and 2.5, so a format that clamped steering to
            // [-1, 1] would not read back equal.
            input.steer = kart == 0 ? static_cast<float>((tick / 40) % 3) - 1.0f : 2.5f * std::sin(t);
            input.throttle = tick % 500 < 20 ? -1.0f : 1.0f;
            // Negative zero equals zero in a float comparison but has different bits, which a
            // bit-exact format must carry too.
            input.lookBack = tick % 300 < 10 ? 1.0f : -0.0f;
            input.drift = tick % 90 < 30;
            input.use = tick % 211 == 0;
            // Pressed for a single tick, and only recordings longer than 777 ticks contain it.
            input.reset = tick == 777;
            positions[static_cast<std::size_t>(kart)] = {t, 0.5f * t, -t};
        }
        // Every seventh tick lasts 1/60 s and the rest 0.02 s, so the step length has to be kept
        // per tick.
        replay.AddTick(tick % 7 == 0 ? 1.0f / 60.0f : 0.02f, inputs);
        // Asked after the tick is added, so a checkpoint holds the positions that belong to the
        // tick just recorded.
        if (replay.CheckpointDue()) replay.AddCheckpoint(positions);
    }
    return replay;
}

TEST(ReplayFileTest, ReadsBackWhatItWrote) {
    const struct {
        const char* what;
        int karts;
        std::size_t ticks;
        ReplayTicks kind = ReplayTicks::Frames;
    } cases[] = {{"a race", 8, 3000},
                 {"a time trial", 1, 3000},
                 {"a ghost", 1, 3000, ReplayTicks::RaceSteps},
                 {"a race with no ticks", 8, 0}};
    for (const auto& c : cases) {
        Replay written = Recording(c.karts, c.ticks);
        // Recording leaves the kind at its default, so the case's own kind is set before encoding.
        written.setup.ticks = c.kind;
        const ReplayFile::Decoded read = ReplayFile::Decode(ReplayFile::Encode(written));
        // The replay is empty when decoding fails, so this has to stop the test before the lines
        // below dereference it.
        ASSERT_TRUE(read.replay) << c.what << ": " << read.error;
        EXPECT_EQ(*read.replay, written) << c.what;
        // Whole-number division: a last, unfinished stretch of ticks gets no checkpoint, and a
        // recording without ticks has none.
        EXPECT_EQ(read.replay->Checkpoints().size(), c.ticks / Replay::kTicksPerCheckpoint) << c.what;
    }
}

// Ghosts kept before their ticks were marked never took the random numbers' state: they read as race steps.
TEST(ReplayFileTest, AnUnmarkedGhostReadsAsRaceSteps) {
    Replay ghost = Recording(1, 600);
    // Recording fills the state with non-zero numbers, so it is cleared here. The kind of ticks is
    // left alone, and the decoder has to settle it from the empty state.
    ghost.setup.randomState = {};
    const ReplayFile::Decoded read = ReplayFile::Decode(ReplayFile::Encode(ghost));
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(read.replay->setup.ticks, ReplayTicks::RaceSteps);
}

TEST(ReplayFileTest, KeepsInputsCompact) {
    // A minute of a kart held straight compresses to a few runs; a smoothly steering one stays far under the
    // 14 bytes a tick of its raw inputs.
    Replay replay({"Rhino"});
    // 3000 ticks of 0.02 s are the minute. Steering changes once, at tick 1500, so the track is
    // two constant stretches.
    for (int tick = 0; tick < 3000; ++tick) {
        const DriverInput input{tick < 1500 ? 0.0f : 1.0f, 1.0f, 0.0f, false, false, false};
        replay.AddTick(0.02f, std::span(&input, 1));
    }
    // Raw, this track would be 3000 times 14, or 42000 bytes.
    EXPECT_LT(ReplayFile::InputTrackBytes(replay, 0), 32u);
    const Replay race = Recording(8, 3000);
    // Kart 3 is one of the sine-steered ones. The limit of 7 bytes a tick is half the raw size,
    // 21000 bytes against 42000.
    EXPECT_LT(ReplayFile::InputTrackBytes(race, 3), 3000u * 7u);
}

// A checksum tells a faithful playback from one a kart drifted in, by the smallest step of a float.
TEST(ReplayFileTest, CheckpointsNameTheKartsThatDrifted) {
    Replay replay({"Rhino", "Pig"});
    const std::vector<engine::Vector3> recorded = {{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}};
    replay.AddCheckpoint(recorded);
    std::vector<engine::Vector3> played = recorded;
    EXPECT_TRUE(replay.Mismatches(replay.Checkpoints()[0], played).empty());
    // The next float above 6 is about 0.0000005 away, so the comparison must be exact and not
    // within a tolerance.
    played[1].z = std::nextafter(6.0f, 7.0f);
    // The result lists kart indices. Kart 0 did not move, so only 1 is in it.
    EXPECT_EQ(replay.Mismatches(replay.Checkpoints()[0], played), std::vector<int>{1});
}

TEST(ReplayFileTest, RefusesWhatIsNotASoundReplay) {
    const std::string good = ReplayFile::Encode(Recording(8, 400));
    // Returns a changed copy and leaves the good bytes alone. The exclusive or always changes one
    // bit, so the byte is sure to differ whatever it held.
    auto flipped = [&](std::size_t at) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
        return bytes;
    };
    std::string otherVersion = good;
    // The version follows the four bytes of magic. The checksum is not made anew here, so the
    // version has to be judged before the checksum for its own message to appear.
    otherVersion[4] = 2;
    // The messages also fix the order of the checks. Two bytes fail on the magic, seven bytes with
    // the right magic count as cut short, and extra bytes at the end are reported as such and not
    // as damage.
    const struct {
        const char* what;
        std::string bytes;
        std::string error;
    } cases[] = {
        {"empty", "", "it is empty"},
        {"foreign magic", "PK\x03\x04" + good.substr(4), "it is not a replay"},
        {"a few bytes", "WK", "it is not a replay"},
        {"the header cut", good.substr(0, 7), "it is cut short"},
        {"cut short", good.substr(0, good.size() / 2), "it is cut short"},
        {"the checksum cut", good.substr(0, good.size() - 1), "it is cut short"},
        {"junk after the end", good + "x", "it has bytes past its end"},
        {"a newer version", otherVersion, "it is a replay of version 2, this game reads version 1"},
        {"a flipped byte in the set-up", flipped(12), "it is damaged (its checksum does not match)"},
        {"a flipped byte in the inputs", flipped(good.size() / 2),
         "it is damaged (its checksum does not match)"},
        {"a flipped byte in the checksum", flipped(good.size() - 2),
         "it is damaged (its checksum does not match)"},
    };
    for (const auto& c : cases) {
        const ReplayFile::Decoded read = ReplayFile::Decode(c.bytes);
        EXPECT_FALSE(read.replay) << c.what;
        EXPECT_EQ(read.error, c.error) << c.what;
    }
}

// Gives the test a folder named after the process, so parallel runs do not meet. The destructor
// removes it even when an assertion ends the test early.
class ReplayFileOnDiskTest : public ::testing::Test {
protected:
    ~ReplayFileOnDiskTest() override { std::filesystem::remove_all(folder); }
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("wildkart-replay-" + std::to_string(::getpid()));
};

TEST_F(ReplayFileOnDiskTest, WritesAtomicallyAndNamesTheFileItRefuses) {
    // The fixture only names its folder, so the first Write has to create both levels of it.
    const std::filesystem::path file = folder / "replays" / "last.wkr";
    const Replay replay = Recording(8, 600);
    ASSERT_EQ(ReplayFile::Write(file, replay), "");
    ASSERT_EQ(ReplayFile::Write(file, replay), "") << "a second race replaces the first";
    // A default-made iterator marks the end, so the distance is the number of entries, and the one
    // entry is the replay.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1)
        << "no temporary file is left beside it";
    const ReplayFile::Decoded read = ReplayFile::Read(file);
    ASSERT_TRUE(read.replay) << read.error;
    EXPECT_EQ(*read.replay, replay);

    // Truncating leaves just the four bytes of magic. The unnamed stream closes at the end of this
    // statement, so the bytes are on file before the next line reads them.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "WKRP";
    EXPECT_EQ(ReplayFile::Read(file).error, "the replay " + file.string() + " was refused: it is cut short");
    EXPECT_EQ(ReplayFile::Read(folder / "none.wkr").error,
              "the replay " + (folder / "none.wkr").string() + " was refused: there is no such file");
}

} // namespace
} // namespace game
