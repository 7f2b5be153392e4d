// The controls screen through the real menu, by key and pad events into the input system's SDL back-end:
// a rebound control drives the kart and the old one no longer does, conflicts are swapped, kept or called
// off, the reset brings the defaults back, and the menus answer their keys whatever the controls are.
#include "MenuTestSupport.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UIWidget.h"
#include "game/input/InputManager.h"
#include "game/race/KartScript.h"
#include "game/race/TrackData.h"
#include "game/ui/ControlsPanel.h"

#include <cmath>
#include <variant>

namespace game::testing {
namespace {

using Action = Controls::Action;
using Set = Controls::Set;

// A stick pushed all the way one side and let go.
struct StickPush {
    SDL_GameControllerAxis axis;
    // From -1 to 1. PadAxis scales it to SDL's range.
    float value;
};
// A key, a pad button or a stick as the player presses it.
using PlayerPress = std::variant<SDL_Keycode, SDL_GameControllerButton, StickPush>;

// Takes the tests through the menu to the controls screen and then, where needed, into a race.
// Presses become SDL events handed to the input back-end, and the results are read in three
// places: the slot's label, the status line and the input manager's controls. The Hold helpers and
// PadAxis send one event and run no frames, so a control stays down until the opposite call and
// the caller runs the frames in between.
class ControlsScreenTest : public MenuTest {
protected:
    // Prefix of the object paths below. It is a plain C string, so one side of each joining has to
    // be a std::string.
    static constexpr const char* kWindow = "ControlsPanel/ControlsWindow/";

    // The menu, then its settings and the controls screen.
    void OpenControls(Device aDevice) {
        // ASSERT needs a function that returns void, and it leaves only this helper, not the test
        // that called it.
        ASSERT_NE(OpenMenu(), nullptr);
        MenuTest::Press(aDevice, "OptionsPanel/SettingsButton");
        MenuTest::Press(aDevice, "SettingsPanel/ControlsButton");
        ASSERT_TRUE(Widgets::IsActive(Panel("ControlsPanel")));
    }
    void ShowPage(Set aSet) {
        // The tab objects are named after the set, with "Tab" at the end.
        MenuTest::Press(Device::Mouse, kWindow + std::string(Controls::SetName(aSet)) + "Tab");
    }
    static std::string SlotPath(Action anAction, int anIndex) {
        // The panel supplies the button's name, so the tests follow its naming instead of
        // repeating it.
        return kWindow + ControlsPanel::SlotButtonName(anAction, anIndex);
    }
    static std::string SlotLabel(Action anAction, int anIndex) {
        // Shows "..." while the screen waits for a control, the new name with a question mark
        // while it asks about a conflict, and the bound control otherwise.
        return Widgets::Text(GameObject::Find(SlotPath(anAction, anIndex) + "/Label"));
    }
    static std::string Status() { return Widgets::Text(GameObject::Find(kWindow + std::string("Status"))); }
    // A reference to the controls in use, so a Bind through it changes them at once without any
    // question from the screen.
    static Controls& PlayersControls() { return Scripts::inputManager->controls; }

