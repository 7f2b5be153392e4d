// The results screen: rows in finishing order with positions, times and heights, the players' marks, the
// new-record mark and the cup; and the end-of-race display that leads to it.
#include "InterfaceTestSupport.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "game/core/GenericFunctionsScript.h"

namespace game::testing {
namespace {

// Checks the results panel in two ways: opened from the menu with a finish list and player data
// written by hand, and reached through a race that the test itself ends. Finisher makes inactive
// controllers for the list, and OpenWithEveryPart forces the panel's direct children on for the
// layout tests. The finish list, player data and split-screen flag are static and shared, so a
// test sets what it needs before it shows the panel, then runs frames to let the rows fill. Waits
// are counted in frames, and the counts fit fifty frames a second.
class ResultsTest : public InterfaceTest {
protected:
    // A finished kart's controller: a plain object the finish list can hold.
    KartController* Finisher(const std::string& aCharacter, bool aHuman, int aPlayerID = 0) {
        GameObject* kart = GameObject::Create(aCharacter + "Kart");
        kart->SetActive(false); // nothing of it runs: the results only read it
        // The object is already inactive when the controller is added. On an active object the
        // controller could start to run and change the values the rows are compared with.
        auto* controller = kart->AddComponent<KartController>();
        controller->controllerCharacter = aCharacter;
        controller->controllerName = aCharacter + " Driver";
        controller->isAIController = !aHuman;
        controller->playerID = aPlayerID;
        return controller;
    }

