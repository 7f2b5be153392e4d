// The mobile edition played as a player plays it: the touch control schemes come and go with the race,
// and a whole race is driven with the mouse alone, and again with a finger through SDL's touch events.
#include "AdsTestSupport.h"
#include "engine/scene/Transform.h"
#include "game/items/PickupsManager.h"
#include "game/race/KartScript.h"
#include "game/race/TrackData.h"
#include "game/ui/InterfaceScript.h"
#include "game/ui/Widgets.h"

#include <SDL.h>

namespace game::testing {
namespace {

using Clients = GameData::Clients;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class MobileRaceTest : public AdsTest {
protected:
    MobileRaceTest() { engine::MobileAdNetwork::defaults().closeAutomatically = true; }

    static GameObject* Interface(const std::string& aPath) {
        GameObject* root = GameObject::Find("Interface");
        return root ? Widgets::Child(root, aPath) : nullptr;
    }
    static bool SchemeShown(const std::string& aScheme) {
        GameObject* scheme = Interface("Camera/InterfaceMobile/" + aScheme + "Scheme");
        return scheme && scheme->activeInHierarchy();
    }
    static KartController* PlayerKart() {
        for (const auto& kart : TrackData::kartList)
            if (kart && kart->controller && !kart->controller->isAIController) return kart->controller.get();
        return nullptr;
    }
};

TEST_F(MobileRaceTest, TheControlsShowWhileRacingAndHideAtPauseAndTheEndAndTheSchemeSwitchIsKept) {
    StartEdition(Clients::VeltoGames, true);
    EnterRaceScene();
    ASSERT_TRUE(WaitForRace());
    EXPECT_FALSE(SchemeShown("Joystick")); // not through the intro and the countdown
    ASSERT_TRUE(WaitForRacing());
    EXPECT_TRUE(SchemeShown("Joystick"));
    Frames(2); // the buttons that came with the last countdown step take their places

    Click(Interface("Camera/InterfacePanel/ControlButtons/PauseButton"));
    Frames(3);
    ASSERT_TRUE(Data::pause);
    EXPECT_FALSE(SchemeShown("Joystick"));
    Click(Interface("Camera/PausePanel/Window/ResumeButton"));
    ASSERT_FALSE(Data::pause);
    EXPECT_TRUE(SchemeShown("Joystick"));

    Click(Interface("Camera/InterfaceMobile/JoystickScheme/SchemeButton"));
    EXPECT_FALSE(SchemeShown("Joystick"));
    EXPECT_TRUE(SchemeShown("Touch"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(InterfaceMobileScript::kSchemePreference), 1);

    Scripts::levelScript->CheatWin();
    EXPECT_FALSE(SchemeShown("Touch"));
    // The brake's own pull on the throttle went with it.
    Frames(1);
    EXPECT_EQ(engine::Input::virtualInput().GetAxis("Vertical"), 0.0f);
}

TEST_F(MobileRaceTest, TheRaceDisplayShowsTheMobileElementAndFourRowsOfHeads) {
    StartEdition(Clients::VeltoGames, true);
    EnterRaceScene();
    ASSERT_TRUE(WaitForRacing());
    Seconds(2.0f);
    // The phone's element took the place of the desktop's.
    ASSERT_NE(Interface("Camera/InterfacePanel/_OldPlayer0"), nullptr);
    EXPECT_FALSE(Widgets::IsActive(Interface("Camera/InterfacePanel/_OldPlayer0")));
    for (const char* part : {"Lap", "Position", "Items", "TimeBG"})
        EXPECT_TRUE(Widgets::IsActive(Interface(std::string("Camera/InterfacePanel/Player0/") + part)))
            << part;
    EXPECT_EQ(Widgets::Text(Interface("Camera/InterfacePanel/Player0/Lap/LapCounterLabel")).substr(1), "/3");
    EXPECT_EQ(Interface("Camera/InterfacePanel/Player0/Lap")->transform()->localScale().x, 1.2f);
    // The heads of the first three places stand in their rows from 280 down; the rest wait off screen.
    for (const auto& kart : TrackData::kartList) {
        const KartController* controller = kart->controller.get();
        GameObject* head = Interface("Camera/InterfacePanel/Characters/" + controller->controllerCharacter);
        ASSERT_NE(head, nullptr);
        const Vector3 place = head->transform()->localPosition();
        if (controller->racePosition < 4) {
            // Within half a row: a head that has just changed places is still on its way.
            EXPECT_NEAR(place.x, -415.0f, 40.0f);
            EXPECT_NEAR(place.y, 280.0f - 80.0f * static_cast<float>(controller->racePosition), 40.0f);
        } else {
            EXPECT_LT(place.x, -700.0f);
        }
    }
}

TEST_F(MobileRaceTest, OnTheDesktopTheControlsNeverShow) {
    StartEdition(Clients::None, false);
    EnterRaceScene();
    ASSERT_TRUE(WaitForRacing());
    ASSERT_NE(InterfaceMobileScript::instance.get(), nullptr);
    InterfaceMobileScript::EnableControlScheme(InterfaceMobileScript::ControlSchemes::Tilt);
    for (const char* scheme : {"Joystick", "Touch", "Tilt"})
        EXPECT_FALSE(SchemeShown(scheme)) << scheme;
}

// A hand on the on-screen stick: down on it, then each frame pushed forward and towards the road ahead.
class HandTest : public MobileRaceTest {
protected:
    bool useFingers() const { return fingers; }

    void Press(Vector2 aPixel, bool aDown, bool aMotion) {
        if (!useFingers()) {
            Input().SimulateMousePosition(aPixel);
            if (!aMotion) Input().SimulateMouseButton(0, aDown);
            return;
        }
        SDL_Event event{};
        event.type = aMotion ? SDL_FINGERMOTION : (aDown ? SDL_FINGERDOWN : SDL_FINGERUP);
        event.tfinger.fingerId = 3;
        event.tfinger.x = aPixel.x / 1280.0f;
        event.tfinger.y = 1.0f - aPixel.y / 720.0f;
        Input().HandleSdlEvent(event);
    }

    // Where on the stick the hand pushes to follow the track.
    static Vector2 StickPush(const KartController& aKart) {
        const engine::Transform* kart = aKart.transform();
        const Vector3 ahead = TrackData::PathPoint(aKart.trackProgression + 0.025f) - kart->position();
        const float side = Vector3::Dot(ahead, kart->right());
        const float front = Vector3::Dot(ahead, kart->forward());
        const float steer = engine::Mathf::Clamp(
            engine::Mathf::Atan2(side, front) * engine::Mathf::Rad2Deg / 30.0f, -1.0f, 1.0f);
        return {steer * 0.9f, 0.8f};
    }

    bool fingers = false; // SDL's finger events, else the mouse
};

class WholeRaceTest : public HandTest, public ::testing::WithParamInterface<bool> {
protected:
    WholeRaceTest() { fingers = GetParam(); }
};

TEST_P(WholeRaceTest, APlayerDrivesAWholeRaceOnTheStickToTheResults) {
    Input().SetFingerSurface({1280.0f, 720.0f});
    StartEdition(Clients::VeltoGames, true);
    EnterRaceScene(1);
    ASSERT_TRUE(WaitForRacing());
    GameObject* stick = Interface("Camera/InterfaceMobile/JoystickScheme/Stick");
    ASSERT_NE(stick, nullptr);
    const Vector2 centre = PixelOf(stick);
    const float reach = stick->GetComponent<engine::UIWidget>()->rootRect().width * 0.5f *
                        engine::UIRoot::Find(stick)->pixelsPerUnit();
    Press(centre, true, false);
    Frames(1);
    KartController* player = PlayerKart();
    ASSERT_NE(player, nullptr);
    const Vector3 start = player->transform()->position();
    bool moved = false;
    for (int frame = 0; frame < 50 * 240 && !GameData::playerData[0].playerControllerIsFinished; ++frame) {
        const Vector2 push = StickPush(*player);
        Press(centre + push * reach, true, true);
        Frames(1);
        moved = moved || Vector3::Distance(start, player->transform()->position()) > 20.0f;
    }
    Press(centre, false, false);
    EXPECT_TRUE(moved);
    ASSERT_TRUE(GameData::playerData[0].playerControllerIsFinished) << "the lap took over four minutes";
    EXPECT_EQ(player->laps, 2);
    // A lap of the city track takes the karts half a minute and more; the hand drove it, no shortcut.
    EXPECT_GT(GameData::playerData[0].playerControllerRaceTime, 25.0f);
    // The results follow the finish banner.
    Seconds(InterfaceScript::kEndRaceDisplaySeconds + 0.5f);
    EXPECT_TRUE(Widgets::IsActive(Interface("Camera/ResultsPanel")));
    EXPECT_FALSE(SchemeShown("Joystick"));
}

// From the menu with the mouse alone: the choices, the ad before the race and its close button, three
// laps on the stick, the results.
TEST_F(HandTest, FromTheMenuToTheResultsWithTheMouseAlone) {
    StartEdition(Clients::VeltoGames, true);
    Seconds(3.0f);
    for (const char* button : {"Camera/MenuPanel/MenuButtons/SinglePlayer/PlayButton",
                               "Camera/TracksPanel/CityTrack1Button", "Camera/CarsPanel/KartRhinoButton"}) {
        GameObject* pressed = Interface(button);
        ASSERT_TRUE(pressed && pressed->activeInHierarchy()) << button;
        Click(pressed);
        Seconds(1.0f);
    }
    // The network had an ad ready while the player chose: it comes before the race.
    engine::MobileAdNetwork::defaults().closeAutomatically = false;
    Network()->settings.closeAutomatically = false;
    for (int i = 0; i < 1000 && !Network()->canClose(); ++i)
        Frames(1);
    ASSERT_TRUE(Network()->canClose()) << "no ad before the race";
    EXPECT_EQ(Data::track, "CityTrack1");
    EXPECT_EQ(Data::kartPlayerOne, "Rhino");
    EXPECT_FALSE(Scripts::levelScript->levelLoaded);
    Click(Network()->transform()->Find("TestAd/CloseButton")->gameObject());
    ASSERT_TRUE(WaitForRacing());
    GameObject* stick = Interface("Camera/InterfaceMobile/JoystickScheme/Stick");
    const Vector2 centre = PixelOf(stick);
    const float reach = stick->GetComponent<engine::UIWidget>()->rootRect().width * 0.5f *
                        engine::UIRoot::Find(stick)->pixelsPerUnit();
    Press(centre, true, false);
    KartController* player = PlayerKart();
    ASSERT_NE(player, nullptr);
    for (int frame = 0; frame < 50 * 600 && !GameData::playerData[0].playerControllerIsFinished; ++frame) {
        Press(centre + StickPush(*player) * reach, true, true);
        Frames(1);
    }
    Press(centre, false, false);
    ASSERT_TRUE(GameData::playerData[0].playerControllerIsFinished);
    EXPECT_EQ(player->laps, GameData::raceLaps + 1);
    Seconds(InterfaceScript::kEndRaceDisplaySeconds + 0.5f);
    EXPECT_TRUE(Widgets::IsActive(Interface("Camera/ResultsPanel")));
}

INSTANTIATE_TEST_SUITE_P(MouseAndFingers, WholeRaceTest, ::testing::Values(false, true),
                         [](const auto& aCase) { return aCase.param ? "SdlFinger" : "Mouse"; });

} // namespace
} // namespace game::testing