    void Answer(const PlayerPress& aPress) {
        if (const auto* key = std::get_if<SDL_Keycode>(&aPress)) {
            SdlKey(*key);
        } else if (const auto* button = std::get_if<SDL_GameControllerButton>(&aPress)) {
            SdlPadButton(*button);
        } else {
            const StickPush push = std::get<StickPush>(aPress);
            // Two frames with the stick out let the screen see the push. The return to 0 and two
            // more frames keep it from still being held in whatever comes next.
            PadAxis(push.axis, push.value);
            Frames(2);
            PadAxis(push.axis, 0.0f);
            Frames(2);
        }
    }
    void PadAxis(SDL_GameControllerAxis anAxis, float aValue) {
        // 0 means no pad is connected under this device number, so the pad is added on first use
        // and later calls reuse it.
        if (input().PadOfDevice(kPadDevice) == 0) input().SimulatePadConnected("Test pad", kPadDevice);
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.which = kPadDevice;
        event.caxis.axis = static_cast<Uint8>(anAxis);
        // 1 becomes 32767 and -1 becomes -32767, which both fit SDL's signed 16 bits.
        event.caxis.value = static_cast<Sint16>(aValue * 32767.0f);
        input().HandleSdlEvent(event);
    }
    void HoldKey(SDL_Keycode aKey, bool aDown) {
        SDL_Event event{};
        event.type = aDown ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = aKey;
        input().HandleSdlEvent(event);
    }
    // Unlike PadAxis this connects no pad, so one has to be there already.
    void HoldPadButton(SDL_GameControllerButton aButton, bool aDown) {
        SDL_Event event{};
        event.type = aDown ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.which = kPadDevice;
        event.cbutton.button = static_cast<Uint8>(aButton);
        input().HandleSdlEvent(event);
    }

    // The flag is static. Clearing it here covers a test that an assertion ends early, so the next
    // one does not start on a split screen.
    ~ControlsScreenTest() override { GameData::splitScreen = false; }

