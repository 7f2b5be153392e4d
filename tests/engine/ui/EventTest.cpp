// The event camera: which widget the pointer hits, the messages buttons send per trigger, their looks,
// and key navigation between buttons.
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UIButtonScale.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UIPanel.h"
#include "tests/engine/ui/UITestSupport.h"

namespace engine::testing {
namespace {

using EventTest = UITest;

TEST_F(EventTest, ThePointerHitsTheTopMostEnabledCollider) {
    // The flags default to true, so a case spells them out just where a button is switched off.
    struct Button {
        const char* name;
        int panelDepth; // -1: no panel of its own
        int widgetDepth;
        bool colliderOn = true;
        bool active = true;
    };
    const struct {
        const char* what;
        std::vector<Button> buttons;
        // A null name means that the ray should hit nothing.
        const char* expected;
    } cases[] = {
        {"higher widget depth wins", {{"Low", -1, 1}, {"High", -1, 2}}, "High"},
        {"order does not matter", {{"High", -1, 2}, {"Low", -1, 1}}, "High"},
        {"panel depth before widget depth", {{"InPanel", 5, 0}, {"Loose", -1, 10}}, "InPanel"},
        {"equal depth: the later drawn", {{"First", -1, 3}, {"Second", -1, 3}}, "Second"},
        {"a disabled collider lets the pointer through", {{"Below", -1, 1}, {"Off", -1, 9, false}}, "Below"},
        {"an inactive button is not there", {{"Below", -1, 1}, {"Hidden", -1, 9, true, false}}, "Below"},
        {"nothing enabled", {{"Off", -1, 1, false}}, nullptr},
    };
    for (const auto& c : cases) {
        GameObject* group = GameObject::Create("Group");
        group->transform()->SetParent(root->transform(), false);
        for (const Button& b : c.buttons) {
            GameObject* parent = group;
            // A panel is made for depths from 0 up; with -1 the button hangs directly under the
            // group, so both arrangements can compete within one case.
            if (b.panelDepth >= 0) {
                parent = GameObject::Create("Panel");
                parent->transform()->SetParent(group->transform(), false);
                parent->AddComponent<UIPanel>()->depth = b.panelDepth;
            }
            GameObject* button = AddButton(b.name, 0, 0, b.widgetDepth, parent);
            button->GetComponent<UIBoxCollider>()->setEnabled(b.colliderOn);
            button->SetActive(b.active);
        }
        // The buttons are stacked at the same spot, so this pixel lies over each of them and
        // depth, draw order and enabled state decide the hit.
        GameObject* hit = UICamera::Raycast(Pixel(10, 10));
        // A null hit is turned into the word "nothing" first, since a std::string cannot be built
        // from a null pointer.
        EXPECT_EQ(hit ? hit->name() : std::string("nothing"), c.expected ? c.expected : "nothing") << c.what;
        EXPECT_EQ(UICamera::Raycast(Pixel(300, 10)), nullptr) << c.what << ": outside every button";
        // The group goes, and a frame runs, before the next case stacks its buttons in the same
        // place.
        Object::Destroy(group);
        Frames(1);
    }
}

TEST_F(EventTest, ButtonMessagesSendOnTheirTriggerOnly) {
    GameObject* receiver = GameObject::Create("Receiver");
    // The log keeps one entry per message heard, made of the function name and the sender's name,
    // such as "OnButton ButtonOnClick".
    auto* heard = receiver->AddComponent<MessageLog>(std::vector<std::string>{"OnButton"});
    const struct {
        UIButtonMessage::Trigger trigger;
        const char* name;
    } cases[] = {
        {UIButtonMessage::Trigger::OnClick, "OnClick"},
        {UIButtonMessage::Trigger::OnMouseOver, "OnMouseOver"},
        {UIButtonMessage::Trigger::OnMouseOut, "OnMouseOut"},
        {UIButtonMessage::Trigger::OnPress, "OnPress"},
        {UIButtonMessage::Trigger::OnRelease, "OnRelease"},
    };
    for (const auto& c : cases) {
        GameObject* button = AddButton(std::string("Button") + c.name, 0, 0);
        auto* message = button->AddComponent<UIButtonMessage>();
        message->target = receiver;
        message->functionName = "OnButton";
        message->trigger = c.trigger;
        // One receiver serves the whole table, so what it heard in the previous case has to be
        // cleared.
        heard->entries.clear();
        // Over, press, release, away: each trigger happens exactly once.
        camera->ProcessPointer(Pixel(0, 0), false, false);
        // The first flag says that the button went down at this position and the second that it
        // came up. With both false the pointer just moves.
        camera->ProcessPointer(Pixel(0, 0), true, false);
        camera->ProcessPointer(Pixel(0, 0), false, true);
        camera->ProcessPointer(Pixel(400, 300), false, false);
        // Comparing the whole list catches a missing message as well as an extra one: a button set
        // to OnRelease must stay silent through the hover, the press and the move away.
        EXPECT_EQ(heard->entries, std::vector<std::string>{"OnButton " + button->name()}) << c.name;
        Object::Destroy(button);
        Frames(1);
    }
}

TEST_F(EventTest, AClickNeedsPressAndReleaseOnTheSameEnabledButton) {
    GameObject* button = AddButton("PlayButton", 0, 0);
    auto* message = button->AddComponent<UIButtonMessage>();
    message->functionName = "OnButton"; // no target: the button itself
    // The log sits on the button itself, so it hears the message's own function and also the
    // double click that the camera sends there.
    auto* heard = button->AddComponent<MessageLog>(std::vector<std::string>{"OnButton", "OnDoubleClick"});

    camera->ProcessPointer(Pixel(0, 0), true, false);
    camera->ProcessPointer(Pixel(400, 300), false, true);
    EXPECT_TRUE(heard->entries.empty()) << "released off the button";

    camera->ProcessPointer(Pixel(400, 300), true, false);
    camera->ProcessPointer(Pixel(0, 0), false, true);
    EXPECT_TRUE(heard->entries.empty()) << "pressed off the button";

    // The pointer still presses and releases on the button here; just the component that would
    // pass the click on is switched off.
    message->setEnabled(false);
    camera->ProcessPointer(Pixel(0, 0), true, false);
    camera->ProcessPointer(Pixel(0, 0), false, true);
    EXPECT_TRUE(heard->entries.empty()) << "disabled message";

    // Two quick clicks: two clicks and one double click.
    message->setEnabled(true);
    // A frame of one second separates the clicks below from the one made while the message was
    // disabled, so that one cannot pair with the first of them into a double click.
    Frames(1, 1.0f);
    for (int i = 0; i < 2; ++i) {
        camera->ProcessPointer(Pixel(0, 0), true, false);
        camera->ProcessPointer(Pixel(0, 0), false, true);
    }
    // The double click comes in addition to the second click and after it; it does not replace it.
    EXPECT_EQ(heard->entries,
              (std::vector<std::string>{"OnButton PlayButton", "OnButton PlayButton", "OnDoubleClick"}));
}

TEST_F(EventTest, TheMouseAndTheSubmitKeyReachButtonsThroughInput) {
    GameObject* receiver = GameObject::Create("Receiver");
    auto* heard = receiver->AddComponent<MessageLog>(std::vector<std::string>{"OnButton"});
    GameObject* button = AddButton("StartButton", 200, -100);
    auto* message = button->AddComponent<UIButtonMessage>();
    message->target = receiver;
    message->functionName = "OnButton";
    InputSystem& input = Input::system();
    // Here the camera has to fetch the pointer from the input system itself, where the other tests
    // hand it positions through ProcessPointer.
    camera->useMouse = true;

    // Window pixels from the bottom-left corner: root (200, -100) is pixel (840, 260) at 1280 × 720.
    input.SimulateMousePosition({840, 260});
    Frames(1);
    EXPECT_EQ(UICamera::hoveredObject(), button);
    // Press and release get a frame each, so that the camera sees two separate changes; set within
    // one frame, the press would be overwritten before it was read.
    input.SimulateMouseButton(0, true);
    Frames(1);
    input.SimulateMouseButton(0, false);
    Frames(1);
    EXPECT_EQ(heard->entries, std::vector<std::string>{"OnButton StartButton"});
    EXPECT_EQ(UICamera::selectedObject(), button) << "a click selects";

    heard->entries.clear();
    // No pointer event is involved now: the key acts on the selection that the mouse click left
    // behind.
    input.SimulateKey(KeyCode::Return, true);
    Frames(1);
    input.SimulateKey(KeyCode::Return, false);
    Frames(1);
    EXPECT_EQ(heard->entries, std::vector<std::string>{"OnButton StartButton"})
        << "submit clicks the selection";

    heard->entries.clear();
    // Both routes are closed before the same kinds of input arrive again, so neither the key nor
    // the moved mouse may have an effect.
    camera->submitClicks = false;
    camera->useMouse = false;
    input.SimulateKey(KeyCode::Return, true);
    input.SimulateMousePosition({10, 10});
    Frames(1);
    input.SimulateKey(KeyCode::Return, false);
    Frames(1);
    EXPECT_TRUE(heard->entries.empty());
    EXPECT_EQ(UICamera::hoveredObject(), button) << "with the mouse unused the hover stays";
}

TEST_F(EventTest, ButtonsTintAndScaleWithHoverPressAndDisabling) {
    GameObject* button = AddButton("Button", 0, 0);
    auto* widget = button->GetComponent<UIWidget>();
    // The colour is set before the button effect is added, because the effect takes it as the
    // normal colour to return to, as checked after the pointer leaves.
    widget->color = Color(0.2f, 0.4f, 0.6f, 1.0f);
    auto* look = button->AddComponent<UIButton>();
    auto* grow = button->AddComponent<UIButtonScale>();
    Frames(1);
    auto settle = [&] { Frames(15, 0.02f); }; // 0.3 s, past the 0.2 s easing

    camera->ProcessPointer(Pixel(0, 0), false, false);
    settle();
    EXPECT_EQ(widget->color, look->hover);
    EXPECT_NEAR(button->transform()->localScale().x, 1.1f, 1e-4f);

    camera->ProcessPointer(Pixel(0, 0), true, false);
    settle();
    EXPECT_EQ(widget->color, look->pressed);
    EXPECT_NEAR(button->transform()->localScale().x, 1.05f, 1e-4f);

    // Releasing leaves the pointer over the button, which would still be hovered; it has to move
    // away as well before the normal colour and size come back.
    camera->ProcessPointer(Pixel(0, 0), false, true);
    camera->ProcessPointer(Pixel(400, 300), false, false);
    settle();
    EXPECT_EQ(widget->color, Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-4f);

    // The effects run on real time: a paused game still animates its menu.
    Time::setTimeScale(0.0f);
    camera->ProcessPointer(Pixel(0, 0), false, false);
    settle();
    EXPECT_EQ(widget->color, look->hover);
    // The time scale is global state, so it goes back to 1 before the later steps and tests.
    Time::setTimeScale(1.0f);

    // A colour the game gives the button becomes the one it returns to.
    look->setDefaultColor(Color::white());
    camera->ProcessPointer(Pixel(400, 300), false, false);
    settle();
    EXPECT_EQ(widget->color, Color::white());

    // No frames run before the checks: disabling must tint the widget and switch off its collider
    // at once, which is why the ray then finds nothing.
    look->setIsEnabled(false);
    EXPECT_EQ(widget->color, look->disabledColor);
    EXPECT_FALSE(button->GetComponent<UIBoxCollider>()->enabled());
    EXPECT_EQ(UICamera::Raycast(Pixel(0, 0)), nullptr);

    // A disabled scale effect puts the button back to its own size.
    grow->setEnabled(false);
    EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-4f);
}

// The fixture builds a fresh grid for each test, so the neighbours, constraints and disabled
// buttons that one test sets do not reach another.
class KeyNavigationTest : public UITest {
protected:
    // Three rows of three buttons, 200 apart across and 150 apart down, named "R<row>C<column>".
    KeyNavigationTest() {
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                const std::string name = "R" + std::to_string(row) + "C" + std::to_string(column);
                // Columns 0 to 2 give x of -200, 0 and 200, and rows 0 to 2 give y of 150, 0 and
                // -150. R1C1 is therefore in the middle, and R2C0 is at (-200, -150).
                AddButton(name, -200.0f + 200.0f * static_cast<float>(column),
                          150.0f - 150.0f * static_cast<float>(row))
                    ->AddComponent<UIKeyNavigation>();
            }
    }
    // The name must belong to an existing child of the root, as the result of Find is used
    // straight away.
    GameObject* Button(const std::string& name) const { return root->transform()->Find(name)->gameObject(); }
    // Where the selection goes from `from` on the key; "-" when it stays.
    std::string Move(const std::string& from, KeyCode key) {
        // The selection is set afresh for each move, so cases do not depend on where the last one
        // ended. The key goes straight to the camera and the move is complete without a frame.
        UICamera::setSelectedObject(Button(from));
        camera->ProcessKey(key);
        GameObject* now = UICamera::selectedObject();
        return now == Button(from) ? "-" : now->name();
    }
};

