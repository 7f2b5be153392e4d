// The wildkart program's exit codes and messages for help, bad command lines and good ones.
#include "app/CommandLine.h"
#include "engine/render/ImageCodec.h"
#include "tests/app/ProgramRun.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <span>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace app {
namespace {

const std::string kChoices =
    "tracks: CityTrack1, BeachTrack1, ForestTrack1, SnowTrack1, DesertTrack1, VolcanoTrack1\n"
    "characters: Rhino, Flamingo, Cat, Croc, Dog, GuineaPig, Baboon, Pig, Parrot, Dragon\n";

TEST(WildkartProgramTest, HelpListsTheOptionsTracksAndCharacters) {
    const ProgramRun run = RunWildkart({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.starts_with(Usage()));
    EXPECT_NE(run.out.find(kChoices), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

// Every one is refused with the usage and status 2 before a window opens or the game starts.
TEST(WildkartProgramTest, BadCommandLinesExitWithTwoAndExplain) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"--laps", "zero"}, "--laps needs a whole number from 1 to 99, not 'zero'"},
        {{"--race", "MoonTrack1", "--character", "Rhino"}, "no track named 'MoonTrack1'"},
        {{"--race", "CityTrack1", "--character", "Unicorn"}, "no character named 'Unicorn' races"},
        {{"--race", "CityTrack1", "--character", "Rhino", "--player-two", "rhino"},
         "the two players need different characters"},
        {{"--headless"}, "--headless needs --race, --replay, --frames, --seconds or --input-script"},
        {{"--time-trial"}, "--time-trial needs --race"},
        {{"--race", "CityTrack1", "--character", "Rhino", "--player-two", "Pig", "--time-trial"},
         "--time-trial is raced alone, without --player-two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const ProgramRun run = RunWildkart(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.starts_with("wildkart: " + c.error)) << run.err;
        EXPECT_NE(run.err.find("\n\n" + Usage()), std::string::npos);
        EXPECT_EQ(run.out, "");
    }
}

// Start-up, the loading screen and the game scene run headless, quietly, and the program ends cleanly.
TEST(WildkartProgramTest, GoodCommandLineIsAccepted) {
    const ProgramRun run =
        RunWildkart({"--headless", "--frames", "200", "--data-dir", ::testing::TempDir() + "wildkart-data"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
}

std::string Fixture(const std::string& aName) {
    return std::string(WK_SOURCE_DIR) + "/tests/app/data/" + aName;
}

// A first-time player through the real interface (clicks, then a key on the next start): the menu, a
// won race with its unlock window, Continue to the tracks with the new badge and the cup, and the same
// marks after a restart. Each script fails the run when a screen or a mark does not show.
TEST(WildkartProgramTest, FirstJourneyAndRestartKeepTheMarks) {
    const std::string data = ::testing::TempDir() + "wildkart-journey-" + std::to_string(::getpid());
    std::filesystem::remove_all(data);
    const ProgramRun first = RunWildkart({"--headless", "--data-dir", data, "--autopilot", "--laps", "1",
                                          "--seed", "5", "--input-script", Fixture("FirstJourney.txt")});
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.err, "");
    const ProgramRun again =
        RunWildkart({"--headless", "--data-dir", data, "--input-script", Fixture("ReturningJourney.txt")});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.err, "");
    std::filesystem::remove_all(data);
}

// The prefs file the program reads: one "Save" entry holding the text.
std::string PrefsWithSave(const std::string& aSave) {
    return "WildkartPrefs 1\ns 4 " + std::to_string(aSave.size()) + "\nSave" + aSave + "\nend 1\n";
}

std::string GoodSave() {
    std::ifstream in(std::string(WK_SOURCE_DIR) + "/fuzz/corpus/save_text_fuzz/good.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A damaged save once ended every start with "Got uninitialized boolean" and status 1, and a FIFO hung it.
// Now the game starts, says on the terminal (no --log) what it kept and where the copy is, and the next start
// is quiet.
TEST(WildkartProgramTest, ADamagedSaveStartsTheGameAndIsSaidOnce) {
    std::string save = GoodSave();
    ASSERT_FALSE(save.empty());
    auto with = [&](const std::string& aFrom, const std::string& aTo) {
        std::string text = save;
        return text.replace(text.find(aFrom), aFrom.size(), aTo);
    };
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        std::string said;
    };
    auto file = [](std::string aText) {
        return [aText](const std::filesystem::path& aPrefs) {
            std::ofstream(aPrefs, std::ios::binary) << aText;
        };
    };
    const std::string whole = PrefsWithSave(save);
    const Case cases[] = {
        {"SFX 1234", file(PrefsWithSave(with("SFX true", "SFX 1234"))),
         "the saved progress is damaged (SFX:"},
        {"Stars many", file(PrefsWithSave(with("Stars 42", "Stars many"))),
         "the saved progress is damaged (Stars:"},
        {"a record as nan", file(PrefsWithSave(with("CityTrack1:99.5", "CityTrack1:nan"))),
         "the saved progress is damaged (TrackRecords CityTrack1:"},
        {"missing last byte", file(whole.substr(0, whole.size() - 1)), "is damaged (bad closing line)"},
        {"fifo", [](const std::filesystem::path& aPrefs) { ASSERT_EQ(::mkfifo(aPrefs.c_str(), 0600), 0); },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path data =
            ::testing::TempDir() + "wildkart-damaged-" + std::to_string(::getpid());
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        c.make(data / "prefs");
        const ProgramRun run = RunWildkart({"--headless", "--frames", "60", "--data-dir", data.string()});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("kept as " + (data / "prefs.damaged.1").string()), std::string::npos)
            << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        const ProgramRun again = RunWildkart({"--headless", "--frames", "60", "--data-dir", data.string()});
        EXPECT_EQ(again.exitCode, 0);
        EXPECT_EQ(again.err, "");
        std::filesystem::remove_all(data);
    }
}

// The race's report without its speed and memory, which differ from run to run.
std::string RaceResult(const std::string& aReport) {
    std::string result;
    std::size_t start = 0;
    while (start < aReport.size()) {
        const std::size_t end = std::min(aReport.find('\n', start), aReport.size());
        const std::string line = aReport.substr(start, end - start);
        if (!line.starts_with("speed: ") && !line.starts_with("peak memory: ")) result += line + "\n";
        start = end + 1;
    }
    return result;
}

// A command-line race takes the level of --difficulty, or else the one the player chose in the settings;
// a stored level that is no level is said once and the race runs at normal, the game's own numbers.
TEST(WildkartProgramTest, ARaceTakesTheDifficultyOfItsCommandLineOrElseOfTheSettings) {
    const std::filesystem::path data =
        ::testing::TempDir() + "wildkart-difficulty-" + std::to_string(::getpid());
    auto race = [&](const std::string& aStoredLevel, std::vector<std::string> anOption) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        if (!aStoredLevel.empty())
            std::ofstream(data / "prefs", std::ios::binary) << "WildkartPrefs 1\ns 10 " << aStoredLevel.size()
                                                            << "\nDifficulty" << aStoredLevel << "\nend 1\n";
        std::vector<std::string> arguments = {"--headless", "--race",      "CityTrack1", "--character",
                                              "Rhino",      "--autopilot", "--laps",     "1",
                                              "--seed",     "2",           "--data-dir", data.string()};
        arguments.insert(arguments.end(), anOption.begin(), anOption.end());
        return RunWildkart(arguments);
    };
    const ProgramRun plain = race("", {});
    const ProgramRun normal = race("", {"--difficulty", "normal"});
    const ProgramRun hard = race("", {"--difficulty", "hard"});
    const ProgramRun savedHard = race("Hard", {});
    const ProgramRun savedHardRacedEasy = race("Hard", {"--difficulty", "easy"});
    const ProgramRun easy = race("", {"--difficulty", "easy"});
    const ProgramRun savedNonsense = race("Insane", {});
    for (const ProgramRun* run : {&plain, &normal, &hard, &savedHard, &savedHardRacedEasy, &easy})
        EXPECT_EQ(run->exitCode, 0) << run->err;
    EXPECT_EQ(RaceResult(normal.out), RaceResult(plain.out)) << "a new player races at normal";
    EXPECT_NE(RaceResult(hard.out), RaceResult(normal.out));
    EXPECT_NE(RaceResult(easy.out), RaceResult(normal.out));
    EXPECT_EQ(RaceResult(savedHard.out), RaceResult(hard.out)) << "the settings' level without the option";
    EXPECT_EQ(RaceResult(savedHardRacedEasy.out), RaceResult(easy.out)) << "the option before the settings";
    EXPECT_EQ(savedNonsense.exitCode, 0);
    EXPECT_EQ(RaceResult(savedNonsense.out), RaceResult(normal.out));
    EXPECT_NE(savedNonsense.err.find("the saved difficulty 'Insane' is not Easy, Normal or Hard"),
              std::string::npos)
        << savedNonsense.err;
    std::filesystem::remove_all(data);
}

// Reversing round in circles through the keys: heading back against the track the wrong-way notice shows
// after a second, and it goes once the kart has come round (the script fails on either not happening).
TEST(WildkartProgramTest, DrivingAgainstTheTrackShowsTheWrongWayNoticeUntilTurnedRound) {
    const std::string data = ::testing::TempDir() + "wildkart-wrong-way-" + std::to_string(::getpid());
    std::filesystem::remove_all(data);
    const ProgramRun run =
        RunWildkart({"--headless", "--race", "CityTrack1", "--character", "Rhino", "--seed", "1",
                     "--data-dir", data, "--input-script", Fixture("WrongWayJourney.txt")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    std::filesystem::remove_all(data);
}

// A damaged asset in a mod folder is named on the terminal (no --log) with what the game did instead; a
// cut sound on the headless (null) sound device once printed freed memory where its name belonged.
TEST(WildkartProgramTest, ADamagedAssetIsNamedOnTheTerminal) {
    const std::filesystem::path assets =
        std::filesystem::path(WK_WILDKART_PROGRAM).parent_path().parent_path() / "assets";
    struct Case {
        const char* file; // cut to its first 40 bytes
        std::vector<std::string> run;
        int exitCode;
        std::vector<std::string> said;
        const char* beside = nullptr; // copied whole: the model file that reads the cut data beside it
    };
    const std::vector<std::string> race = {"--headless",  "--race", "CityTrack1", "--character", "Rhino",
                                           "--autopilot", "--laps", "1",          "--seed",      "2"};
    const Case cases[] = {
        {"Audio/Music/MenuMusic_MSC.ogg",
         {"--headless", "--frames", "600"},
         0,
         {"/Audio/Music/MenuMusic_MSC.ogg\" is not a readable WAV or Ogg sound",
          "Music not found: Audio/Music/MenuMusic_MSC; nothing is played"}},
        {"BundleAssets/Shared/Fonts/DejaVuSans-Bold.ttf",
         {"--headless", "--frames", "60"},
         0,
         {"BundleAssets/Shared/Fonts/DejaVuSans-Bold.ttf could not be used; drawing text with the system "
          "font"}},
        {"Scenes/CityTrack1.gltf",
         race,
         1,
         {"CityTrack1.gltf' is not a readable glTF file", "wildkart: no race: "}},
        {"BundleAssets/Shared/Prefabs/Karts/Kart_Prefab.bin",
         race,
         1,
         {"Kart_Prefab.gltf' is not a readable glTF file", "Kart_Prefab.bin", "The race cannot start"},
         "BundleAssets/Shared/Prefabs/Karts/Kart_Prefab.gltf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path mod = ::testing::TempDir() + "wildkart-mod-" + std::to_string(::getpid());
        std::filesystem::remove_all(mod);
        std::filesystem::create_directories((mod / c.file).parent_path());
        const std::string whole = Slurp((assets / c.file).string());
        ASSERT_GT(whole.size(), 40u);
        std::ofstream(mod / c.file, std::ios::binary) << whole.substr(0, 40);
        if (c.beside) std::filesystem::copy_file(assets / c.beside, mod / c.beside);
        std::vector<std::string> arguments = c.run;
        for (const std::string& extra : {std::string("--assets"), mod.string(), std::string("--data-dir"),
                                         ::testing::TempDir() + "wildkart-mod-data"})
            arguments.push_back(extra);
        const ProgramRun run = RunWildkart(arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        for (const std::string& line : c.said)
            EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
        std::filesystem::remove_all(mod);
    }
}

// The autopilot drives both players of a split screen, so a split-screen race can run to its end headless.
TEST(WildkartProgramTest, TheAutopilotFinishesASplitScreenRace) {
    const ProgramRun run = RunWildkart({"--headless", "--race", "CityTrack1", "--character", "Rhino",
                                        "--player-two", "Croc", "--autopilot", "--laps", "1", "--seed", "2",
                                        "--data-dir", ::testing::TempDir() + "wildkart-split-data"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("Croc (Croc)"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("not finished"), std::string::npos) << run.out;
}

// Each half of a drawn split screen is its own player's view: on the grid, the upper camera looks over
// player one's yellow Rhino kart and the lower one over player two's pink Pig, each only in its half.
TEST(WildkartProgramTest, EachHalfOfASplitScreenShowsItsOwnPlayersKart) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::string data = ::testing::TempDir() + "wildkart-split-shot-" + std::to_string(::getpid());
    const std::string shot = data + "/split.png";
    const ProgramRun run = RunWildkart({"--race", "CityTrack1", "--character", "Rhino", "--player-two", "Pig",
                                        "--autopilot", "--seed", "4", "--width", "320", "--height", "180",
                                        "--frames", "900", "--screenshot", shot, "--data-dir", data});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string file = Slurp(shot);
    std::string error;
    const auto image = engine::ImageCodec::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()), error);
    ASSERT_TRUE(image) << error;
    ASSERT_EQ(image->width, 320);
    ASSERT_EQ(image->height, 180);
    struct Colours {
        int yellow = 0, pink = 0;
    };
    // The kart just ahead of a view's camera: the middle of the view, a little below its centre.
    const auto behindTheCamera = [&](int viewTop) {
        Colours seen;
        for (int top = viewTop + 30; top < viewTop + 65; ++top)
            for (int x = 130; x < 190; ++x) {
                const std::size_t at = (static_cast<std::size_t>(179 - top) * 320 + x) * 4;
                const int r = image->rgba[at], g = image->rgba[at + 1], b = image->rgba[at + 2];
                seen.yellow += r > 170 && g > 130 && b < 90;
                seen.pink += r > 200 && b > 150 && g < 190 && r - g > 40;
            }
        return seen;
    };
    const Colours upper = behindTheCamera(0), lower = behindTheCamera(90);
    // A stray pixel of a kart alongside may share a colour; the other player's kart would bring dozens.
    EXPECT_GT(upper.yellow, 40);
    EXPECT_LT(upper.pink, 10);
    EXPECT_GT(lower.pink, 40);
    EXPECT_LT(lower.yellow, 10);
    std::filesystem::remove_all(data);
}

// Once one player of a split screen is in, a click on the pause button must not freeze the race with no
// menu to resume it: the other player races on to the results.
TEST(WildkartProgramTest, ThePauseButtonAfterTheFinishLeavesTheSplitScreenRaceRunning) {
    const ProgramRun run = RunWildkart({"--headless", "--race", "CityTrack1", "--character", "Rhino",
                                        "--player-two", "Croc", "--autopilot", "--laps", "1", "--seed", "2",
                                        "--input-script", Fixture("PauseAfterTheFinishJourney.txt"),
                                        "--data-dir", ::testing::TempDir() + "wildkart-pause-finish-data"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("not finished"), std::string::npos) << run.out;
}

// A run asked for a picture that it cannot write fails, instead of ending as if all went well.
TEST(WildkartProgramTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const ProgramRun run = RunWildkart({"--frames", "3", "--width", "64", "--height", "36", "--screenshot",
                                        "/nonexistent-folder/shot.png", "--data-dir",
                                        ::testing::TempDir() + "wildkart-shot-data"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("wildkart: the screenshot /nonexistent-folder/shot.png could not be written"),
              std::string::npos)
        << run.err;
}

// A drawn race with --benchmark says where the frames' time went and how long the start and the track's
// load took: each part of the split, by the wall clock and by processor time, is a share of the frame,
// and the track is timed once it is set up.
TEST(WildkartProgramTest, BenchmarkPrintsTheFrameSplitAndTheLoadTimes) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const ProgramRun run = RunWildkart({"--race", "CityTrack1", "--character", "Rhino", "--autopilot",
                                        "--frames", "120", "--width", "160", "--height", "90", "--benchmark",
                                        "--data-dir", ::testing::TempDir() + "wildkart-benchmark-data"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const char* const parts[] = {"update and the rest", "culling", "shadow", "scene", "post", "blit",
                                 "reflections",         "overlay", "present"};
    // Each split line as its parts' milliseconds, in order; empty when the line is missing or malformed.
    auto split = [&](const std::string& heading) {
        std::vector<double> values;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(heading, 0) != 0) continue;
            std::size_t at = heading.size();
            for (const char* part : parts) {
                const std::size_t name = line.find(part, at);
                if (name == std::string::npos) return std::vector<double>{};
                at = name + std::string(part).size();
                values.push_back(std::strtod(line.c_str() + at, nullptr));
            }
        }
        return values;
    };
    double mean = -1, measuredMean = -1, draws = -1, triangles = -1, firstFrame = -1, gameFrame = -1,
           trackLoad = -1, cpu = -1;
    long measuredEvery = -1;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        std::sscanf(line.c_str(), "mean frame: %lf ms", &mean);
        std::sscanf(line.c_str(), "frames measured part by part: one in %ld, their mean %lf ms",
                    &measuredEvery, &measuredMean);
        std::sscanf(line.c_str(), "draw calls a frame: %lf, triangles a frame: %lf", &draws, &triangles);
        std::sscanf(line.c_str(), "cpu time a frame (every thread, the driver's too): %lf ms", &cpu);
        std::sscanf(line.c_str(), "launch to first frame: %lf ms", &firstFrame);
        std::sscanf(line.c_str(), "launch to the game's first frame (menu or race): %lf ms", &gameFrame);
        std::sscanf(line.c_str(), "track load CityTrack1: %lf ms", &trackLoad);
    }
    for (const std::string heading : {"frame split (ms a frame, the device waited for after each part):",
                                      "frame split, processor time (ms a frame, every thread):"}) {
        const std::vector<double> values = split(heading);
        ASSERT_EQ(values.size(), std::size(parts)) << heading << "\n" << run.out;
        for (double value : values)
            EXPECT_GE(value, 0.0) << run.out;
    }
    double wall = 0.0;
    for (double value : split("frame split (ms a frame, the device waited for after each part):"))
        wall += value;
    // The parts add up to the measured frames; the frames between them did not wait and are the ones timed.
    EXPECT_LE(wall, measuredMean * 1.01 + 0.01) << run.out;
    EXPECT_GT(mean, 0.0) << run.out;
    EXPECT_GT(draws, 10.0) << run.out;
    EXPECT_GT(triangles, draws) << run.out;
    EXPECT_GT(cpu, 0.0) << run.out;
    EXPECT_GT(firstFrame, 0.0) << run.out;
    EXPECT_GE(gameFrame, firstFrame) << run.out;
    EXPECT_GT(trackLoad, 0.0) << run.out;
}

// --bare-karts races the karts without their looks, so a benchmark can weigh them: the same drawn race
// then draws fewer triangles a frame (no drivers, marks or particles) and still finishes its frames.
TEST(WildkartProgramTest, BareKartsDrawLessThanDressedOnes) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    double triangles[2] = {-1, -1};
    for (int bare = 0; bare < 2; ++bare) {
        std::vector<std::string> arguments = {
            "--race",      "CityTrack1",  "--character", "Rhino",
            "--autopilot", "--seed",      "4",           "--frames",
            "90",          "--width",     "160",         "--height",
            "90",          "--benchmark", "--data-dir",  ::testing::TempDir() + "wildkart-bare-data"};
        if (bare) arguments.push_back("--bare-karts");
        const ProgramRun run = RunWildkart(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        double draws = -1;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);)
            std::sscanf(line.c_str(), "draw calls a frame: %lf, triangles a frame: %lf", &draws,
                        &triangles[bare]);
        EXPECT_GT(triangles[bare], 0.0) << run.out;
    }
    EXPECT_LT(triangles[1], triangles[0] * 0.95);
}

// Items throw karts against the walls; beside a ramp's lip the wall once had a notch at road height that
// held a kart's nose until the stuck rule put it back on the road. Races with items along the wall there
// now run without a reset.
TEST(WildkartProgramTest, KartsThrownAgainstTheWallByARampAreNotHeldThere) {
    for (const char* seed : {"6", "9"}) {
        const ProgramRun run = RunWildkart({"--headless", "--race", "SnowTrack1", "--character", "Rhino",
                                            "--autopilot", "--laps", "3", "--seed", seed, "--log",
                                            "--data-dir", ::testing::TempDir() + "wildkart-wall-data"});
        EXPECT_EQ(run.exitCode, 0) << "seed " << seed;
        EXPECT_EQ((run.out + run.err).find("Reset Vehicle, pfiew!"), std::string::npos) << "seed " << seed;
    }
}

// Karts thrown high by an item come down at 55-95 m/s, more than their own size a step; they passed
// through the road and fell until the fall rule put them back. In these races karts fell so; now every kart
// lands on the road and none is put back.
TEST(WildkartProgramTest, KartsThrownHighLandOnTheRoad) {
    for (const char* seed : {"10", "20"}) {
        const ProgramRun run = RunWildkart({"--headless", "--race", "SnowTrack1", "--character", "Rhino",
                                            "--autopilot", "--laps", "3", "--seed", seed, "--log",
                                            "--data-dir", ::testing::TempDir() + "wildkart-fall-data"});
        EXPECT_EQ(run.exitCode, 0) << "seed " << seed;
        EXPECT_EQ((run.out + run.err).find("Reset Vehicle, pfiew!"), std::string::npos) << "seed " << seed;
    }
}

// A script that opens the controls screen and then takes the given steps.
std::string ControlsScript(const std::string& aName, const std::string& aSteps) {
    const std::string path = ::testing::TempDir() + "wildkart-" + aName + "-" + std::to_string(::getpid());
    std::ifstream opening(Fixture("OpenControls.txt"));
    std::ofstream(path) << opening.rdbuf() << aSteps << "quit\n";
    return path;
}

// A control changed on the controls screen is still there when the game starts again.
TEST(WildkartProgramTest, AChangedControlSurvivesARestart) {
    const std::string data = ::testing::TempDir() + "wildkart-controls-" + std::to_string(::getpid());
    std::filesystem::remove_all(data);
    const std::string change = ControlsScript("change", "click 750 228\nkey i\nwait 0.5\n"
                                                        "expect-text AccelerateSlot1Button/Label I\n");
    const ProgramRun first = RunWildkart({"--headless", "--data-dir", data, "--input-script", change});
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.err, "");
    const std::string look = ControlsScript("look", "expect-text AccelerateSlot1Button/Label I\n"
                                                    "expect-text BrakeSlot1Button/Label S\n");
    const ProgramRun again = RunWildkart({"--headless", "--data-dir", data, "--input-script", look});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.err, "");
    std::filesystem::remove_all(data);
    std::remove(change.c_str());
    std::remove(look.c_str());
}

