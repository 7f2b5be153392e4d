// Race-flow scenes: a runtime with the game's configuration and content handlers, the real track scenes
// or small fixture tracks, and a race controller.
#pragma once

#include "../../support/GameTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"
#include "game/core/Data.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"
#include "game/core/Scripts.h"
#include "game/race/KartController.h"
#include "game/race/KartPlayer.h"
#include "game/race/KartScript.h"
#include "game/race/LevelScript.h"
#include "game/race/TrackData.h"
#include "game/race/TrackManager.h"
#include "game/scenes/GameScenes.h"

#include <string>

namespace game::testing {

using engine::GameObject;
using engine::Vector3;

// The race keeps its state in statics, so the constructor sets them anew for each test. A test
// that wants other values, such as a split screen or one lap, changes them before it calls
// EnterRace.
class RaceFlowTest : public GameTest {
protected:
    RaceFlowTest() {
        runtime.AddSubsystem(
            std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
        // The GetGlobals lookups below read what is parsed here, so this comes first.
        Data::Init(ReadAsset("Globals.txt"), ReadAsset("SharedData.txt"));
        GameData::Init();
        GameData::CopyFromGlobalsToGameData();
        GameData::trackRecords = Data::GetGlobals()["TrackRecords"]->_d;
        GameData::trackFinishPositions = Data::GetGlobals()["TrackFinishPositions"]->_d;
        GameData::medalProgression = Data::GetGlobals()["MedalProgression"]->_d;
        GameScenes::Register(runtime.sceneManager(), {ReadAsset("Globals.txt"), ReadAsset("SharedData.txt")});
        Data::scene = "Level";
        Data::track = "CityTrack1";
        Data::kartPlayerOne = "Rhino";
        Data::kartPlayerTwo = "Croc";
        Data::pause = false;
        GameData::splitScreen = false;
        GameData::raceLaps = 3;
        GameData::playerData = {};
        GameData::kartPosition.clear();
        GameData::finishList.clear();
        KartPlayer::autopilot = false;
        TrackData::kartList.clear();
        // With a fixed seed the random draws, such as the driver the roster leaves out, repeat
        // from run to run.
        engine::Random::InitState(1);
    }
    ~RaceFlowTest() override {
        engine::Time::setTimeScale(1.0f);
        // EnterRace stops waiting once this script is loaded, so the next test has to start
        // without one.
        Scripts::levelScript = nullptr;
        Data::scene = "Menu";
    }

    void Frames(int aCount) {
        // At 0.02 seconds a tick, 50 frames make one second.
        for (int i = 0; i < aCount; ++i)
            runtime.Tick(0.02f);
    }
    // Loads a scene now (the end-of-frame step of a load).
    void Load(const std::string& aScene, engine::LoadSceneMode aMode = engine::LoadSceneMode::Single) {
        runtime.sceneManager().LoadScene(aScene, aMode);
        runtime.sceneManager().ProcessRequests();
    }
    // The race scene in race mode, ticked until its controller has built the track.
    LevelScript* EnterRace(int aFrameLimit = 20) {
        Load("Game");
        // The pointer is null until the script exists, so it is tested first. When the limit runs
        // out (20 frames are 0.4 seconds) the script is returned as it is, null or not yet loaded,
        // and callers check for both.
        for (int i = 0; i < aFrameLimit && !(Scripts::levelScript && Scripts::levelScript->levelLoaded); ++i)
            Frames(1);
        return Scripts::levelScript.get();
    }
};

// An empty scene to build fixtures in.
class FixtureTest : public RaceFlowTest {
protected:
    FixtureTest() {
        runtime.sceneManager().Register("Fixture", 99, nullptr);
        Load("Fixture");
    }
};

// The size is the full extent, not half: a floor centred at y = -0.5 and 1 high has its top at y =
// 0, and a wall centred at x = -5.5 and 1 wide has its inner face at x = -5.
inline GameObject* Box(const std::string& aName, Vector3 aCentre, Vector3 aSize, int aLayer = 0) {
    GameObject* box = GameObject::Create(aName);
    box->setLayer(aLayer);
    box->transform()->setPosition(aCentre);
    box->AddComponent<engine::BoxCollider>()->setSize(aSize);
    return box;
}

} // namespace game::testing
