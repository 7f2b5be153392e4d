// The audio manager as the game sets it up: made at start-up on "GameAudio" for the whole run, and the
// game's own sound sets.
#include "AudioFixture.h"
#include "engine/audio/AudioListener.h"
#include "game/core/FPSCounter.h"
#include "game/core/ManagerFactories.h"
#include "game/scenes/GameScenes.h"
#include "game/startup/StartUpCode.h"

namespace game::testing {
namespace {

// Two fixtures look at the audio manager in the game's own setting. The first runs the registered
// scenes from scene 0 on the silent back-end and checks that the objects made at start-up are
// still the same ones in the "Game" scene. The second swaps the small sound-set table for the one
// in SharedData.txt and plays a sound with each set in it.
class GameAudioStartUpTest : public GameTest {
protected:
    GameAudioStartUpTest() {
        runtime.AddSubsystem(
            std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
        // Start-up state is static and may be left from an earlier test, so it is reset before any
        // scene loads.
        StartUpCode::ResetForNewRun();
        FPSCounter::initialized = false;
        ManagerFactories::Register<FPSCounter>(FPSCounter::ClassName);
        Scripts::Clear();
    }
    ~GameAudioStartUpTest() override { Scripts::Clear(); }

    std::string ActiveScene() { return runtime.sceneManager().GetActiveScene()->name(); }
    // Gives up after 1000 frames, 20 s of game time, so a start-up that hangs fails the check
    // instead of blocking the run.
    void RunUntil(const std::string& aScene) {
        for (int frame = 0; frame < 1000 && ActiveScene() != aScene; ++frame)
            runtime.Tick(0.02f);
        ASSERT_EQ(ActiveScene(), aScene);
    }
};

TEST_F(GameAudioStartUpTest, StartUpMakesGameAudioForTheWholeRunAndTheInputManagerOnceReady) {
    GameScenes::Register(runtime.sceneManager(), {ReadAsset("Globals.txt"), ReadAsset("SharedData.txt"),
                                                  false, GameData::Clients::None});
    runtime.sceneManager().LoadScene(0);
    // Carries out the load without a tick, so the state before the first frame can be checked:
    // audio is there, input is not yet.
    runtime.sceneManager().ProcessRequests();
    engine::GameObject* gameAudio = engine::GameObject::Find("GameAudio");
    ASSERT_NE(gameAudio, nullptr);
    EXPECT_NE(gameAudio->GetComponent<engine::AudioListener>(), nullptr);
    ASSERT_TRUE(Scripts::audioManager);
    EXPECT_EQ(Scripts::audioManager.get(), gameAudio->GetComponent<GlobalAudio>());
    EXPECT_EQ(Scripts::inputManager, nullptr); // made once the first scenes can load
    runtime.Tick(0.02f);
    EXPECT_NE(Scripts::inputManager, nullptr);
    // Kept only to compare addresses later; a manager made anew by a scene change would differ.
    InputManager* made = Scripts::inputManager.get();
    RunUntil("Game");
    EXPECT_EQ(engine::GameObject::Find("GameAudio"), gameAudio);
    EXPECT_TRUE(Scripts::audioManager);
    EXPECT_EQ(Scripts::inputManager.get(), made);
}

class GameSoundSetsTest : public AudioFixture {
protected:
    GameSoundSetsTest() {
        // The base constructor has already loaded its small table; without clearing it, those sets
        // could mix with the game's.
        Data::Shared = Dictionary();
        TextLoader::LoadText(ReadAsset("SharedData.txt"), Data::Shared);
    }
};

TEST_F(GameSoundSetsTest, EverySetOfTheGameAppliesAndTheLoopSetIsEndless) {
    const Dictionary& sets = Data::Shared["SoundSet"]->d();
    ASSERT_TRUE(sets.ContainsKey("Default"));
    engine::GameObject* kart = engine::GameObject::Create("Kart");
    for (const auto& [name, set] : sets) {
        SCOPED_TRACE(name);
        // Declared outside the macro, which runs its statement in a block of its own, so the
        // result can be checked afterwards.
        GlobalAudio::SourceRef source;
        EXPECT_NO_THROW(source = audio->PlaySFX3D("Effects/Beep", kart, name));
        ASSERT_TRUE(source);
        EXPECT_EQ(source->loop, name == "Loop");
        EXPECT_GE(source->maxDistance, source->minDistance);
    }
    // Only the endless one outlives its clip.
    Seconds(2.0f);
    GlobalAudio::SourceRef survivor = audio->GetSFX("Beep");
    ASSERT_TRUE(survivor);
    EXPECT_TRUE(survivor->loop);
    // The search above may stop at the living source and leave ended ones listed, so the lists are
    // cleaned before counting.
    audio->CleanAudioSourcesList();
    EXPECT_EQ(audio->pSFXAudioSources.size(), 1u);
}

} // namespace
} // namespace game::testing