// Stored controls with a line that does not read: that slot keeps its default, the rest are kept, the
// terminal says so once, and the next start is quiet.
TEST(WildkartProgramTest, ADamagedControlKeepsItsDefaultAndIsSaidOnce) {
    const std::filesystem::path data =
        ::testing::TempDir() + "wildkart-bad-controls-" + std::to_string(::getpid());
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const std::string controls =
        "WildkartControls 1\nKeyboardPlayer1 Accelerate 1 hyperdrive\nKeyboardPlayer1 Brake 1 k\n";
    std::ofstream(data / "prefs", std::ios::binary)
        << "WildkartPrefs 1\ns 8 " << controls.size() << "\nControls" << controls << "\nend 1\n";
    const std::string look = ControlsScript("bad-controls", "expect-text AccelerateSlot1Button/Label W\n"
                                                            "expect-text BrakeSlot1Button/Label K\n");
    for (const char* run : {"first", "again"}) {
        SCOPED_TRACE(run);
        const ProgramRun result =
            RunWildkart({"--headless", "--data-dir", data.string(), "--input-script", look});
        EXPECT_EQ(result.exitCode, 0);
        if (std::string(run) == "first") {
            EXPECT_NE(result.err.find((data / "prefs").string() + ": the saved controls are damaged (line 2"),
                      std::string::npos)
                << result.err;
            EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        } else {
            EXPECT_EQ(result.err, "");
        }
    }
    std::filesystem::remove_all(data);
    std::remove(look.c_str());
}

