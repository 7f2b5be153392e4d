// The typed globals against the globals tree: reading, writing back, shared dictionaries, failures.
#include "../support/GameTestSupport.h"
#include "engine/platform/Application.h"
#include "game/core/ConfigError.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"
#include "game/core/TextLoader.h"

namespace game::testing {
namespace {

// Loads the globals and shared texts through Data::Init and compares the static fields of Data and
// GameData with the tree behind them, in both directions. Init fills the fields from the tree,
// CopyFromDataToGlobals writes them back, and SaveText prints the tree. All of this state is
// static, so each test calls Init itself before relying on any of it. Texts that are unreadable or
// lack a needed global must make Init throw ConfigError, and the last test walks the shared data
// for entries the game reads without a fallback.
class GlobalStoresTest : public GameTest {
protected:
    void InitWithGameTexts() { Data::Init(ReadAsset("Globals.txt"), ReadAsset("SharedData.txt")); }
};

TEST_F(GlobalStoresTest, TheGamesOwnTextsFillEveryField) {
    InitWithGameTexts();
    EXPECT_EQ(Data::scene, "Menu");
    EXPECT_EQ(Data::track, "CityTrack1");
    EXPECT_FALSE(Data::saveList.empty());
    EXPECT_EQ(Data::saveList.front(), "VersionNumber");
    EXPECT_FALSE(GameData::unlockedCharacters.empty());
    for (const auto& slot : GameData::playerData) {
        EXPECT_EQ(slot.playerControllerRacePosition, -1);
        EXPECT_EQ(slot.playerControllerName, "NotSet");
    }
    EXPECT_EQ(GameData::interfaceLayer, GameLayers::Interface);
    EXPECT_EQ(GameData::skyboxLayer, GameLayers::Skybox);
}

TEST_F(GlobalStoresTest, WritingBackReproducesTheFieldsInTheSavedText) {
    InitWithGameTexts();
    Data::track = "SnowTrack1";
    Data::sfx = false;
    GameData::stars = 7;
    GameData::unlockedTracks = {"CityTrack1", "SnowTrack1"};
    // SaveText sees only the tree, so the changed fields must be copied back before it runs.
    Data::CopyFromDataToGlobals();
    std::string saved = TextLoader::SaveText(Data::GetGlobals());
    // Each match includes the line end, so a longer value would not pass; the saved text uses CRLF
    // and writes lists without a space after the comma.
    EXPECT_NE(saved.find("Track SnowTrack1\r\n"), std::string::npos);
    EXPECT_NE(saved.find("SFX false\r\n"), std::string::npos);
    EXPECT_NE(saved.find("Stars 7\r\n"), std::string::npos);
    EXPECT_NE(saved.find("UnlockedTracks [CityTrack1,SnowTrack1]\r\n"), std::string::npos);
    const auto& saveListNode = Data::GetGlobals()["SaveList"];
    ASSERT_EQ(saveListNode->l().size(), Data::saveList.size());
    EXPECT_EQ(saveListNode->l().front()->s(), "VersionNumber");
}

TEST_F(GlobalStoresTest, ProgressionDictionariesAreTheTreesOwn) {
    InitWithGameTexts();
    // Start comes after Init. From then on trackRecords points at the tree's own dictionary, so a
    // record set through it is in the tree at once, without CopyFromDataToGlobals.
    GameData::Start();
    GameData::trackRecords->Set("CityTrack1", std::make_shared<DicEntry>(61.5f));
    EXPECT_FLOAT_EQ(Data::GetGlobals()["TrackRecords"]->d()["CityTrack1"]->f(), 61.5f);
}

TEST_F(GlobalStoresTest, MistypedOrMissingKeysStopStartUp) {
    std::string globals = ReadAsset("Globals.txt");
    std::string shared = ReadAsset("SharedData.txt");
    std::string mistyped = globals;
    // The 8 characters of "SFX true" become "SFX 1", which reads as an INT and is not converted to
    // a flag. Should the text ever lack that entry, replace() throws out_of_range and the test
    // fails instead of passing on unedited data.
    mistyped.replace(mistyped.find("SFX true"), 8, "SFX 1");
    try {
        // Globals are stricter than keys read through ConfigTree with a default: a wrong kind here
        // stops start-up and is not replaced.
        Data::Init(mistyped, shared);
        FAIL() << "a number where a flag belongs must fail";
    } catch (const ConfigError& error) {
        // The message names the file and the key, so the person who edited it knows what to mend.
        EXPECT_STREQ(error.what(), "Globals.txt: \"SFX\" holds an INT where the game expects a BOOL");
    }
    std::string missing = globals;
    // "Platform PC" has 11 characters; the twelfth removed is the one that follows it.
    missing.erase(missing.find("Platform PC"), 12);
    EXPECT_THROW(Data::Init(missing, shared), ConfigError);
}

// A text the reader rejects names itself and the line, after the reader's own message.
TEST_F(GlobalStoresTest, AnUnreadableConfigurationNamesTheFileAndLine) {
    const std::string globals = ReadAsset("Globals.txt");
    const std::string shared = ReadAsset("SharedData.txt");
    struct Case {
        std::string globals, shared, prefix;
    };
    const Case cases[] = {
        {"Scene Menu\nStars [1, 2\n" + globals, shared, "Globals.txt line 2: Did not read ]"},
        {globals, "// first\nMisc_Begin\n    Bad [#x", "SharedData.txt line 3: Did not read :"},
    };
    for (const Case& c : cases) {
        try {
            Data::Init(c.globals, c.shared);
            ADD_FAILURE() << c.prefix;
        } catch (const ConfigError& error) {
            // Only the beginning is compared, so anything the message adds after it does not
            // matter here.
            EXPECT_TRUE(std::string(error.what()).starts_with(c.prefix)) << error.what();
        }
    }
}

TEST_F(GlobalStoresTest, BasePathComesFromTheTextOrTheBuildsAddress) {
    struct Case {
        std::string basePathLine;
        std::string address;
        std::string expected;
    };
    // A configured base path wins over the address. Otherwise the address is cut after its last
    // slash, which drops index.html, and an address without a slash gives an empty path.
    const Case cases[] = {
        // "//" would start a comment in the text, so a configured base path is written without a scheme.
        {"BasePath cdn.example.com/game/\n", "https://portal.example.com/x/index.html",
         "cdn.example.com/game/"},
        {"", "https://portal.example.com/games/wildkart/index.html",
         "https://portal.example.com/games/wildkart/"},
        {"", "no-slash-here", ""},
    };
    for (const Case& c : cases) {
        // Init works out basePath, so the address has to be set before it.
        engine::Application::SetAbsoluteURL(c.address);
        Data::Init(ReadAsset("Globals.txt") + c.basePathLine, ReadAsset("SharedData.txt"));
        EXPECT_EQ(Data::basePath, c.expected) << c.address;
    }
    // The address is static and would otherwise carry over into later tests.
    engine::Application::SetAbsoluteURL("");
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

// The shared data must hold what the race and the menus read without fallback.
TEST_F(GlobalStoresTest, SharedDataHoldsEverySectionTheGameReads) {
    InitWithGameTexts();
    for (const char* section :
         {"Karts", "Tracks", "UnlockData", "CharacterUnlockStars", "PuddleData", "HazardData", "WheelSmoke",
          "PickupItem", "PlayerPickupItem", "CarCameraSettings", "Misc", "Medals"})
        EXPECT_TRUE(Data::Shared.ContainsKey(section)) << section;
    // Goes by the tracks found in the data, so a newly added track is checked too: it needs an
    // entry of its own in UnlockData and at least one slow material.
    for (const auto& [track, entry] : Data::Shared["Tracks"]->d()) {
        EXPECT_TRUE(Data::Shared["UnlockData"]->d().ContainsKey(track)) << track;
        EXPECT_FALSE(entry->d()["SlowMaterials"]->l().empty()) << track;
    }
    for (const char* character :
         {"Rhino", "Flamingo", "Cat", "Croc", "Dog", "GuineaPig", "Baboon", "Pig", "Parrot", "Dragon"}) {
        // Zero is allowed, for a character that needs no stars. The index operator throws on a
        // missing key, so an absent character also fails the test.
        EXPECT_GE(Data::Shared["CharacterUnlockStars"]->d()[character]->i(), 0) << character;
        EXPECT_FALSE(Data::Shared["Karts"]->d()[character]->d()["Name"]->s().empty()) << character;
    }
    // Race positions are string keys counted from "1" to "8", and each needs at least one item in
    // both tables.
    for (const char* table : {"PickupItem", "PlayerPickupItem"})
        for (int position = 1; position <= 8; ++position)
            EXPECT_FALSE(Data::Shared[table]->d()[std::to_string(position)]->d()["Items"]->l().empty())
                << table << " " << position;
    // The keys run from Medal1 to Medal10 without a gap, and each Data must be an INT above zero.
    for (int medal = 1; medal <= 10; ++medal)
        EXPECT_GT(Data::Shared["Medals"]->d()["Medal" + std::to_string(medal)]->d()["Data"]->i(), 0) << medal;
}

} // namespace
} // namespace game::testing