    // The results panel opened with every part of it shown, each window that may open on it included; null
    // when the menu has no results panel.
    GameObject* OpenWithEveryPart() {
        InterfaceScript* interface = EnterMenu();
        if (!interface || !interface->resultsPanelScript) return nullptr;
        GameObject* panel = interface->resultsPanel.get();
        panel->SetActive(true);
        // Only direct children are switched on; whatever is hidden deeper inside a window stays as
        // the panel left it. The panel goes active first, so this has the last word over what its
        // own activation hides.
        for (engine::Transform* part : panel->transform()->children())
            part->gameObject()->SetActive(true);
        Frames(40); // opened
        return panel;
    }
};

// At the narrowest screen the interface keeps (800x600 shows 1024 units across) every part of the results,
// each window that may open on them included, lies on the screen, and every text fits its place.
TEST_F(ResultsTest, EveryPartFitsTheNarrowestScreen) {
    // Set before the menu opens, so the panel is laid out and measured at this size. The
    // resolution is global, which is why the test puts 1280x720 back at its end.
    engine::Screen::SetResolution(800, 600, false);
    GameObject* panel = OpenWithEveryPart();
    ASSERT_TRUE(panel);
    const engine::UIRoot* root = engine::UIRoot::Find(panel);
    ASSERT_TRUE(root);
    // Root coordinates have their origin in the middle of the screen, so the right border gives
    // half the visible width: 1024 / 2 = 512. The left border is then -512, and one number serves
    // both checks.
    const float edge = root->ScreenToRoot({800.0f, 300.0f}).x;
    for (engine::Transform* part : panel->transform()->children()) {
        const auto* widget = part->gameObject()->GetComponent<engine::UIWidget>();
        // A part without a widget has no rectangle to compare, and the one named Dim is exempt
        // from the limits.
        if (!widget || part->gameObject()->name() == "Dim") continue;
        const engine::Rect box = widget->rootRect();
        EXPECT_GE(box.x, -edge) << part->gameObject()->name() << " runs off the left edge";
        EXPECT_LE(box.xMax(), edge) << part->gameObject()->name() << " runs off the right edge";
    }
    for (engine::UILabel* label : panel->GetComponentsInChildren<engine::UILabel>()) {
        if (!label->font || label->text.empty()) continue;
        // Measured at the label's own font size and compared with the width the label was given,
        // so a longer text or a larger font fails here even when the label's box itself lies on
        // the screen.
        const float wide = label->font->GetFace(label->fontSize).Measure(engine::UIFont::Decode(label->text));
        EXPECT_LE(wide, label->width) << label->gameObject()->name() << " \"" << label->text << "\"";
    }
    engine::Screen::SetResolution(1280, 720, false);
}

// Beside the list, what may show at once never covers another part: the cup, the stars, the offer to
// double them and the unlock windows (one in the middle, or the pair).
TEST_F(ResultsTest, PartsShownTogetherLeaveEachOtherClear) {
    GameObject* panel = OpenWithEveryPart();
    ASSERT_TRUE(panel);
    const std::vector<std::string> column = {"Cup",         "CollectedStarsBox", "RewardedVideoButton",
                                             "Window",      "RetryButton",       "ContinueButton",
                                             "ReplayButton"};
    // The middle window and the pair are alternatives, so each set is tried with the column on its
    // own and the two are never compared with each other. That makes 28 pairs of parts for the
    // first set (8 names) and 36 for the second (9 names).
    for (const std::vector<std::string>& windows : std::vector<std::vector<std::string>>{
             {"UnlockedWindowCenter"}, {"UnlockedWindowLeft", "UnlockedWindowRight"}}) {
        std::vector<std::string> shown = column;
        shown.insert(shown.end(), windows.begin(), windows.end());
        for (std::size_t a = 0; a < shown.size(); ++a)
            for (std::size_t b = a + 1; b < shown.size(); ++b) {
                const auto* first = Widgets::Child(panel, shown[a])->GetComponent<engine::UIWidget>();
                const auto* second = Widgets::Child(panel, shown[b])->GetComponent<engine::UIWidget>();
                ASSERT_TRUE(first && second) << shown[a] << ", " << shown[b];
                const engine::Rect one = first->rootRect(), other = second->rootRect();
                // Two boxes are clear of each other when a gap separates them along at least one
                // axis. Touching edges count as clear: a box ending at x = 100 and another
                // starting at x = 100 pass.
                const bool apart = one.xMax() <= other.x || other.xMax() <= one.x || one.yMax() <= other.y ||
                                   other.yMax() <= one.y;
                EXPECT_TRUE(apart) << shown[a] << " covers " << shown[b];
            }
    }
}

// The rows read only the finish list and the player data: the scene without a race, so no kart rewrites them.
TEST_F(ResultsTest, RowsFollowTheFinishListDownFromTheTop) {
    InterfaceScript* interface = EnterMenu();
    ASSERT_TRUE(interface && interface->resultsPanelScript);
    const char* characters[] = {"Croc", "Rhino", "Dog", "Cat", "Pig", "Parrot", "Baboon", "Flamingo"};
    GameData::finishList.clear();
    // The step of 5 modulo 8 gives the times 60, 65, 62, 67, 64, 61, 66 and 63. No two are equal,
    // which matters because the list is keyed by time and a repeated key would replace a finisher.
    // Rhino, at i = 1, is the one human and gets 65 s.
    for (int i = 0; i < 8; ++i)
        // Keys out of order on purpose: the list orders them by time.
        GameData::finishList[60.0f + static_cast<float>((i * 5) % 8)] = Finisher(characters[i], i == 1);
    GameData::timeToBeat = 70.0f;
    // The same 65 s as Rhino's key in the list, and below the 70 s to beat, so the new-record mark
    // is due on that row.
    GameData::playerData[0].playerControllerRaceTime = 65.0f;
    GameData::playerData[0].playerControllerRacePosition = 5;
    interface->resultsPanel->SetActive(true);
    Frames(2);

    ResultsPanel& results = *interface->resultsPanelScript;
    int n = 0;
    // Walks the list in ascending time, so n is both the expected position label and, less one,
    // the index of the row. The expected order begins Croc (60 s), Parrot (61 s), Dog (62 s).
    for (const auto& [time, kart] : GameData::finishList) {
        ++n;
        SCOPED_TRACE(n);
        GameObject* row = results.Character[static_cast<std::size_t>(n - 1)].get();
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->activeSelf());
        // Rows step down by 42 units from 150: the third is at 150 - 84 = 66 and the eighth at 150
        // - 294 = -144.
        EXPECT_FLOAT_EQ(row->transform()->localPosition().y, 150.0f - 42.0f * static_cast<float>(n - 1));
        EXPECT_EQ(Widgets::Text(Widgets::Child(row, "PositionLabel")), std::to_string(n));
        EXPECT_EQ(Widgets::Text(Widgets::Child(row, "CharacterNameLabel")), kart->controllerName);
        EXPECT_EQ(Widgets::SpriteName(Widgets::Child(row, "BackgroundSprite/CharacterSprite")),
                  "Character" + kart->controllerCharacter);
        EXPECT_EQ(Widgets::Text(Widgets::Child(row, "RaceTimeLabel")),
                  GenericFunctionsScript::ConvertTimeToStringMSS(time));
        // Rhino is the only finisher made as human, so both marks must show on that row and stay
        // hidden on the other seven.
        const bool human = kart->controllerCharacter == "Rhino";
        EXPECT_EQ(Widgets::IsActive(Widgets::Child(row, "PlayerSprite")), human);
        EXPECT_EQ(Widgets::IsActive(Widgets::Child(row, "NewRecordLabel")), human) << "65 s beats 70 s";
    }
    EXPECT_EQ(n, 8);
    EXPECT_FLOAT_EQ(results.Character[7]->transform()->localPosition().y, -144.0f);
    EXPECT_FALSE(Widgets::IsActive(Widgets::Child(interface->resultsPanel.get(), "Cup")))
        << "fifth wins no cup";
    EXPECT_FALSE(Widgets::IsActive(ResultsPanel::rewardedVideoButton.get())) << "no rewarded video is ready";
}

TEST_F(ResultsTest, ARecordMustBeBeatenAndSplitScreenRowsMarkEachPlayer) {
    GameData::splitScreen = false;
    InterfaceScript* interface = EnterMenu();
    ASSERT_TRUE(interface && interface->resultsPanelScript);
    GameData::finishList.clear();
    // The finisher's time, the player's race time and the time to beat are all exactly 70, so only
    // a strict comparison keeps the record mark hidden.
    GameData::finishList[70.0f] = Finisher("Rhino", true, 1);
    GameData::timeToBeat = 70.0f;
    GameData::playerData[0].playerControllerRaceTime = 70.0f;
    GameData::playerData[0].playerControllerRacePosition = 2;
    interface->resultsPanel->SetActive(true);
    Frames(2);
    ResultsPanel& results = *interface->resultsPanelScript;
    EXPECT_FALSE(Widgets::IsActive(Widgets::Child(results.Character[0].get(), "NewRecordLabel")))
        << "equal to the record is no record";
    EXPECT_EQ(Widgets::SpriteName(results.cup.get()), "CupSilverBig");
    EXPECT_FALSE(Widgets::IsActive(results.Character[1].get())) << "one finisher, one row";

    // Switched while the panel is open: one more frame has to be enough for the rows to take up
    // the new mode and the second finisher.
    GameData::splitScreen = true;
    GameData::finishList[71.0f] = Finisher("Pig", true, 2);
    // 60 s would beat the 70 s record in a single-player race, so a hidden mark can only come from
    // the split screen and not from a slow time.
    GameData::playerData[0].playerControllerRaceTime = 60.0f;
    Frames(1);
    EXPECT_EQ(Widgets::SpriteName(Widgets::Child(results.Character[0].get(), "PlayerSprite")), "P1Small");
    EXPECT_EQ(Widgets::SpriteName(Widgets::Child(results.Character[1].get(), "PlayerSprite")), "P2Small");
    EXPECT_FALSE(Widgets::IsActive(Widgets::Child(results.Character[0].get(), "NewRecordLabel")))
        << "split screen rows never show a record";
    // The flag is static and would carry over into the next test.
    GameData::splitScreen = false;
}

TEST_F(ResultsTest, TheFinishShowsTheCupFiveSecondsBeforeTheResults) {
    InterfaceScript* interface = EnterRaceWithInterface();
    ASSERT_TRUE(interface && Scripts::interfacePanel);
    LevelScript* level = Scripts::levelScript.get();
    // Puts the level straight into the race, so the test need not sit through the countdown.
    level->levelState = LevelScript::RACE;
    // Set to true first, so that finding it false afterwards proves that finishing the race turned
    // it off.
    Data::pausingAllowed = true;
    // The place must be in the player data before FinishRace, since the banner's cup is checked
    // right after the call with no frame in between. Third gives bronze.
    GameData::playerData[0].playerControllerRacePosition = 3;
    level->FinishRace(0);
    const InterfacePanel::PlayerElements& element = Scripts::interfacePanel->playerElement[0];
    EXPECT_EQ(level->levelState, LevelScript::FINISHED);
    EXPECT_FALSE(Data::pausingAllowed);
    EXPECT_TRUE(Widgets::IsActive(element.finished.get()));
    EXPECT_FALSE(Widgets::IsActive(element.lapParent.get()));
    EXPECT_EQ(Widgets::SpriteName(Widgets::Child(element.finished.get(), "CupSprite")), "CupBronzeBig");
    EXPECT_TRUE(Logged("UnlockCharactersAndTracks received with Track: CityTrack1"));
    // At fifty frames a second five seconds are 250 frames. 240 frames (4.8 s) must still show the
    // display and 255 (5.1 s) must show the results, so the change is pinned to within 15 frames.
    Frames(240);
    ExpectPanels(*interface, "+display -results");
    Frames(15);
    ExpectPanels(*interface, "-display +results");
}

TEST_F(ResultsTest, ASplitScreenShowsTheResultsOnlyOnceBothPlayersAreIn) {
    GameData::splitScreen = true;
    InterfaceScript* interface = EnterRaceWithInterface();
    ASSERT_TRUE(interface && Scripts::interfacePanel);
    // The karts leave the player data to the test from here on.
    for (const auto& kart : TrackData::kartList)
        kart->controller->setEnabled(false);
    LevelScript* level = Scripts::levelScript.get();
    level->levelState = LevelScript::RACE;
    // On a split screen the players use elements and data slots 1 and 2; the single-player tests
    // use slot 0.
    const auto& playerOne = Scripts::interfacePanel->playerElement[1];
    const auto& playerTwo = Scripts::interfacePanel->playerElement[2];

    GameData::playerData[1].playerControllerIsFinished = true;
    GameData::playerData[1].playerControllerRacePosition = 1;
    level->FinishRaceSplitScreen(1);
    EXPECT_TRUE(Widgets::IsActive(playerOne.finished.get()));
    EXPECT_EQ(Widgets::SpriteName(Widgets::Child(playerOne.finished.get(), "CupSprite")), "CupGoldBig");
    EXPECT_FALSE(Widgets::IsActive(playerOne.TimeLabel.get()));
    EXPECT_FALSE(Widgets::IsActive(Scripts::interfacePanel->charactersParent.get()));
    // 260 frames are 5.2 s, past the five seconds a single player waits for the results. Here only
    // player one's banner goes away, because the level stays in the race until the other player is
    // in.
    Frames(260);
    EXPECT_FALSE(Widgets::IsActive(playerOne.finished.get()));
    EXPECT_EQ(level->levelState, LevelScript::RACE) << "player two still races";
    ExpectPanels(*interface, "+display -results");

    GameData::playerData[2].playerControllerIsFinished = true;
    GameData::playerData[2].playerControllerRacePosition = 6;
    // Sixth place takes the failing path and shows the race-over banner, yet it still counts as
    // being in: after the same wait the level is finished and the results open.
    level->FailRaceSplitScreen(2);
    EXPECT_TRUE(Widgets::IsActive(playerTwo.raceOver.get()));
    Frames(260);
    EXPECT_EQ(level->levelState, LevelScript::FINISHED);
    ExpectPanels(*interface, "-display +results");
    // Player one came first and had the gold cup on the banner, so the missing cup is due to the
    // split screen and not to the place.
    EXPECT_FALSE(Widgets::IsActive(Widgets::Child(interface->resultsPanel.get(), "Cup")))
        << "no cup on a split screen";
    GameData::splitScreen = false;
}

} // namespace
} // namespace game::testing
