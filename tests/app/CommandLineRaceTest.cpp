// The command-line race's checks of its choices: track names from the shared data, the track's scene among
// the resources, the characters of the shared data's karts, two different players.
#include "app/CommandLineRace.h"

#include "engine/platform/Resources.h"
#include "game/scenes/GameScenes.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace app {
namespace {

// Checks what CommandLineRace::Validate accepts, refuses and rewrites, using a small shared-data
// text and a temporary resource folder. The fixture creates that folder with the scene of one
// track and makes it the resource root before a test body runs. The tests build settings with
// Race, validate them against the parsed text, and compare the refusal's message or the names left
// in the settings. Tracks, karts and expected messages depend on each other, so a change to this
// text also changes the lists in the messages.
constexpr char kShared[] = "Tracks_Begin\n"
                           "    CityTrack1 [#Name:CityTrack1Name]\n"
                           "    BeachTrack1 [#Name:BeachTrack1Name]\n"
                           "Tracks_End\n"
                           "Karts_Begin\n"
                           "    Rhino [#Name:Rhino, #Character:Rhino]\n"
                           "    Pig [#Name:Pig, #Character:Pig]\n"
                           "    Dragon [#Name:Dragon, #Character:Dragon]\n"
                           "Karts_End\n";

const game::Dictionary& Shared() {
    // Parsed on first use and kept until the program ends, so the returned reference stays valid
    // for all tests.
    static const auto shared = game::GameScenes::SharedData({"", kShared});
    return *shared;
}

// Without a second name the settings describe a race for one player.
CommandLineRaceSettings Race(std::string aTrack, std::string aPlayerOne,
                             std::optional<std::string> aPlayerTwo = std::nullopt) {
    CommandLineRaceSettings settings;
    settings.track = std::move(aTrack);
    settings.playerOne = std::move(aPlayerOne);
    settings.playerTwo = std::move(aPlayerTwo);
    settings.laps = 3;
    return settings;
}

class CommandLineRaceTest : public ::testing::Test {
protected:
    CommandLineRaceTest() {
        // Only the city track's scene was built.
        std::filesystem::create_directories(root / "Scenes");
        // The temporary stream closes at the end of the statement, so the file is on disk before
        // the roots change. Its content is a mere placeholder.
        std::ofstream(root / "Scenes" / "CityTrack1.gltf") << "{}";
        engine::Resources::SetRoots({root});
    }
    ~CommandLineRaceTest() override {
        // The roots are shared by the whole process, so they go back to the defaults before the
        // folder disappears; later tests would otherwise search a deleted path.
        engine::Resources::SetRoots(engine::Resources::DefaultRoots());
        std::filesystem::remove_all(root);
    }

    // Initialized before the constructor's body uses it, although declared below it. The process
    // id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) / ("wildkart-race-" + std::to_string(::getpid()));
};

TEST_F(CommandLineRaceTest, RefusesWhatCannotBeRaced) {
    struct Case {
        CommandLineRaceSettings settings;
        std::string error; // empty: accepted
    };
    const std::string characters = "(characters: Rhino, Pig, Dragon)";
    // Each refused case breaks a single rule, so the message shows which check answered. "Rhino"
    // against "rHINO" proves that the players are compared without regard to case.
    const Case cases[] = {
        {Race("CityTrack1", "Rhino"), ""},
        {Race("CityTrack1", "Rhino", "Pig"), ""},
        {Race("MoonTrack1", "Rhino"), "no track named 'MoonTrack1' (tracks: CityTrack1, BeachTrack1)"},
        {Race("BeachTrack1", "Rhino"),
         "the scene of track 'BeachTrack1' is missing (the build generates it with the assets)"},
        {Race("CityTrack1", "Unicorn"), "no character named 'Unicorn' races " + characters},
        {Race("CityTrack1", "Rhino", "Unicorn"), "no character named 'Unicorn' races " + characters},
        // A player may drive the dragon, though it is never drawn as a computer driver.
        {Race("CityTrack1", "Dragon"), ""},
        {Race("CityTrack1", "Rhino", "Rhino"), "the two players need different characters"},
        {Race("CityTrack1", "Rhino", "rHINO"), "the two players need different characters"},
    };
    // A copy, because Validate may rewrite the names in the settings it is given and the table is
    // const.
    for (Case c : cases) {
        const auto refusal = CommandLineRace::Validate(c.settings, Shared());
        EXPECT_EQ(refusal ? refusal->message : "", c.error)
            << c.settings.track << " " << c.settings.playerOne;
        if (refusal) {
            // A missing scene is the one refusal here not blamed on the value given: its message
            // alone contains "scene", so badValue must be false there and true for the others.
            EXPECT_EQ(refusal->badValue, c.error.find("scene") == std::string::npos) << c.error;
        }
    }
}

TEST_F(CommandLineRaceTest, NamesAreMatchedWithoutCase) {
    CommandLineRaceSettings settings = Race("citytrack1", "pig", "DRAGON");
    EXPECT_FALSE(CommandLineRace::Validate(settings, Shared()));
    // Validate has replaced the typed names with the spelling of the shared data.
    EXPECT_EQ(settings.track, "CityTrack1");
    EXPECT_EQ(settings.playerOne, "Pig");
    EXPECT_EQ(settings.playerTwo, "Dragon");
}

} // namespace
} // namespace app
