// The race flow controller: loading and states, ranking, the start, pause and its deferred freeze, records,
// unlocks, saving and leaving the race.
#include "RaceFlowSupport.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/TextLoader.h"

#include <cstdio>
#include <vector>

namespace game::testing {
namespace {

// Checks the race controller in two ways. The RaceFlowTest cases run the real race scene with a
// track and its eight karts, and look at what was loaded, retried or left. The LevelFlowTest cases
// create a bare controller, put karts and player data into the shared GameData and TrackData by
// hand, then call one controller method and read the same shared data back. Tests that need a real
// track name set it after Controller(), which overwrites Data::track.
class LevelFlowTest : public FixtureTest {
protected:
    // A race controller whose track never streams in: the state is the test's to drive.
    LevelScript* Controller() {
        Data::track = "NoSuchTrack";
        return GameObject::Create("LevelScript")->AddComponent<LevelScript>();
    }
    // A kart's race data without its physics (the object stays switched off).
    KartController* Kart(float aProgression, int aLaps, bool aHalfWay = true) {
        GameObject* object = GameObject::Create("Kart" + std::to_string(TrackData::kartList.size()));
        // Switched off before the components are added, so they are never attached to an active
        // object.
        object->SetActive(false);
        auto* script = object->AddComponent<KartScript>();
        auto* controller = object->AddComponent<KartController>();
        // Linked by hand, since the ranking starts from the KartScript list but needs the
        // controller's laps and progression.
        script->controller = controller;
        controller->trackProgression = aProgression;
        controller->laps = aLaps;
        controller->pBeenHalfWay = aHalfWay;
        // The order of Kart() calls becomes the order of this list, which the tie rule in the
        // ranking test depends on.
        TrackData::kartList.emplace_back(script);
        return controller;
    }
    // Plain pointers in ranking order, first place first, so a whole ranking can be compared with
    // one expected list.
    std::vector<KartController*> Ranking() const {
        std::vector<KartController*> order;
        for (const auto& kart : GameData::kartPosition)
            order.push_back(kart.get());
        return order;
    }
};

TEST_F(RaceFlowTest, ARaceBuildsItselfOnTheTrackAndWaitsInTheIntro) {
    LevelScript* level = EnterRace();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->levelLoaded);
    EXPECT_EQ(level->levelState, LevelScript::INTRO);
    EXPECT_NE(runtime.sceneManager().GetSceneByName("CityTrack1"), nullptr);
    // The track is loaded beside the race scene and does not take over as the active one.
    EXPECT_EQ(runtime.sceneManager().GetActiveScene()->name(), "Game");
    EXPECT_EQ(TrackData::kartList.size(), 8u);
    EXPECT_TRUE(Logged("Level is correct!: CityTrack1"));
    EXPECT_TRUE(Logged("TrackManager - Setup CityTrack1"));
    // No ranking before the race.
    Frames(5);
    EXPECT_TRUE(GameData::kartPosition.empty());
    // Setting the state by hand skips the start sequence; a single frame in RACE is enough to rank
    // all eight karts.
    level->levelState = LevelScript::RACE;
    Frames(1);
    EXPECT_EQ(GameData::kartPosition.size(), 8u);
}

TEST_F(RaceFlowTest, InMenuModeTheControllerRemovesItself) {
    Data::scene = "Menu";
    Load("Game");
    Frames(1);
    EXPECT_EQ(Scripts::levelScript, nullptr);
    // The object stays in the scene and loses just its component, so Find still returns something
    // to ask.
    EXPECT_EQ(GameObject::Find("LevelScript")->GetComponent<LevelScript>(), nullptr);
    EXPECT_EQ(runtime.sceneManager().GetSceneByName("CityTrack1"), nullptr);
}

TEST_F(RaceFlowTest, RetryReloadsTheRaceSceneAndTheTrack) {
    LevelScript* level = EnterRace();
    ASSERT_NE(level, nullptr);
    // Held by reference: the new controller may well be built where the old one lay.
    const engine::Ref<LevelScript> before = level;
    level->levelState = LevelScript::RACE;
    level->RetryGame();
    Frames(1);
    LevelScript* again = EnterRace();
    ASSERT_NE(again, nullptr);
    // The reference reads null once its controller is destroyed, which proves that a new one was
    // built.
    EXPECT_EQ(before.get(), nullptr);
    EXPECT_EQ(again->levelState, LevelScript::INTRO);
    EXPECT_EQ(TrackData::kartList.size(), 8u);
    // The count alone would not reveal entries whose karts were destroyed with the first race.
    for (const auto& kart : TrackData::kartList)
        EXPECT_NE(kart, nullptr);
    again->QuitGame();
    EXPECT_EQ(Data::scene, "Menu");
}

// Every object of the track itself, by path: its pose to the bit, and a collision mesh's triangles.
std::string TrackObjects(const engine::Scene& aTrack) {
    std::string listed;
    // A std::function, because the lambda has to call itself for the children; it captures listed
    // by reference and appends to one text.
    const std::function<void(engine::Transform*, const std::string&)> list = [&](engine::Transform* aAt,
                                                                                 const std::string& aPath) {
        const std::string path = aPath + "/" + aAt->gameObject()->name();
        const Vector3 p = aAt->localPosition();
        // Hexadecimal %a output loses no digits, so equal text means equal values, where rounded
        // decimals could hide a small drift. Even a full double takes at most 24 characters; three
        // with their spaces and the final null need 76 of the 96 bytes.
        char pose[96];
        std::snprintf(pose, sizeof pose, " %a %a %a", p.x, p.y, p.z);
        listed += path + pose;
        if (const auto* collider = aAt->gameObject()->GetComponent<engine::MeshCollider>();
            collider && collider->mesh()) {
            listed += " triangles " + std::to_string(collider->mesh()->triangleCount());
            // Vertices are written in mesh order, so the same points in another order also count
            // as a difference.
            for (const Vector3& v : collider->mesh()->vertices) {
                std::snprintf(pose, sizeof pose, " %a %a %a", v.x, v.y, v.z);
                listed += pose;
            }
        }
        listed += "\n";
        for (int i = 0; i < aAt->childCount(); ++i)
            list(aAt->GetChild(i), path);
    };
    // The track's own objects, named after it; the karts beside them are the race's, a new field each time.
    for (GameObject* root : aTrack.GetRootGameObjects())
        if (root->name().rfind(aTrack.name(), 0) == 0) list(root->transform(), "");
    return listed;
}

// A track raced again, at once or after another track, is built as the first time.
TEST_F(RaceFlowTest, ATrackRacedAgainIsBuiltTheSame) {
    // Gives an empty string when the city scene is not loaded, rather than failing here.
    auto cityObjects = [&] {
        const engine::Scene* city = runtime.sceneManager().GetSceneByName("CityTrack1");
        return city ? TrackObjects(*city) : std::string();
    };
    ASSERT_NE(EnterRace(), nullptr);
    const std::string first = cityObjects();
    // Guards the comparisons below: two empty listings would be equal and prove nothing.
    ASSERT_NE(first.find("triangles"), std::string::npos);
    Scripts::levelScript->RetryGame();
    Frames(1);
    ASSERT_NE(EnterRace(), nullptr);
    EXPECT_EQ(cityObjects(), first);
    Scripts::levelScript->QuitGame();
    // QuitGame leaves Data::scene at "Menu", so it has to be "Level" again before the next race is
    // entered.
    Data::scene = "Level";
    Data::track = "ForestTrack1";
    ASSERT_NE(EnterRace(), nullptr);
    // Makes sure another track really was loaded in between, or the last comparison would merely
    // repeat the retry case.
    ASSERT_NE(runtime.sceneManager().GetSceneByName("ForestTrack1"), nullptr);
    Scripts::levelScript->QuitGame();
    Data::scene = "Level";
    Data::track = "CityTrack1";
    ASSERT_NE(EnterRace(), nullptr);
    EXPECT_EQ(cityObjects(), first);
}

TEST_F(LevelFlowTest, RanksByLapsAndProgressionWithTiesToTheLaterKart) {
    LevelScript* level = Controller();
    KartController* behind = Kart(0.9f, 0);           // on the grid behind the line
    KartController* lapOne = Kart(0.2f, 1);           // past the line
    KartController* tiedFirst = Kart(0.4f, 1);        // same key as the next one
    KartController* tiedSecond = Kart(0.4f, 1);       // created later: ranks ahead
    KartController* reversed = Kart(0.95f, 1, false); // just behind the line, not half-way: counts as 1.0
    level->UpdateKartPositionOrder();
    // Taken as laps plus progression, the keys are 1.4, 1.4, 1.2, 1.0 and 0.9. Without the
    // half-way rule the reversed kart would count as 1.95 and lead the race.
    EXPECT_EQ(Ranking(), (std::vector<KartController*>{tiedSecond, tiedFirst, lapOne, reversed, behind}));
    // Places count from 1, and -1 stands for a kart that is not ranked.
    EXPECT_EQ(level->FindPositionOfKartController(tiedSecond), 1);
    EXPECT_EQ(level->FindPositionOfKartController(behind), 5);
    EXPECT_EQ(level->FindPositionOfKartController(nullptr), -1);
}

TEST_F(LevelFlowTest, StartRaceResetsTheKartsAndTheFinishList) {
    LevelScript* level = Controller();
    // The kart, the finish list and the player data all get leftovers of an earlier race, so every
    // reset below has something to clear.
    KartController* kart = Kart(0.3f, 2, false);
    kart->isFinished = true;
    kart->lapTime = 4.0f;
    kart->raceTime = 40.0f;
    level->UpdateKartPositionOrder();
    GameData::finishList[12.0f] = kart;
    GameData::playerData[0].playerControllerIsFinished = true;
    level->StartRace();
    EXPECT_EQ(level->levelState, LevelScript::RACE);
    EXPECT_TRUE(level->acceptUserInput);
    EXPECT_TRUE(GameData::finishList.empty());
    // Set to true, not cleared: with false, the ranking would ignore the progression of a kart
    // waiting just behind the line.
    EXPECT_TRUE(kart->pBeenHalfWay);
    EXPECT_FALSE(kart->isFinished);
    EXPECT_EQ(kart->laps, 0);
    EXPECT_EQ(kart->lapTime, 0.0f);
    EXPECT_EQ(kart->raceTime, 0.0f);
    EXPECT_FALSE(GameData::playerData[0].playerControllerIsFinished);
}

TEST_F(LevelFlowTest, PauseFreezesTwoFramesLaterAndAnEarlyUnpauseCancelsIt) {
    LevelScript* level = Controller();
    Frames(1);
    level->PauseGame();
    EXPECT_TRUE(Data::pause);
    // The pause flag is set at once, but time keeps running through the first frame and stops in
    // the second.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The scale from before the pause is kept here for UnPauseGame to restore.
    EXPECT_EQ(level->pTimeScale, 1.0f);
    level->UnPauseGame();
    EXPECT_FALSE(Data::pause);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    // An unpause inside the window: the freeze never comes.
    for (int wait : {0, 1}) {
        // Waits of 0 and 1 frames are the two points before the freeze is due. The four frames
        // afterwards are more than it needs, so a freeze still pending would show.
        level->PauseGame();
        Frames(wait);
        level->UnPauseGame();
        Frames(4);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << wait;
        EXPECT_EQ(level->pTimeScale, 1.0f) << wait;
    }
    // Pausing twice keeps the scale to restore.
    level->PauseGame();
    Frames(3);
    // Time already stands at 0 here. If this second pause stored the current scale, the unpause
    // would restore 0 and the game would stay frozen.
    level->PauseGame();
    Frames(3);
    level->UnPauseGame();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(LevelFlowTest, ARecordMustBeStrictlyFasterAndPlacesOnlyImprove) {
    LevelScript* level = Controller();
    Data::track = "CityTrack1";
    GameData::trackRecords->Set("CityTrack1", std::make_shared<DicEntry>(150.0f));
    GameData::timeToBeat = 150.0f;
    PlayerData& player = GameData::playerData[0];
    // Equal to the record of 150, so not a new one. The place is still stored, because time and
    // place are judged separately.
    player.playerControllerRaceTime = 150.0f;
    player.playerControllerRacePosition = 4;
    level->CheckTrackRecordBeaten(0);
    EXPECT_FLOAT_EQ(GameData::trackRecords->operator[]("CityTrack1")->f(), 150.0f);
    EXPECT_TRUE(GameData::setTrackRecords.empty());
    EXPECT_EQ(GameData::trackFinishPositions->operator[]("CityTrack1")->i(), 4);

    // Half a second faster but two places worse: the record moves to 149.5 while the place stays
    // 4.
    player.playerControllerRaceTime = 149.5f;
    player.playerControllerRacePosition = 6;
    level->CheckTrackRecordBeaten(0);
    EXPECT_FLOAT_EQ(GameData::trackRecords->operator[]("CityTrack1")->f(), 149.5f);
    EXPECT_EQ(GameData::setTrackRecords, (std::vector<std::string>{"CityTrack1"}));
    EXPECT_TRUE(Logged("SetRecordsCount: 1"));
    EXPECT_EQ(GameData::trackFinishPositions->operator[]("CityTrack1")->i(), 4);

    // An unranked kart (-1) sets no place.
    player.playerControllerRacePosition = -1;
    // As a number -1 is lower than 4, so a plain comparison would take it for the best place so
    // far.
    level->CheckTrackRecordBeaten(0);
    EXPECT_EQ(GameData::trackFinishPositions->operator[]("CityTrack1")->i(), 4);

    // In split screen, once both have finished, nothing changes.
    GameData::playerData[1].playerControllerIsFinished = GameData::playerData[2].playerControllerIsFinished =
        true;
    // 10 seconds would easily beat 149.5, so an unchanged record shows that the split-screen rule
    // held it back.
    GameData::playerData[1].playerControllerRaceTime = 10.0f;
    level->CheckTrackRecordBeaten(1);
    EXPECT_FLOAT_EQ(GameData::trackRecords->operator[]("CityTrack1")->f(), 149.5f);
}

TEST_F(LevelFlowTest, VictoriesUnlockTracksAndStarsUnlockOneCharacterAtATime) {
    LevelScript* level = Controller();
    Data::track = "CityTrack1";
    // Prices 10 and 12 for the first two locked characters in roster order.
    Dictionary prices;
    TextLoader::LoadText("CharacterUnlockStars_Begin\n Rhino 0\n Flamingo 10\n Cat 12\n Croc 0\n Dog 0\n"
                         " GuineaPig 99\n Baboon 99\n Pig 99\n Parrot 99\nCharacterUnlockStars_End\n",
                         prices);
    Data::Shared.Set("CharacterUnlockStars", prices["CharacterUnlockStars"]);
    GameData::unlockedCharacters = {"Rhino", "Croc", "Dog"};
    GameData::unlockedTracks = {"CityTrack1"};
    GameData::WonTracks.clear();
    // 12 stars cover both Flamingo at 10 and Cat at 12, yet each call below adds one character.
    // Stars are not used up: after paying 10, the remaining 2 could not unlock Cat. The 99s stay
    // out of reach.
    GameData::stars = 12;

    // A defeat opens no track, but it can still unlock a character and enters the track in
    // WonTracks.
    level->UnlockCharactersAndTracks("CityTrack1", "Defeat");
    EXPECT_EQ(GameData::unlockedTracks, (std::vector<std::string>{"CityTrack1"}));
    EXPECT_EQ(GameData::unlockedCharacters, (std::vector<std::string>{"Rhino", "Croc", "Dog", "Flamingo"}));
    EXPECT_EQ(GameData::WonTracks, (std::vector<std::string>{"CityTrack1"}));

    level->UnlockCharactersAndTracks("CityTrack1", "Victory");
    EXPECT_EQ(GameData::unlockedTracks, (std::vector<std::string>{"CityTrack1", "BeachTrack1"}));
    EXPECT_EQ(GameData::unlockedCharacters.back(), "Cat");
    EXPECT_TRUE(Logged("Unlocked new rallystage! BeachTrack1"));
    EXPECT_TRUE(Logged("Unlocked new character! Cat"));
    // Nothing twice.
    level->UnlockCharactersAndTracks("CityTrack1", "Victory");
    EXPECT_EQ(GameData::unlockedTracks.size(), 2u);
    EXPECT_EQ(GameData::unlockedCharacters.size(), 5u);
    EXPECT_EQ(GameData::WonTracks.size(), 1u);
    // With nothing left that 12 stars can unlock, the result is 0.
    EXPECT_EQ(level->CheckUnlockCharacters(), 0.0f);
}

TEST_F(LevelFlowTest, FinishingEndsTheRaceAndSavesTheRecord) {
    LevelScript* level = Controller();
    Data::track = "CityTrack1";
    GameData::trackRecords->Set("CityTrack1", std::make_shared<DicEntry>(150.0f));
    GameData::timeToBeat = 150.0f;
    level->levelState = LevelScript::RACE;
    GameData::playerData[0].playerControllerRaceTime = 98.25f;
    GameData::playerData[0].playerControllerRacePosition = 2;
    // Finishing also runs the record check and the save: 98.25 beats 150, so both the new time and
    // place 2 must appear in the saved text.
    level->FinishRace(0);
    EXPECT_EQ(level->levelState, LevelScript::FINISHED);
    EXPECT_FALSE(level->acceptUserInput);
    EXPECT_FALSE(Data::pausingAllowed);
    EXPECT_TRUE(Logged("Finished RallyStage! Rallystage Time: "));
    const std::string save = engine::PlayerPrefs::GetString("Save");
    EXPECT_NE(save.find("#CityTrack1:98.25"), std::string::npos) << save;
    // The record cannot match this by accident, since its value begins with 9.
    EXPECT_NE(save.find("#CityTrack1:2"), std::string::npos) << save;

    // The first finish switched pausing off and left the state at FINISHED; both are put back so
    // that CheatLose starts from a running race.
    Data::pausingAllowed = true;
    level->levelState = LevelScript::RACE;
    level->CheatLose();
    EXPECT_EQ(level->levelState, LevelScript::FINISHED);
    EXPECT_TRUE(Logged("Failed RallyStage! Rallystage Time: "));
}

TEST_F(LevelFlowTest, DebugKeysEndTheRaceOnlyWithCheats) {
    LevelScript* level = Controller();
    // Set by hand, because this controller's track never finishes loading.
    level->levelLoaded = true;
    level->levelState = LevelScript::RACE;
    auto& input = runtime.EnsureSubsystem<engine::InputSystem>();
    // Holds the key for one frame so the controller can see it, then gives the release a frame of
    // its own, so the next press counts as new.
    auto press = [&](engine::KeyCode key) {
        input.SimulateKey(key, true);
        Frames(1);
        input.SimulateKey(key, false);
        Frames(1);
    };
    Data::cheats = false;
    press(engine::KeyCode::L);
    EXPECT_EQ(level->levelState, LevelScript::RACE);
    Data::cheats = true;
    press(engine::KeyCode::L);
    EXPECT_EQ(level->levelState, LevelScript::FINISHED);
    EXPECT_TRUE(Logged("Failed RallyStage!"));
    // Cheats are a static setting that outlives this test, so they are switched off for the tests
    // that follow.
    Data::cheats = false;
}

} // namespace
} // namespace game::testing
