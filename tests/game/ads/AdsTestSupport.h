// The game from its start-up scene in a chosen edition, with quick ad-network timings, for the
// advertising and mobile tests: the editions' managers, a race in the scene "Game", and the ad on screen.
#pragma once

#include "../support/GameTestSupport.h"
#include "engine/ads/MobileAdNetwork.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Random.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "game/ads/AdManagers.h"
#include "game/ads/Advertisements.h"
#include "game/ads/HTMLHelper.h"
#include "game/ads/XLumo.h"
#include "game/ads/XMobileAds.h"
#include "game/core/FPSCounter.h"
#include "game/core/GameData.h"
#include "game/core/ManagerFactories.h"
#include "game/core/Scripts.h"
#include "game/race/KartPlayer.h"
#include "game/race/LevelScript.h"
#include "game/scenes/GameScenes.h"
#include "game/startup/StartUpCode.h"
#include "game/ui/InterfaceMobileScript.h"

#include <string>

namespace game::testing {

class AdsTest : public GameTest {
protected:
    AdsTest() {
        runtime.AddSubsystem(
            std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
        runtime.AddSubsystem(std::make_unique<engine::InputSystem>());
        runtime.AddSubsystem(std::make_unique<engine::AnimationSystem>());
        StartUpCode::ResetForNewRun();
        Advertisements::ResetForNewRun();
        ManagerFactories::Register<FPSCounter>(FPSCounter::ClassName);
        AdManagers::Register();
        savedNetworkSettings = engine::MobileAdNetwork::defaults();
        engine::MobileAdNetworkSettings& quick = engine::MobileAdNetwork::defaults();
        quick.initializeSeconds = 0.0f;
        quick.cacheSeconds = 0.0f;
        quick.showSeconds = 0.1f;
        quick.interstitialSeconds = 1.0f;
        quick.rewardedSeconds = 2.0f;
        quick.fillRate = 1.0f;
        quick.closeAutomatically = false;
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Data::muteAllSound = false;
        Data::pause = false;
        Data::pausingAllowed = false;
        KartPlayer::autopilot = false;
        engine::Random::InitState(1);
    }
    ~AdsTest() override {
        engine::MobileAdNetwork::defaults() = savedNetworkSettings;
        Advertisements::ResetForNewRun();
        engine::Application::SetInternetReachability(std::nullopt);
        engine::Time::setTimeScale(1.0f);
        Data::muteAllSound = false;
        Data::pause = false;
        Data::scene = "Menu";
        KartPlayer::autopilot = false;
    }

    // The start-up scene of an edition, run until the menu's scene is up.
    void StartEdition(GameData::Clients aClient, bool anIsMobile) {
        GameScenes::Register(runtime.sceneManager(),
                             {ReadAsset("Globals.txt"), ReadAsset("SharedData.txt"), anIsMobile, aClient});
        runtime.sceneManager().LoadScene(0);
        runtime.sceneManager().ProcessRequests();
        for (int i = 0; i < 600 && !InScene("Game"); ++i)
            Frames(1);
        ASSERT_TRUE(InScene("Game")) << "start-up never reached the game scene";
    }
    bool InScene(const std::string& aName) {
        const engine::Scene* scene = runtime.sceneManager().GetActiveScene();
        return scene && scene->name() == aName;
    }
    // The race scene on the city track, as the menu leaves it; not waited for.
    void EnterRaceScene(int aLaps = 3) {
        Data::scene = "Level";
        Data::track = "CityTrack1";
        Data::kartPlayerOne = "Rhino";
        GameData::splitScreen = false;
        GameData::raceLaps = aLaps;
        runtime.sceneManager().LoadScene("Game");
        runtime.sceneManager().ProcessRequests();
    }
    // Ticks until the race is built (false when it never is).
    bool WaitForRace(int aFrameLimit = 600) {
        for (int i = 0; i < aFrameLimit; ++i) {
            if (Scripts::levelScript && Scripts::levelScript->levelLoaded) return true;
            Frames(1);
        }
        return false;
    }
    // Ticks until the countdown has let the race go and pausing is allowed.
    bool WaitForRacing(int aFrameLimit = 1500) {
        for (int i = 0; i < aFrameLimit; ++i) {
            if (Scripts::levelScript && Scripts::levelScript->levelState == LevelScript::RACE &&
                Data::pausingAllowed)
                return true;
            Frames(1);
        }
        return false;
    }
    virtual void Frames(int aCount) {
        for (int i = 0; i < aCount; ++i)
            runtime.Tick(0.02f);
    }
    void Seconds(float aSeconds) { Frames(static_cast<int>(aSeconds / 0.02f + 0.5f)); }

    engine::MobileAdNetwork* Network() const {
        XMobileAds* adapter = XMobileAds::instance.get();
        return adapter ? adapter->network() : nullptr;
    }
    engine::InputSystem& Input() { return engine::Input::system(); }
    // The window pixel at the middle of a widget's object.
    static engine::Vector2 PixelOf(const engine::GameObject* anObject) {
        const auto* widget = anObject ? anObject->GetComponent<engine::UIWidget>() : nullptr;
        engine::UIRoot* root = anObject ? engine::UIRoot::Find(anObject) : nullptr;
        if (!widget || !root) return {};
        root->UpdateLayout();
        return root->RootToScreen(widget->rootRect().center());
    }
    // A mouse click: over, down for a frame, up.
    void Click(engine::Vector2 aPixel) {
        Input().SimulateMousePosition(aPixel);
        Frames(1);
        Input().SimulateMouseButton(0, true);
        Frames(1);
        Input().SimulateMouseButton(0, false);
        Frames(1);
    }
    void Click(const engine::GameObject* anObject) { Click(PixelOf(anObject)); }

    engine::MobileAdNetworkSettings savedNetworkSettings;
};

} // namespace game::testing
