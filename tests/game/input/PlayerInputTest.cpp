// Players' input sets: readers built from the shared data, the first clear answer, the mouse over a
// widget, and the configuration problems that leave a player with fewer readers.
#include "InputFixture.h"
#include "game/input/KeyboardInputGetter.h"
#include "game/input/MouseInputGetter.h"

#include <typeinfo>

namespace game::testing {
namespace {

class PlayerInputTest : public InputFixture {
protected:
    // The hook is static and outlives the test. One test stores a function in it that refers to a
    // local variable, so it has to be cleared before a later reader calls it.
    ~PlayerInputTest() override { MouseInputGetter::pointerOverWidget = nullptr; }
};

// A reader that answers one value for every action.
class FixedGetter : public InputGetter {
public:
    // The given value stands in for a real device, which lets the test below choose exactly what
    // each reader answers.
    explicit FixedGetter(float aValue) : value(aValue) {}
    void UpdateInput() override {}
    float GetAction(std::string_view) const override { return value; }
    void Reset() override { value = 0.0f; }
    float value;
};

TEST_F(PlayerInputTest, TheFirstReaderAboveTheThresholdAnswers) {
    struct Case {
        float first;
        float second;
        float expected;
    };
    // The threshold works on size, whatever the sign: 0.01 is ignored and -0.02 counts. So {0.01,
    // 0.5} falls through to 0.5, {-0.02, 0.5} stops at the first reader although the second is
    // larger, and {0.01, -0.01} gives 0 because neither is clear enough.
    const Case cases[] = {
        {1.0f, 0.5f, 1.0f},   {0.01f, 0.5f, 0.5f},   {-0.02f, 0.5f, -0.02f},
        {0.0f, -1.0f, -1.0f}, {0.01f, -0.01f, 0.0f},
    };
    for (const Case& c : cases) {
        PlayerInput player;
        // Readers are asked in the order they are added, and the player takes ownership of them.
        player.AddInputGetter(std::make_unique<FixedGetter>(c.first));
        player.AddInputGetter(std::make_unique<FixedGetter>(c.second));
        EXPECT_EQ(player["Drift"], c.expected) << c.first << ", " << c.second;
    }
}

// The index is the player's place in the list, counted from 0. The list holds pointers, so the
// reference to the first player stays good when the second is added.
TEST_F(PlayerInputTest, PlayersAreNumberedInTheListThatOwnsThem) {
    PlayerBaseData& one = PlayerBaseData::Create("One");
    PlayerBaseData& two = PlayerBaseData::Create("Two");
    EXPECT_EQ(one.index, 0);
    EXPECT_EQ(two.index, 1);
    EXPECT_EQ(two.name, "Two");
    ASSERT_EQ(Data::playerBaseList.size(), 2u);
    EXPECT_EQ(Data::playerBaseList[1].get(), &two);
}

TEST_F(PlayerInputTest, TheGamesSetsGivePlayerOneKeysThenMouseAndPlayerTwoItsOwnKeys) {
    UseGameSharedData();
    PlayerBaseData& one = PlayerBaseData::Create("One");
    PlayerBaseData& two = PlayerBaseData::Create("Two");
    // Which readers a player gets depends on its place in the list, so both players are created
    // before either is set up.
    one.SetKeyInput();
    two.SetKeyInput();
    ASSERT_EQ(one.input.pInputGetters.size(), 2u);
    // The order matters as well as the number: the keyboard is asked first, and the mouse answers
    // only where the keyboard has nothing clear to say.
    EXPECT_EQ(typeid(*one.input.pInputGetters[0]), typeid(KeyboardInputGetter));
    EXPECT_EQ(typeid(*one.input.pInputGetters[1]), typeid(MouseInputGetter));
    ASSERT_EQ(two.input.pInputGetters.size(), 1u);
    EXPECT_FALSE(Logged("SharedData.txt"));

    input.SimulateKey(engine::KeyCode::A, true);
    input.SimulateMouseButton(0, true);
    Frame();
    one.input.UpdateInput();
    two.input.UpdateInput();
    EXPECT_EQ(one.input["Left"], 1.0f);
    EXPECT_EQ(one.input["Use"], 1.0f); // from the mouse, the keyboard's Use being up
    EXPECT_EQ(two.input["Left"], 0.0f);
    // An action that no reader knows reads as 0 and is not an error.
    EXPECT_EQ(two.input["Nothing"], 0.0f);
}

TEST_F(PlayerInputTest, KeyNamesAreReadInLowerCaseAndTypeIsNoAction) {
    TextLoader::LoadText("Input_Begin\n    Keys [#Type:Keyboard, #Boost:Left Shift]\nInput_End\n",
                         Data::Shared);
    // The text's Input section becomes a dictionary of sets, and the reader is built from the set
    // named Keys. "Type" picks the kind of reader and is left out of the actions, so one parameter
    // remains. The action name keeps its capital letter; the key name is put in lower case.
    KeyboardInputGetter keys(Data::Shared["Input"]->d()["Keys"]->d());
    EXPECT_EQ(keys.pInputParameters.size(), 1u);
    EXPECT_EQ(keys.pInputParameters["Boost"], "left shift");
    input.SimulateKey(engine::KeyCode::LeftShift, true);
    Frame();
    keys.UpdateInput();
    EXPECT_EQ(keys.GetAction("Boost"), 1.0f);
    EXPECT_EQ(keys.GetAction("Type"), 0.0f);
    keys.Reset();
    EXPECT_EQ(keys.GetAction("Boost"), 0.0f);
}

TEST_F(PlayerInputTest, AMouseReaderKeepsItsValuesWhileThePointerIsOnAWidget) {
    TextLoader::LoadText("Input_Begin\n    Buttons [#Type:Mouse, #Fire:0, #Look:1]\nInput_End\n",
                         Data::Shared);
    MouseInputGetter mouse(Data::Shared["Input"]->d()["Buttons"]->d());
    bool overWidget = false;
    // The function refers to the local flag, so changing `overWidget` below changes the answer
    // without setting the hook again.
    MouseInputGetter::pointerOverWidget = [&] { return overWidget; };
    input.SimulateMouseButton(0, true);
    Frame();
    mouse.UpdateInput();
    EXPECT_EQ(mouse.GetAction("Fire"), 1.0f);
    // From here the buttons change while the pointer is on a widget. The update must leave the old
    // values standing: Fire stays 1 with its button up, and Look stays 0 with its button down.
    overWidget = true;
    input.SimulateMouseButton(0, false);
    input.SimulateMouseButton(1, true);
    Frame();
    mouse.UpdateInput();
    EXPECT_EQ(mouse.GetAction("Fire"), 1.0f);
    EXPECT_EQ(mouse.GetAction("Look"), 0.0f);
    overWidget = false;
    // No frame runs before this update. The button states are the ones ignored a moment ago, and
    // they are taken up as soon as the pointer is off the widget.
    mouse.UpdateInput();
    EXPECT_EQ(mouse.GetAction("Fire"), 0.0f);
    EXPECT_EQ(mouse.GetAction("Look"), 1.0f);
}

// A player record that takes pad sets itself.
class PadPlayer : public PlayerBaseData {
public:
    PadPlayer(Key aKey, std::string aName) : PlayerBaseData(aKey, std::move(aName)) {}
    // Keeps the address of the set and not a copy, so the shared data must stay unchanged while
    // `padSets` is read.
    void AddInputSetSpecific(const Dictionary& anInputSet) override { padSets.push_back(&anInputSet); }
    std::vector<const Dictionary*> padSets;
};

TEST_F(PlayerInputTest, ConfigurationProblemsAreLoggedAndLeaveFewerReaders) {
    // Player one names a good set twice, one that does not exist and one of a type the plain
    // record does not handle. Player two has an entry but no Input in it, and player three has no
    // entry at all.
    TextLoader::LoadText("Player_Begin\n"
                         "    Player1PC [#Input:[Keys, Missing, Pad, Keys]]\n"
                         "    Player2PC [#Controls:Keys]\n"
                         "Player_End\n"
                         "Input_Begin\n"
                         "    Keys [#Type:Keyboard, #Use:e]\n"
                         "    Pad [#Type:Gamepad, #Use:pad a]\n"
                         "Input_End\n",
                         Data::Shared);
    PlayerBaseData& one = PlayerBaseData::Create("One");
    PlayerBaseData& two = PlayerBaseData::Create("Two");
    PlayerBaseData& three = PlayerBaseData::Create("Three");
    one.SetKeyInput();
    // The two readers come from Keys, which is listed twice and is not merged. Missing and Pad add
    // none, but neither stops the sets after it from being read.
    EXPECT_EQ(one.input.pInputGetters.size(), 2u);
    EXPECT_TRUE(Logged("Unable to find property Missing in SharedData.txt -> Input"));
    EXPECT_TRUE(Logged("PlayerBaseData::AddInputSetSpecific is not overridden by child."));
    two.SetKeyInput();
    EXPECT_TRUE(Logged("Player2 input property was not found in SharedData.txt -> Player -> Input"));
    three.SetKeyInput();
    EXPECT_TRUE(Logged("Player3 was not found in SharedData.txt -> Player"));
    EXPECT_TRUE(two.input.pInputGetters.empty());
    EXPECT_TRUE(three.input.pInputGetters.empty());

    // The list owns the records, so the three references above are dead after this. Clearing it
    // also makes the next player the first one again.
    Data::playerBaseList.clear();
    PadPlayer& pad = PlayerBaseData::Create<PadPlayer>("Pad");
    pad.AddInputSet("Pad");
    ASSERT_EQ(pad.padSets.size(), 1u);
    EXPECT_EQ((*pad.padSets[0])["Use"]->s(), "pad a");
}

} // namespace
} // namespace game::testing