// The keyboard alone: a race from the menu, paused with P and left through the confirmation to the menu.
TEST(WildkartProgramTest, PauseAndQuitLeadBackToTheMenu) {
    const std::string data = ::testing::TempDir() + "wildkart-quit-" + std::to_string(::getpid());
    std::filesystem::remove_all(data);
    const ProgramRun run = RunWildkart({"--headless", "--data-dir", data, "--seed", "2", "--input-script",
                                        Fixture("PauseAndQuitJourney.txt")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    std::filesystem::remove_all(data);
}

TEST(WildkartProgramTest, ScriptThatCannotBeFollowedFailsWithItsLine) {
    const std::string script = ::testing::TempDir() + "wildkart-bad-script-" + std::to_string(::getpid());
    std::ofstream(script) << "until NoSuchPanel 1\n";
    const ProgramRun run = RunWildkart({"--headless", "--input-script", script, "--data-dir",
                                        ::testing::TempDir() + "wildkart-bad-script-data"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "wildkart: input script " + script + ", line 1: NoSuchPanel did not show\n");
    std::ofstream(script) << "click here\n";
    const ProgramRun unread = RunWildkart({"--headless", "--input-script", script});
    EXPECT_EQ(unread.exitCode, 1);
    EXPECT_EQ(unread.err, "wildkart: input script " + script + ", line 1: click needs X and Y\n");
    std::remove(script.c_str());
}

} // namespace
} // namespace app