    // From the menu into a race on its first track, through the countdown. The last kart is the player's,
    // on a split screen player two's (player one's the one before).
    KartScript* RaceUntilGreen() {
        // Named before the race is entered, since entering it is what uses the name.
        Data::scene = "Level";
        if (!EnterRaceWithInterface()) return nullptr;
        LevelScript* level = Scripts::levelScript.get();
        level->StartCountdown();
        // Stops after 700 frames if the race never starts, and the check below then reports that
        // as null.
        for (int i = 0; i < 700 && level->levelState != LevelScript::RACE; ++i)
            Frames(1);
        // Eight karts are required before the last is taken, and this also makes index 6 valid for
        // callers who want player one's.
        if (level->levelState != LevelScript::RACE || TrackData::kartList.size() != 8) return nullptr;
        return TrackData::kartList[7].get();
    }
};

// One way of rebinding Accelerate and the proof in the race: the page and the answer used on the
// screen, the two names it should show, and the controls held down afterwards.
struct DriveCase {
    const char* name;
    Device device;
    Set page;
    PlayerPress answer;
    bool swap; // the answer is another action's control, swapped with the old one
    std::string shown;
    // The control Accelerate had before. After a swap it is also what Look back must show.
    std::string oldShown;
    SDL_Keycode newKey = SDLK_i; // keyboard cases: the answer and the key it replaced
    SDL_Keycode oldKey = SDLK_w;
    bool splitScreen = false;
};

// Plays each DriveCase from the controls screen through to the kart's speed.
class ReboundControlTest : public ControlsScreenTest, public ::testing::WithParamInterface<DriveCase> {
protected:
    // The control held down (aDown) or let go: the new one or the old one of the case.
    void Hold(bool aNew, bool aDown) {
        // Only the keyboard cases take their controls from the parameter. For a pad they are fixed
        // to Y and the right trigger, so another pad case would need this method changed as well.
        if (GetParam().device == Device::Keyboard)
            HoldKey(aNew ? GetParam().newKey : GetParam().oldKey, aDown);
        else if (aNew)
            HoldPadButton(SDL_CONTROLLER_BUTTON_Y, aDown);
        else
            PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, aDown ? 1.0f : 0.0f);
    }
};

TEST_P(ReboundControlTest, DrivesTheKartAndTheOldOneNoLonger) {
    const DriveCase& c = GetParam();
    OpenControls(c.device);
    ShowPage(c.page);
    // Pressing the slot only starts the wait. The binding comes with the next control pressed.
    MenuTest::Press(c.device, SlotPath(Action::Accelerate, 0));
    EXPECT_EQ(SlotLabel(Action::Accelerate, 0), "...");
    Answer(c.answer);
    // In the pad case Y already belongs to Look back, so the screen asks first. The slot shows
    // "Y?" while Accelerate is still on Right Trigger, and the swap then gives Right Trigger to
    // Look back.
    if (c.swap) {
        EXPECT_EQ(SlotLabel(Action::Accelerate, 0), c.shown + "?");
        EXPECT_EQ(PlayersControls().Get({c.page, Action::Accelerate, 0}).DisplayName(), c.oldShown)
            << "nothing changes before the choice";
        MenuTest::Press(c.device, kWindow + std::string("SwapButton"));
        EXPECT_EQ(SlotLabel(Action::LookBack, 0), c.oldShown);
    }
    EXPECT_EQ(SlotLabel(Action::Accelerate, 0), c.shown);

    // Set after the menu work and before the race is entered, so the race is built for two
    // players.
    GameData::splitScreen = c.splitScreen;
    KartScript* kart = RaceUntilGreen();
    ASSERT_NE(kart, nullptr);
    // On a split screen karts 6 and 7 belong to players one and two. Otherwise there is no second
    // person to check.
    KartScript* playerOne = c.splitScreen ? TrackData::kartList[6].get() : nullptr;
    // The old control goes first, while the kart stands still. Tried after the new one, the speed
    // left over would hide whether it still drives.
    Hold(false, true);
    Frames(75);
    Hold(false, false);
    EXPECT_LT(std::fabs(kart->currentSpeed), 0.5f) << "the old control still drives";
    Hold(true, true);
    Frames(75);
    Hold(true, false);
    EXPECT_GT(kart->currentSpeed, 5.0f) << "the new control does not drive";
    // Read after both of player two's keys were held, so neither may have reached player one.
    if (playerOne) {
        EXPECT_LT(std::fabs(playerOne->currentSpeed), 0.5f) << "player one drove with player two's key";
    }
}

// The first two cases leave the last fields at their defaults: I, W and one player. The third
// names all of them, because player two goes from Up to K on a split screen. GoogleTest allows no
// spaces in these names, so they are written as one word.
INSTANTIATE_TEST_SUITE_P(Devices, ReboundControlTest,
                         ::testing::Values(DriveCase{"Keyboard", Device::Keyboard, Set::KeyboardPlayer1,
                                                     SDLK_i, false, "I", "W"},
                                           DriveCase{"Pad", Device::Pad, Set::Pad1, SDL_CONTROLLER_BUTTON_Y,
                                                     true, "Y", "Right Trigger"},
                                           DriveCase{"PlayerTwosKeys", Device::Keyboard, Set::KeyboardPlayer2,
                                                     SDLK_k, false, "K", "Up", SDLK_k, SDLK_UP, true}),
                         [](const auto& anInfo) { return std::string(anInfo.param.name); });

// How a case ends: nothing more is pressed, one of the two buttons is clicked, or Escape calls off
// the question or the wait.
enum class Choice { None, Swap, Keep, Escape };

// The name a slot's control must have once the case is over, on any set and not just the page
// shown.
struct Shown {
    Set set;
    Action action;
    int index;
    std::string name;
};

// Each case from the defaults: a slot clicked on its page, the answers pressed while the screen waits, what
// the status line says then, the slot marked as already using the control, the choice, and the controls
// afterwards. The reset then brings every default back.
struct ConflictCase {
    const char* name;
    Set page;
    Action action;
    int index;
    // Pressed in turn. A control the screen does not accept leaves it waiting, so a later one can
    // still be taken.
    std::vector<PlayerPress> answers;
    // Looked for anywhere in the status line. An empty text means the line is not checked.
    std::string status;
    // Empty when no slot on the page shown should be marked, as when the control belongs to the
    // other player's page.
    std::optional<std::pair<Action, int>> marked;
    Choice choice;
    std::vector<Shown> after;
};

TEST_F(ControlsScreenTest, ConflictsAreSwappedKeptOrCalledOffAndTheResetUndoesAll) {
    using enum Action;
    const SDL_GameControllerButton padA = SDL_CONTROLLER_BUTTON_A, padB = SDL_CONTROLLER_BUTTON_B;
    // The two keyboard sets share one keyboard, so they conflict with each other: player 2 taking
    // W gives Up to player 1. The two pad sets do not: swapping A within Pad2 leaves A on Pad1 as
    // it was. F and M are passed over in the Drift case, so the wait goes on until Up is pressed.
    const ConflictCase cases[] = {
        {"a free key",
         Set::KeyboardPlayer1,
         Accelerate,
         0,
         {SDLK_i},
         "",
         {},
         Choice::None,
         {{Set::KeyboardPlayer1, Accelerate, 0, "I"}}},
        {"swapped in one set",
         Set::KeyboardPlayer1,
         Accelerate,
         0,
         {SDLK_q},
         "Q already does Look back",
         std::pair{LookBack, 0},
         Choice::Swap,
         {{Set::KeyboardPlayer1, Accelerate, 0, "Q"}, {Set::KeyboardPlayer1, LookBack, 0, "W"}}},
        {"kept on both",
         Set::KeyboardPlayer1,
         Accelerate,
         0,
         {SDLK_q},
         "",
         std::pair{LookBack, 0},
         Choice::Keep,
         {{Set::KeyboardPlayer1, Accelerate, 0, "Q"}, {Set::KeyboardPlayer1, LookBack, 0, "Q"}}},
        {"the other player's key",
         Set::KeyboardPlayer2,
         Accelerate,
         0,
         {SDLK_w},
         "W already does Accelerate (player 1's keys)",
         {},
         Choice::Swap,
         {{Set::KeyboardPlayer2, Accelerate, 0, "W"}, {Set::KeyboardPlayer1, Accelerate, 0, "Up"}}},
        {"second slot to the first",
         Set::KeyboardPlayer1,
         Use,
         1,
         {SDLK_LCTRL},
         "",
         std::pair{Use, 0},
         Choice::Swap,
         {{Set::KeyboardPlayer1, Use, 0, "E"}, {Set::KeyboardPlayer1, Use, 1, "Left Ctrl"}}},
        {"Escape calls the choice off",
         Set::KeyboardPlayer1,
         Accelerate,
         0,
         {SDLK_q},
         "",
         std::pair{LookBack, 0},
         Choice::Escape,
         {{Set::KeyboardPlayer1, Accelerate, 0, "W"}, {Set::KeyboardPlayer1, LookBack, 0, "Q"}}},
        {"Escape calls the wait off",
         Set::KeyboardPlayer1,
         Accelerate,
         0,
         {SDLK_ESCAPE},
         "Choose a control",
         {},
         Choice::None,
         {{Set::KeyboardPlayer1, Accelerate, 0, "W"}}},
        {"Return stays the menus'",
         Set::KeyboardPlayer1,
         Accelerate,
         0,
         {SDLK_RETURN},
         "Return is kept for the menus",
         {},
         Choice::Escape,
         {{Set::KeyboardPlayer1, Accelerate, 0, "W"}}},
        {"the back-quote stays the developer console's",
         Set::KeyboardPlayer1,
         Accelerate,
         0,
         {SDLK_BACKQUOTE},
         "` is kept for the menus",
         {},
         Choice::Escape,
         {{Set::KeyboardPlayer1, Accelerate, 0, "W"}}},
        {"F and M stay the program's",
         Set::KeyboardPlayer1,
         Drift,
         0,
         {SDLK_f, SDLK_m, SDLK_UP},
         "",
         {},
         Choice::Keep,
         {{Set::KeyboardPlayer1, Drift, 0, "Up"}, {Set::KeyboardPlayer2, Accelerate, 0, "Up"}}},
        {"a pad button of the same pad",
         Set::Pad2,
         Use,
         0,
         {padA},
         "A already does Hop / drift",
         std::pair{Drift, 1},
         Choice::Swap,
         {{Set::Pad2, Use, 0, "A"}, {Set::Pad2, Drift, 1, "X"}, {Set::Pad1, Drift, 1, "A"}}},
        {"B calls the wait off",
         Set::Pad1,
         Accelerate,
         0,
         {padB},
         "",
         {},
         Choice::None,
         {{Set::Pad1, Accelerate, 0, "Right Trigger"}}},
        {"a stick side",
         Set::Pad1,
         Drift,
         0,
         {StickPush{SDL_CONTROLLER_AXIS_RIGHTY, -1.0f}},
         "",
         {},
         Choice::None,
         {{Set::Pad1, Drift, 0, "Right Stick Up"}}},
        {"a key for a pad",
         Set::Pad1,
         Accelerate,
         0,
         {SDLK_i},
         "That was a key",
         {},
         Choice::Escape,
         {{Set::Pad1, Accelerate, 0, "Right Trigger"}}},
        {"a pad for the keys",
         Set::KeyboardPlayer2,
         Pause,
         0,
         {padA, SDLK_p},
         "",
         {},
         Choice::Keep,
         {{Set::KeyboardPlayer2, Pause, 0, "P"}, {Set::KeyboardPlayer1, Pause, 0, "P"}}},
    };
    // The screen is opened once for the whole table. The reset at the end of each turn is what
    // lets the next case start from the defaults.
    OpenControls(Device::Mouse);
    auto* panel = Panel("ControlsPanel")->GetComponent<ControlsPanel>();
    for (const ConflictCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShowPage(c.page);
        MenuTest::Press(Device::Mouse, SlotPath(c.action, c.index));
        for (const PlayerPress& answer : c.answers)
            Answer(answer);
        if (!c.status.empty()) {
            EXPECT_NE(Status().find(c.status), std::string::npos) << Status();
        }
        // A marked slot also means the question is open, so the Swap button has to be showing.
        if (c.marked) {
            const auto* marked = GameObject::Find(SlotPath(c.marked->first, c.marked->second))
                                     ->GetComponent<engine::UIWidget>();
            EXPECT_EQ(marked->color, panel->conflictColor);
            EXPECT_TRUE(Widgets::IsActive(GameObject::Find(kWindow + std::string("SwapButton"))));
        }
        if (c.choice == Choice::Swap) MenuTest::Press(Device::Mouse, kWindow + std::string("SwapButton"));
        if (c.choice == Choice::Keep) MenuTest::Press(Device::Mouse, kWindow + std::string("KeepButton"));
        if (c.choice == Choice::Escape) SdlKey(SDLK_ESCAPE);
        // An Escape must end the question or the wait and no more. This is an ASSERT because the
        // remaining cases need the screen to be open.
        ASSERT_TRUE(Widgets::IsActive(Panel("ControlsPanel"))) << "Escape left the screen";
        for (const Shown& shown : c.after)
            EXPECT_EQ(PlayersControls().Get({shown.set, shown.action, shown.index}).DisplayName(), shown.name)
                << Controls::SetName(shown.set) << " " << Controls::ActionName(shown.action) << " "
                << shown.index;
        // The label has to agree with the stored control, so a screen that was not redrawn after
        // the choice fails here.
        EXPECT_EQ(SlotLabel(c.action, c.index),
                  PlayersControls().Get({c.page, c.action, c.index}).DisplayName());
        // The current text is also the fallback. A case that never saved anything passes, but a
        // saved text that lags behind the controls does not.
        EXPECT_EQ(engine::PlayerPrefs::GetString(InputManager::kControlsKey, PlayersControls().ToText()),
                  PlayersControls().ToText());

        MenuTest::Press(Device::Mouse, "ControlsPanel/ResetControlsButton");
        // A newly made Controls holds the defaults, so this compares every set at once and not
        // just the slots of the case.
        EXPECT_TRUE(PlayersControls() == Controls());
        EXPECT_NE(Status().find("back to its default"), std::string::npos) << Status();
    }
    // With no wait or question open, the same key leaves the screen.
    SdlKey(SDLK_ESCAPE);
    EXPECT_TRUE(Widgets::IsActive(Panel("SettingsPanel"))) << "Escape goes back from the controls";
}

// Every slot of every set on keys and buttons the menus use too (the arrows, Space, the d-pad, A): the menus
// still answer the arrows, Return and Escape, and the pad's d-pad, A and B.
TEST_F(ControlsScreenTest, MenusAnswerTheirKeysWhateverTheControls) {
    OpenControls(Device::Keyboard);
    // Through the screen: an arrow taken while it waits is the answer, not a move down the list; the
    // selection goes to the question about player two's Down.
    MenuTest::Press(Device::Keyboard, SlotPath(Action::Drift, 0));
    SdlKey(SDLK_DOWN);
    EXPECT_EQ(engine::UICamera::selectedObject(), GameObject::Find(kWindow + std::string("SwapButton")));
    MenuTest::Press(Device::Keyboard, kWindow + std::string("KeepButton"));
    // Keep lets Drift have Down although player two uses it too.
    EXPECT_EQ(SlotLabel(Action::Drift, 0), "Down");

    const engine::KeyCode keys[] = {engine::KeyCode::UpArrow,   engine::KeyCode::DownArrow,
                                    engine::KeyCode::LeftArrow, engine::KeyCode::RightArrow,
                                    engine::KeyCode::Space,     engine::KeyCode::Backspace};
    const engine::PadButton buttons[] = {engine::PadButton::DpadUp,   engine::PadButton::DpadDown,
                                         engine::PadButton::DpadLeft, engine::PadButton::DpadRight,
                                         engine::PadButton::A,        engine::PadButton::Start};
    // One counter runs through all the sets, so neighbouring slots get different controls and the
    // lists start again after six.
    int next = 0;
    for (int set = 0; set < Controls::kSetCount; ++set)
        for (int action = 0; action < Controls::kActionCount; ++action)
            for (int index = 0; index < Controls::kSlotCount; ++index, ++next) {
                const Controls::Slot slot{static_cast<Set>(set), static_cast<Action>(action), index};
                // Bind asks no questions, so the same key can be given to many actions at once,
                // which the screen would stop to ask about each time.
                PlayersControls().Bind(slot, Controls::IsPadSet(slot.set)
                                                 ? Control::OfPadButton(buttons[next % std::size(buttons)])
                                                 : Control::OfKey(keys[next % std::size(keys)]));
            }
    // The binds above did not go through the screen, so the saving is done by hand.
    Scripts::inputManager->SaveControls();

    struct Step {
        Device device;
        const char* press; // a button pressed by moving the selection there and submitting; or Escape / B
        const char* shows;
    };
    // Each step starts on the panel the one before it ended on, so the order matters. The walk
    // begins on the controls screen, where Escape leads to the settings, and the keyboard returns
    // to the main menu before the pad takes over.
    const Step walk[] = {
        {Device::Keyboard, nullptr, "SettingsPanel"},
        {Device::Keyboard, "SettingsPanel/SettingsBackButton", "MenuPanel"},
        {Device::Keyboard, "MenuPanel/MenuButtons/MultiPlayer/PlayButton", "TracksPanel"},
        {Device::Keyboard, nullptr, "MenuPanel"},
        {Device::Pad, "MenuPanel/MenuButtons/MultiPlayer/PlayButton", "TracksPanel"},
        {Device::Pad, nullptr, "MenuPanel"},
        {Device::Pad, "OptionsPanel/SettingsButton", "SettingsPanel"},
        {Device::Pad, "SettingsPanel/ControlsButton", "ControlsPanel"},
        {Device::Pad, nullptr, "SettingsPanel"},
    };
    for (const Step& step : walk) {
        // Names the device and the press in a failure, with "back" for the steps that have no
        // button.
        SCOPED_TRACE(std::string(DeviceName(step.device)) + ": " + (step.press ? step.press : "back"));
        if (step.press)
            MenuTest::Press(step.device, step.press);
        else if (step.device == Device::Keyboard)
            SdlKey(SDLK_ESCAPE);
        else
            SdlPadButton(SDL_CONTROLLER_BUTTON_B);
        // Gives the change of panels 30 frames before looking.
        Frames(30);
        EXPECT_TRUE(Widgets::IsActive(Panel(step.shows))) << step.shows << " is not shown";
    }
}

// Opened from the pause menu, the screen keeps the race paused through its waits and its own Escapes, and
// the race resumed afterwards drives with the new control.
TEST_F(ControlsScreenTest, FromThePauseMenuTheRaceStaysPausedUntilResumed) {
    KartScript* kart = RaceUntilGreen();
    ASSERT_NE(kart, nullptr);
    // Pausing is not allowed from the first moment of the race. The loop waits up to 100 frames
    // for it, since P would do nothing before.
    for (int i = 0; i < 100 && !Data::pausingAllowed; ++i)
        Frames(1);
    SdlKey(SDLK_p);
    ASSERT_TRUE(Data::pause);
    MenuTest::Press(Device::Keyboard, "OptionsPanel/SettingsButton");
    MenuTest::Press(Device::Keyboard, "SettingsPanel/ControlsButton");
    ASSERT_TRUE(Widgets::IsActive(Panel("ControlsPanel")));
    struct Step {
        const char* name;
        std::vector<SDL_Keycode> keys; // after pressing Accelerate's first slot
    };
    // The first two steps bind nothing, so the third still starts from the defaults. P is asked
    // about because it is already the pause key, and here it must not resume the race either.
    const Step steps[] = {
        {"Escape calls the wait off", {SDLK_ESCAPE}},
        {"P is asked about, Escape calls that off", {SDLK_p, SDLK_ESCAPE}},
        {"I is taken", {SDLK_i}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        MenuTest::Press(Device::Keyboard, SlotPath(Action::Accelerate, 0));
        for (SDL_Keycode key : step.keys)
            SdlKey(key);
        EXPECT_TRUE(Data::pause);
        EXPECT_TRUE(Widgets::IsActive(Panel("ControlsPanel")));
    }
    EXPECT_EQ(SlotLabel(Action::Accelerate, 0), "I");
    // Nothing is waiting any more, so this Escape leaves the controls for the settings.
    SdlKey(SDLK_ESCAPE);
    EXPECT_TRUE(Data::pause) << "the Escape that leaves the controls resumed the race";
    ASSERT_TRUE(Widgets::IsActive(Panel("SettingsPanel")));
    MenuTest::Press(Device::Keyboard, "SettingsPanel/SettingsBackButton");
    ASSERT_TRUE(Widgets::IsActive(Panel("PausePanel")));
    // P still pauses and resumes, because its question was called off above.
    SdlKey(SDLK_p);
    Frames(5);
    ASSERT_FALSE(Data::pause);
    // Held for 75 frames after the race resumes, long enough for the kart to pass a speed of 5.
    HoldKey(SDLK_i, true);
    Frames(75);
    HoldKey(SDLK_i, false);
    EXPECT_GT(kart->currentSpeed, 5.0f);
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

// The help names the controls bound now: a pause key and a pad's pause button rebound on the controls
// screen read at once on the help screen, and the old key no longer does.
TEST_F(ControlsScreenTest, TheHelpNamesTheControlsBoundNow) {
    ASSERT_NE(OpenMenu(), nullptr);
    const std::string helpText = "HelpTwoPlayerPanel/Window/Text";
    MenuTest::Press(Device::Mouse, "OptionsPanel/HelpButton");
    ASSERT_TRUE(Widgets::IsActive(Panel("HelpTwoPlayerPanel")));
    // The text with the default controls, read first so that the later one can be seen to have
    // changed.
    const std::string before = Widgets::Text(GameObject::Find(helpText));
    EXPECT_NE(before.find("Player 1: W S A D drive, Space drift, Left Ctrl or E item"), std::string::npos)
        << before;
    EXPECT_NE(before.find("P, Pause or Escape, pad Start: pause"), std::string::npos) << before;
    SdlKey(SDLK_ESCAPE);

    OpenControls(Device::Mouse);
    // No page is chosen first, because the screen opens on player 1's keys.
    MenuTest::Press(Device::Mouse, SlotPath(Action::Pause, 0));
    SdlKey(SDLK_k);
    ShowPage(Set::Pad1);
    MenuTest::Press(Device::Mouse, SlotPath(Action::Pause, 0));
    // The click of the left stick counts as a button, so it is sent as one and not as a movement
    // of an axis.
    SdlPadButton(SDL_CONTROLLER_BUTTON_LEFTSTICK);
    ShowPage(Set::KeyboardPlayer2);
    MenuTest::Press(Device::Mouse, SlotPath(Action::Drift, 0));
    SdlKey(SDLK_j);
    MenuTest::Press(Device::Mouse, "ControlsPanel/ControlsBackButton");
    MenuTest::Press(Device::Mouse, "SettingsPanel/SettingsBackButton");
    MenuTest::Press(Device::Mouse, "OptionsPanel/HelpButton");
    const std::string after = Widgets::Text(GameObject::Find(helpText));
    EXPECT_NE(after.find("Player 2: Up Down Left Right drive, J drift"), std::string::npos) << after;
    // The pad button's name is asked of the control itself, so the check is that the help and the
    // controls agree, not how the button is spelled.
    EXPECT_NE(after.find("K, Pause or Escape, pad " +
                         PlayersControls().Get({Set::Pad1, Action::Pause, 0}).DisplayName() + ": pause"),
              std::string::npos)
        << after;
    // Searched with its comma, because a bare P also begins "Player".
    EXPECT_EQ(after.find("P,"), std::string::npos) << after;
}

// The help shown follows the controls and the language while it stays open, from the next frame.
TEST_F(ControlsScreenTest, TheHelpShownFollowsARebindAndALanguageChange) {
    ASSERT_NE(OpenMenu(), nullptr);
    const std::string helpText = "HelpTwoPlayerPanel/Window/Text";
    MenuTest::Press(Device::Mouse, "OptionsPanel/HelpButton");
    ASSERT_TRUE(Widgets::IsActive(Panel("HelpTwoPlayerPanel")));
    Frames(5);
    // Bound directly, because going to the controls screen would close the help that has to stay
    // open here.
    PlayersControls().Bind({Set::KeyboardPlayer2, Action::Drift, 0}, Control::OfKey(engine::KeyCode::J));
    Scripts::inputManager->SaveControls();
    Frames(1);
    const std::string rebound = Widgets::Text(GameObject::Find(helpText));
    EXPECT_NE(rebound.find("J drift"), std::string::npos) << rebound;

    // A change of language brings back the untranslated pattern with its places for the controls
    // in braces, so the help has to fill them in again.
    engine::Localization::SetLanguage("English (US)");
    Frames(2);
    const std::string relocalised = Widgets::Text(GameObject::Find(helpText));
    // A brace left in the text would be a place that was never filled.
    EXPECT_EQ(relocalised.find('{'), std::string::npos)
        << "the controls are filled in again: " << relocalised;
    // The rebound key has to survive the change of language, not just the default ones.
    EXPECT_NE(relocalised.find("J drift"), std::string::npos) << relocalised;
    // The language is global, so it is put back for the tests that follow.
    engine::Localization::SetLanguage("English");
}

} // namespace
} // namespace game::testing
