// The command-line race's checks of its choices: track names from the shared data, the track's scene among
// the resources, the characters of the roster, two different players.
#include "app/CommandLineRace.h"

#include "engine/platform/Resources.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace app {
namespace {

constexpr char kShared[] = "Tracks_Begin\n"
                           "    CityTrack1 [#Name:CityTrack1Name]\n"
                           "    BeachTrack1 [#Name:BeachTrack1Name]\n"
                           "Tracks_End\n";

class CommandLineRaceTest : public ::testing::Test {
protected:
    CommandLineRaceTest() {
        // Only the city track's scene was built.
        std::filesystem::create_directories(root / "Scenes");
        std::ofstream(root / "Scenes" / "CityTrack1.gltf") << "{}";
        engine::Resources::SetRoots({root});
    }
    ~CommandLineRaceTest() override {
        engine::Resources::SetRoots(engine::Resources::DefaultRoots());
        std::filesystem::remove_all(root);
    }

    const std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) / ("wildkart-race-" + std::to_string(::getpid()));
};

TEST_F(CommandLineRaceTest, RefusesWhatCannotBeRaced) {
    struct Case {
        CommandLineRaceSettings settings;
        std::string error; // empty: accepted
    };
    const std::string characters =
        "(characters: Rhino, Flamingo, Cat, Croc, Dog, GuineaPig, Baboon, Pig, Parrot)";
    const Case cases[] = {
        {{"CityTrack1", "Rhino", std::nullopt, 3}, ""},
        {{"CityTrack1", "Rhino", "Pig", 3}, ""},
        {{"MoonTrack1", "Rhino", std::nullopt, 3},
         "no track named 'MoonTrack1' (tracks: CityTrack1, BeachTrack1)"},
        {{"BeachTrack1", "Rhino", std::nullopt, 3},
         "the scene of track 'BeachTrack1' is missing (the build generates it with the assets)"},
        {{"CityTrack1", "Unicorn", std::nullopt, 3}, "no character named 'Unicorn' races " + characters},
        {{"CityTrack1", "Rhino", "Unicorn", 3}, "no character named 'Unicorn' races " + characters},
        // The interface's lists carry the dragon, the race roster does not.
        {{"CityTrack1", "Dragon", std::nullopt, 3}, "no character named 'Dragon' races " + characters},
        {{"CityTrack1", "Rhino", "Rhino", 3}, "the two players need different characters"},
        {{"CityTrack1", "Rhino", "rHINO", 3}, "the two players need different characters"},
    };
    for (Case c : cases) {
        const auto refusal = CommandLineRace::Validate(c.settings, kShared);
        EXPECT_EQ(refusal ? refusal->message : "", c.error)
            << c.settings.track << " " << c.settings.playerOne;
        if (refusal) {
            EXPECT_EQ(refusal->badValue, c.error.find("scene") == std::string::npos) << c.error;
        }
    }
}

TEST_F(CommandLineRaceTest, NamesAreMatchedWithoutCase) {
    CommandLineRaceSettings settings{"citytrack1", "guineapig", "PARROT", 3};
    EXPECT_FALSE(CommandLineRace::Validate(settings, kShared));
    EXPECT_EQ(settings.track, "CityTrack1");
    EXPECT_EQ(settings.playerOne, "GuineaPig");
    EXPECT_EQ(settings.playerTwo, "Parrot");
}

} // namespace
} // namespace app
