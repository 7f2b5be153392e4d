// The race display's countdown on a real track: the lights, the race start and pausing, in single view
// and split screen, and what the display shows once racing.
#include "InterfaceTestSupport.h"
#include "engine/ui/UIWidget.h"

namespace game::testing {
namespace {

class CountdownTest : public InterfaceTest {
protected:
    std::string Light(int anElement, int aLight) const {
        const InterfacePanel& panel = *Scripts::interfacePanel;
        return Widgets::SpriteName(
            Widgets::Child(panel.playerElement[static_cast<std::size_t>(anElement)].BackgroundBar.get(),
                           "Light" + std::to_string(aLight)));
    }
    // Runs the countdown and notes the game time of the first red light, the green lights and the start.
    void RunCountdown(float& aFirstRed, float& aGreen, float& aStart, float& aPausing, int anElement) {
        aFirstRed = aGreen = aStart = aPausing = -1.0f;
        LevelScript* level = Scripts::levelScript.get();
        level->levelState = LevelScript::COUNTDOWN;
        const float begin = engine::Time::time();
        Scripts::interfacePanel->InterfacePanelSequence();
        EXPECT_FALSE(Data::pausingAllowed);
        for (int frame = 0; frame < 600 && aPausing < 0.0f; ++frame) {
            Frames(1);
            const float now = engine::Time::time() - begin;
            if (aFirstRed < 0.0f && Light(anElement, 1) == "CountDownLightRed") aFirstRed = now;
            if (aGreen < 0.0f && Light(anElement, 3) == "CountDownLightGreen") aGreen = now;
            if (aStart < 0.0f && level->levelState == LevelScript::RACE) aStart = now;
            if (aPausing < 0.0f && Data::pausingAllowed) aPausing = now;
        }
    }
};

TEST_F(CountdownTest, GreenThreeSecondsAfterTheFirstRedAndTheStartOneSecondLater) {
    InterfaceScript* interface = EnterRaceWithInterface();
    ASSERT_TRUE(interface && Scripts::interfacePanel);
    InterfacePanel& panel = *Scripts::interfacePanel;
    EXPECT_EQ(Light(0, 1), "CountDownLightOff");
    float firstRed, green, start, pausing;
    RunCountdown(firstRed, green, start, pausing, 0);
    ASSERT_GT(firstRed, 0.0f);
    EXPECT_NEAR(green - firstRed, 3.0f, 0.021f);
    EXPECT_NEAR(start - green, 1.0f, 0.021f);
    EXPECT_NEAR(pausing - start, 2.0f, 0.021f);
    EXPECT_EQ(Light(0, 2), "CountDownLightGreen");
    EXPECT_FALSE(Widgets::IsActive(panel.playerElement[0].Countdown.get())) << "the lights go at the start";
    EXPECT_FALSE(Widgets::Child(interface->fadePanel.get(), "Fade(Clone)")) << "the start removes the fade";
    for (GameObject* part :
         {panel.playerElement[0].lapParent.get(), panel.playerElement[0].positionParent.get(),
          panel.playerElement[0].TimeBG.get(), panel.charactersParent.get()})
        EXPECT_TRUE(Widgets::IsActive(part)) << part->name();
    EXPECT_FALSE(Widgets::IsActive(panel.playerElement[1].root.get()));

    // Racing: the lap counter, the time and player one's position from the player data, which the karts
    // leave alone from here on.
    for (const auto& kart : TrackData::kartList)
        kart->controller->setEnabled(false);
    GameData::playerData[0].playerControllerLaps = 2;
    GameData::playerData[0].playerControllerRaceTime = 83.456f;
    GameData::playerData[0].playerControllerItems = {"Rocket", "Balloon"};
    GameData::playerData[0].playerControlleritemsCount = {1, 4};
    Frames(1);
    const auto& element = panel.playerElement[0];
    EXPECT_EQ(Widgets::Text(Widgets::Child(element.lapParent.get(), "LapCounterLabel")), "2/3");
    EXPECT_EQ(Widgets::Text(element.TimeLabel.get()), "1:23.45");
    EXPECT_EQ(Widgets::SpriteName(Widgets::Child(element.positionParent.get(), "TotalPositionsSprite")),
              "FontA8");
    EXPECT_EQ(Widgets::SpriteName(Widgets::Child(element.positionParent.get(), "PlayerPositionSprite")),
              InterfacePanel::PositionSprite(GameData::playerData[0].playerControllerRacePosition));
    EXPECT_EQ(Widgets::SpriteName(Widgets::Child(element.item[0].get(), "Item1Item")), "ItemRocket");
    EXPECT_FALSE(Widgets::IsActive(Widgets::Child(element.item[0].get(), "Item1Amount")))
        << "only balloons count";
    EXPECT_EQ(Widgets::Text(Widgets::Child(element.item[1].get(), "Item2Amount")), "4");
    EXPECT_TRUE(Widgets::IsActive(Widgets::Child(element.item[1].get(), "Item2Amount")));
    EXPECT_FALSE(Widgets::IsActive(element.item[2].get()));
    // The final lap shows once, then goes.
    GameData::playerData[0].playerControllerLaps = GameData::raceLaps;
    Frames(1);
    EXPECT_TRUE(element.shownFinalLap);
    EXPECT_TRUE(Widgets::IsActive(element.finalLap.get()));
    Frames(110);
    EXPECT_FALSE(element.finalLap) << "the notice is removed after two seconds";
}

TEST_F(CountdownTest, SplitScreenLightsBothHalvesAndNeverTheSingleView) {
    GameData::splitScreen = true;
    InterfaceScript* interface = EnterRaceWithInterface();
    ASSERT_TRUE(interface && Scripts::interfacePanel);
    float firstRed, green, start, pausing;
    RunCountdown(firstRed, green, start, pausing, 1);
    EXPECT_NEAR(green - firstRed, 3.0f, 0.021f);
    EXPECT_NEAR(start - green, 1.0f, 0.021f);
    EXPECT_EQ(Light(2, 3), "CountDownLightGreen");
    EXPECT_EQ(Light(0, 1), "CountDownLightOff");
    const InterfacePanel& panel = *Scripts::interfacePanel;
    EXPECT_TRUE(Widgets::IsActive(panel.playerElement[1].root.get()));
    EXPECT_TRUE(Widgets::IsActive(panel.playerElement[2].root.get()));
    EXPECT_FALSE(Widgets::IsActive(panel.playerElement[0].root.get()));
    GameData::splitScreen = false;
}

TEST_F(CountdownTest, AForcedPauseTakesEffectAsTheCountdownEnds) {
    InterfaceScript* interface = EnterRaceWithInterface();
    ASSERT_TRUE(interface && Scripts::interfacePanel);
    Data::forcePauseOnRace = true;
    float firstRed, green, start, pausing;
    RunCountdown(firstRed, green, start, pausing, 0);
    Frames(3);
    EXPECT_TRUE(Data::pause);
    EXPECT_FALSE(Data::forcePauseOnRace);
    EXPECT_TRUE(Widgets::IsActive(interface->pausePanel.get()));
}

TEST(InterfacePanelRules, PositionSprites) {
    EXPECT_EQ(InterfacePanel::PositionSprite(1), "FontA1Gold");
    EXPECT_EQ(InterfacePanel::PositionSprite(2), "FontA2Silver");
    EXPECT_EQ(InterfacePanel::PositionSprite(3), "FontA3Bronze");
    EXPECT_EQ(InterfacePanel::PositionSprite(5), "FontA5");
}

// The intro flights play their own tune from the first frame; the race music takes over at the start.
TEST_F(CountdownTest, TheIntroHasItsOwnTuneUntilTheRaceMusicStarts) {
    InterfaceScript* interface = EnterRaceWithInterface();
    ASSERT_TRUE(interface && Scripts::interfacePanel);
    Frames(200); // four seconds into the flights, after the get-ready jingle
    GlobalAudio* audio = Scripts::audioManager.get();
    ASSERT_TRUE(audio);
    EXPECT_TRUE(audio->GetMusic("IntroMusic")) << "the intro is not silent";
    float firstRed, green, start, pausing;
    RunCountdown(firstRed, green, start, pausing, 0);
    EXPECT_FALSE(audio->GetMusic("IntroMusic"));
    EXPECT_TRUE(audio->GetMusic("GameMusic"));
}

// A time trial shows the record and the gap under the race time; the map moves down to stay clear of them.
TEST_F(CountdownTest, TheTimeTrialsRecordBoxAndTheMapDoNotOverlap) {
    GameData::raceMode = RaceMode::TimeTrial;
    InterfaceScript* interface = EnterRaceWithInterface();
    ASSERT_TRUE(interface && Scripts::interfacePanel && Scripts::timeTrial);
    float firstRed, green, start, pausing;
    RunCountdown(firstRed, green, start, pausing, 0);
    Frames(2);
    const InterfacePanel::PlayerElements& element = Scripts::interfacePanel->playerElement[0];
    ASSERT_TRUE(Widgets::IsActive(element.timeTrial.get()));
    // A run without a window draws no map: its frame is laid out here as a drawn one would be.
    auto* frame = element.minimap->GetComponent<engine::UIWidget>();
    frame->UpdateAnchors();
    const engine::Rect box = element.timeTrial->GetComponent<engine::UIWidget>()->rootRect();
    const engine::Rect map = frame->rootRect();
    EXPECT_LT(map.yMax(), box.y) << "the map starts below the record box";
    GameData::raceMode = RaceMode::Race;
}

} // namespace
} // namespace game::testing