TEST_F(KeyNavigationTest, ArrowsPickTheNearestButtonThatWay) {
    // The two "-" rows start at the top-right corner and show that the selection does not wrap
    // round. The last row sends a d-pad button down the same path as the arrow keys.
    const struct {
        const char* from;
        KeyCode key;
        const char* to;
    } cases[] = {
        {"R1C1", KeyCode::UpArrow, "R0C1"},
        {"R1C1", KeyCode::DownArrow, "R2C1"},
        {"R1C1", KeyCode::LeftArrow, "R1C0"},
        {"R1C1", KeyCode::RightArrow, "R1C2"},
        {"R0C2", KeyCode::RightArrow, "-"},
        {"R0C2", KeyCode::UpArrow, "-"},
        {"R2C0", KeyCode::UpArrow, "R1C0"},
        {"R2C2", KeyCode::LeftArrow, "R2C1"},
        {"R0C0", PadKey(0, PadButton::DpadDown), "R1C0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Move(c.from, c.key), c.to) << c.from;
}

TEST_F(KeyNavigationTest, ExplicitNeighboursConstraintsAndDisabledButtons) {
    // A lone button far down-right is the next row down from the bottom row, but not in that row: Right
    // stays.
    AddButton("Far", 600, -400)->AddComponent<UIKeyNavigation>();
    // Far is 400 across and 250 down from R2C2. It lies more to the right than below, yet Right
    // must refuse it.
    EXPECT_EQ(Move("R2C2", KeyCode::RightArrow), "-");
    EXPECT_EQ(Move("R2C2", KeyCode::DownArrow), "Far");
    // Down accepts it even from R2C0, 800 units to the side, since no other button is lower.
    EXPECT_EQ(Move("R2C0", KeyCode::DownArrow), "Far");

    auto* centre = Button("R1C1")->GetComponent<UIKeyNavigation>();
    // The named neighbour wins over position: Up leads to a button that is in fact below.
    centre->onUp = Button("R2C0");
    EXPECT_EQ(Move("R1C1", KeyCode::UpArrow), "R2C0");
    // Vertical shuts off sideways moves, while Down still searches by position.
    centre->constraint = UIKeyNavigation::Constraint::Vertical;
    EXPECT_EQ(Move("R1C1", KeyCode::LeftArrow), "-");
    EXPECT_EQ(Move("R1C1", KeyCode::DownArrow), "R2C1");
    // Explicit follows named neighbours alone, and onUp is the single one set here, so Down has
    // nowhere to go.
    centre->constraint = UIKeyNavigation::Constraint::Explicit;
    EXPECT_EQ(Move("R1C1", KeyCode::DownArrow), "-");

    // Disabled navigation is skipped: up goes to the next row's nearest button still there.
    Button("R1C0")->GetComponent<UIKeyNavigation>()->setEnabled(false);
    // R1C1 is 200 across and 150 up, while R0C0 is straight above but 300 away; the nearer row is
    // taken.
    EXPECT_EQ(Move("R2C0", KeyCode::UpArrow), "R1C1");
}

TEST_F(KeyNavigationTest, AHeldStickStepsOnceThenRepeats) {
    InputSystem& input = Input::system();
    const int pad = input.SimulatePadConnected("Test Pad");
    ASSERT_GT(pad, 0);
    UICamera::setSelectedObject(Button("R2C0"));
    input.SimulateAxis(pad, PadAxis::LeftY, 1.0f);
    Frames(1, 0.02f);
    EXPECT_EQ(UICamera::selectedObject(), Button("R1C0")) << "one step when pushed";
    // These frames add 0.1 s, which must stay short of the repeat time.
    Frames(5, 0.02f);
    EXPECT_EQ(UICamera::selectedObject(), Button("R1C0")) << "no step before the repeat time";
    // Now 0.3 s have passed since the first step. R0C0 is in the top row, so a further repeat
    // would leave the selection there.
    Frames(10, 0.02f);
    EXPECT_EQ(UICamera::selectedObject(), Button("R0C0")) << "held past the repeat time";
    EXPECT_EQ(UICamera::currentScheme(), UICamera::ControlScheme::Controller);

    // Let go and push sideways: a fresh push steps at once.
    input.SimulateAxis(pad, PadAxis::LeftY, 0.0f);
    // The camera needs a frame with the stick centred; without it, the sideways push could count
    // as the same hold and wait for the repeat time.
    Frames(1, 0.02f);
    input.SimulateAxis(pad, PadAxis::LeftX, 1.0f);
    Frames(1, 0.02f);
    EXPECT_EQ(UICamera::selectedObject(), Button("R0C1"));

    // The pad's A button submits.
    auto* message = Button("R0C1")->AddComponent<UIButtonMessage>();
    message->functionName = "OnButton";
    auto* heard = Button("R0C1")->AddComponent<MessageLog>(std::vector<std::string>{"OnButton"});
    // The stick is let go before the A button, so that the selection stays on R0C1 while the press
    // and the release are processed.
    input.SimulateAxis(pad, PadAxis::LeftX, 0.0f);
    input.SimulatePadButton(pad, PadButton::A, true);
    Frames(1, 0.02f);
    input.SimulatePadButton(pad, PadButton::A, false);
    Frames(1, 0.02f);
    EXPECT_EQ(heard->entries, std::vector<std::string>{"OnButton R0C1"});
}

TEST_F(KeyNavigationTest, AStartsSelectedButtonTakesAnEmptySelection) {
    UICamera::setSelectedObject(nullptr);
    GameObject* panel = GameObject::Create("Panel");
    panel->transform()->SetParent(root->transform(), false);
    // The panel is inactive while it is filled, so startsSelected is already set when activation
    // makes the button look at the selection.
    panel->SetActive(false);
    GameObject* first = AddButton("First", 0, -300, 0, panel);
    auto* navigation = first->AddComponent<UIKeyNavigation>();
    navigation->startsSelected = true;
    panel->SetActive(true);
    // Activation alone moves the selection; no frame has run.
    EXPECT_EQ(UICamera::selectedObject(), first);

    // With an active selection elsewhere it keeps out of the way.
    panel->SetActive(false);
    UICamera::setSelectedObject(Button("R0C0"));
    panel->SetActive(true);
    EXPECT_EQ(UICamera::selectedObject(), Button("R0C0"));
}

} // namespace
} // namespace engine::testing
