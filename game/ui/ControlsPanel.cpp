// The controls screen: its pages, the wait for a control, conflicts and the reset.
#include "game/ui/ControlsPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Localization.h"
#include "game/audio/GlobalAudio.h"
#include "game/core/Debug.h"
#include "game/core/Scripts.h"
#include "game/input/InputManager.h"
#include "game/ui/InterfaceScript.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {

using Action = Controls::Action;
using Set = Controls::Set;
using engine::GameObject;

constexpr const char* kSelect = "Interface/Select";
constexpr const char* kBackButton = "ControlsBackButton";
constexpr const char* kSlotSuffix = "Button";
constexpr const char* kWaitingText = "...";
// A slot or page button lights up while it is the one in question or on show.
constexpr const char* kLitSprite = "Button";
constexpr const char* kPlainSprite = "PanelDark";

// Without an audio manager the sound is left out and the panel works on.
void PlaySFX(const char* aName) {
    if (GlobalAudio* audio = Scripts::audioManager.get()) audio->PlaySFX(aName);
}

// OnButton recognises a tab by this name and Refresh finds it by the same one, so the tab objects
// in the scene must be named to match.
std::string TabName(Set aSet) {
    return std::string(Controls::SetName(aSet)) + "Tab";
}

// "{0} already does {1}" with the blanks filled.
std::string Filled(std::string aText, const std::string& aFirst, const std::string& aSecond = {}) {
    // Only the first place of each mark is replaced, and 3 is the length of "{0}". A text without
    // a mark is left as it is, so texts with one blank can leave out aSecond.
    for (auto [mark, value] : {std::pair{"{0}", &aFirst}, std::pair{"{1}", &aSecond}})
        if (auto at = aText.find(mark); at != std::string::npos) aText.replace(at, 3, *value);
    return aText;
}

bool KeyboardInUse() {
    // Every value but "Mouse" counts. The callers use this to move the menu selection only when
    // the player is not pointing with the mouse.
    return Scripts::inputManager && Scripts::inputManager->lastUsedController != "Mouse";
}

} // namespace

ControlsPanel::ControlsPanel() {
    // The pointer form of any_cast gives null for an argument of another type, so such a message
    // is ignored instead of throwing.
    OnMessage("OnButton", [this](const std::any& anArgument) {
        if (const auto* object = std::any_cast<GameObject*>(&anArgument)) OnButton(*object);
    });
}

// The number in the name starts at 1 while the index starts at 0. The set is not part of the name,
// because all pages share the same buttons.
std::string ControlsPanel::SlotButtonName(Action anAction, int anIndex) {
    return std::string(Controls::ActionName(anAction)) + "Slot" + std::to_string(anIndex + 1) + kSlotSuffix;
}

// Callers must have checked that the input manager exists. The reference is to the controls in
// use, so Assign and ResetToDefaults change them directly and only the saving is a separate step.
Controls& ControlsPanel::PlayersControls() const {
    return Scripts::inputManager->controls;
}

void ControlsPanel::OnEnable() {
    // Update repeats this request in each frame, and OnDisable makes it once more for the moment
    // the panel closes.
    if (Scripts::inputManager) Scripts::inputManager->SuspendPauseKeys();
    // The mode is set before ShowSet, because Refresh reads it to choose the labels and sprites.
    pMode = Mode::Choosing;
    ShowSet(shownSet);
    SetStatus(engine::Localization::Get("ControlsHintText"));
}

void ControlsPanel::OnDisable() {
    // Closing in the middle of a wait must end it here, or the menus would stay without the arrows
    // and the d-pad. Cancel is not used, as it would also move the selection to a slot of the
    // closing panel.
    if (pMode == Mode::Waiting) EndWait();
    pMode = Mode::Choosing;
    pConflict.reset();
    ShowChoice(false);
    if (Scripts::inputManager) Scripts::inputManager->SuspendPauseKeys();
}

void ControlsPanel::Update() {
    if (!Scripts::inputManager) return;
    Scripts::inputManager->SuspendPauseKeys();
    // While waiting, the frame belongs to the capture. The return below also covers the frame in
    // which the poll ends the wait, so an Escape that calls it off is not read again as leaving
    // the screen.
    if (pMode == Mode::Waiting) {
        Control pressed;
        switch (pCapture.Poll(pressed)) {
        case ControlCapture::Result::Pressed:
            Take(pressed);
            break;
        case ControlCapture::Result::Cancelled:
            Cancel();
            break;
        case ControlCapture::Result::Waiting:
            break;
        }
        return;
    }
    // From here cancel has two meanings: during a conflict it drops the pending control with
    // nothing assigned, otherwise it acts as a press of the back button.
    if (!ControlCapture::CancelPressed() || engine::Time::frameCount() == pWaitEndFrame) return;
    if (pMode == Mode::Conflict) {
        Cancel();
        return;
    }
    if (InterfaceScript* interface = Scripts::interfaceScript.get())
        interface->OnButton(std::string(kBackButton));
}

void ControlsPanel::OnButton(GameObject* aButtonObject) {
    if (!aButtonObject || !Scripts::inputManager) return;
    // The wait takes every key and pad button, so presses it sees are its own.
    if (pMode == Mode::Waiting || engine::Time::frameCount() == pWaitEndFrame) return;
    const std::string& name = aButtonObject->name();
    Debug::Log("ControlsPanel OnButton received: " + name);
    // An open question takes no other button. Tabs, reset and slots do nothing until it is
    // answered or cancelled, so pSlot and pConflict keep their meaning.
    if (pMode == Mode::Conflict) {
        if (name == "SwapButton") Resolve(Controls::OnConflict::Swap);
        if (name == "KeepButton") Resolve(Controls::OnConflict::Keep);
        return;
    }
    PlaySFX(kSelect);
    // A tab name matches no slot, so the PressSlot call at the end does nothing after a page
    // change.
    for (int set = 0; set < Controls::kSetCount; ++set)
        if (name == TabName(static_cast<Set>(set))) ShowSet(static_cast<Set>(set));
    if (name == "ResetControlsButton") {
        // The reset covers all sets, not just the page on show, and is saved before the page is
        // drawn again.
        PlayersControls().ResetToDefaults();
        Scripts::inputManager->SaveControls();
        Refresh();
        SetStatus(engine::Localization::Get("ControlsDefaultsText"));
        return;
    }
    PressSlot(name);
}

void ControlsPanel::PressSlot(const std::string& aName) {
    // The slot is found by building each slot's name and comparing. A name that fits none, such as
    // a tab's, leaves the mode unchanged.
    for (int action = 0; action < Controls::kActionCount; ++action)
        for (int index = 0; index < Controls::kSlotCount; ++index) {
            if (aName != SlotButtonName(static_cast<Action>(action), index)) continue;
            // The set comes from the page on show, as the button's name does not tell it.
            pSlot = {shownSet, static_cast<Action>(action), index};
            pMode = Mode::Waiting;
            pCapture.Start();
            // The arrows and the d-pad are the player's answer now, not a move of the selection.
            Widgets::UseKeyboard(false);
            Widgets::UseController(false);
            const bool pad = Controls::IsPadSet(shownSet);
            SetStatus(Filled(engine::Localization::Get(pad ? "ControlsWaitPadText" : "ControlsWaitKeyText"),
                             ActionText(pSlot.action)));
            // The mode and pSlot are set by now, so this puts the waiting text on the pressed
            // slot.
            Refresh();
            return;
        }
}

void ControlsPanel::ShowSet(Set aSet) {
    shownSet = aSet;
    Refresh();
}

void ControlsPanel::Take(const Control& aControl) {
    // A control that does not fit keeps the wait open for the same slot and only changes the
    // status text. A key pressed on a pad page, for example, brings up the text asking for a pad
    // control.
    const Controls::Verdict verdict = Controls::Check(pSlot.set, aControl);
    if (verdict != Controls::Verdict::Fits) {
        const std::string action = ActionText(pSlot.action);
        SetStatus(
            verdict == Controls::Verdict::Reserved
                ? Filled(engine::Localization::Get("ControlsReservedText"), aControl.DisplayName())
                : Filled(engine::Localization::Get(Controls::IsPadSet(pSlot.set) ? "ControlsWantPadText"
                                                                                 : "ControlsWantKeyText"),
                         action));
        // The last poll has given its result, so the capture is started again for the next try.
        pCapture.Start();
        return;
    }
    // The wait ends before the conflict is looked up, since both outcomes need the menus to answer
    // again. pPending must be set before Resolve, which assigns it.
    EndWait();
    pPending = aControl;
    pConflict = PlayersControls().FindConflict(pSlot, aControl);
    if (!pConflict) {
        // With no other slot involved there is nothing to swap, so Keep simply assigns the
        // control.
        Resolve(Controls::OnConflict::Keep);
        return;
    }
    // Nothing is assigned yet. The control stays in pPending until Resolve takes it or Cancel
    // drops it.
    pMode = Mode::Conflict;
    ShowChoice(true);
    SetStatus(Filled(engine::Localization::Get("ControlsConflictText"), aControl.DisplayName(),
                     SlotText(*pConflict)));
    Refresh();
    // The selection moves to the swap button so that the question can be answered without the
    // mouse.
    if (KeyboardInUse() && Scripts::interfaceScript)
        Scripts::interfaceScript->SetSelectedObject(Widgets::Child(window.get(), "SwapButton"));
}

void ControlsPanel::Resolve(Controls::OnConflict aChoice) {
    PlayersControls().Assign(pSlot, pPending, aChoice);
    Scripts::inputManager->SaveControls();
    PlaySFX(kSelect);
    // The assignment is already made and saved, so Cancel undoes nothing here. It serves as the
    // common way back to choosing.
    Cancel();
}

void ControlsPanel::Cancel() {
    // After a conflict the wait is long over, and skipping EndWait then keeps pWaitEndFrame at the
    // frame of the captured press.
    if (pMode == Mode::Waiting) EndWait();
    pMode = Mode::Choosing;
    // The mode and the conflict are cleared before Refresh, which would otherwise draw the old
    // marks again.
    pConflict.reset();
    ShowChoice(false);
    SetStatus(engine::Localization::Get("ControlsHintText"));
    Refresh();
    SelectSlot(pSlot);
}

void ControlsPanel::ShowChoice(bool aShown) {
    for (const char* button : {"SwapButton", "KeepButton"})
        Widgets::SetActive(Widgets::Child(window.get(), button), aShown);
}

void ControlsPanel::EndWait() {
    pMode = Mode::Choosing;
    pCapture.Stop();
    // OnButton ignores presses in this same frame. A control taken in frame 500 cannot also press
    // a button in frame 500, while one in frame 501 counts.
    pWaitEndFrame = engine::Time::frameCount();
    Widgets::UseKeyboard(true);
    Widgets::UseController(true);
}

// The whole page is drawn from pMode, pSlot, pPending and pConflict, so callers must set these
// first.
void ControlsPanel::Refresh() {
    if (!Scripts::inputManager) return;
    const Controls& controls = PlayersControls();
    for (int action = 0; action < Controls::kActionCount; ++action)
        for (int index = 0; index < Controls::kSlotCount; ++index) {
            const Controls::Slot slot{shownSet, static_cast<Action>(action), index};
            GameObject* button = SlotButton(slot);
            // The set is part of the comparison, so the same action and index on another page are
            // not marked.
            const bool waiting = pMode == Mode::Waiting && slot == pSlot;
            const bool asking = pMode == Mode::Conflict && slot == pSlot;
            // The conflicting slot can lie on another page. No button is tinted then, and the
            // status line names its owner through SlotText.
            const bool conflict = pMode == Mode::Conflict && pConflict && slot == *pConflict;
            // The slot in question shows the pending control with a question mark, though the
            // controls still hold the old one.
            Widgets::SetText(Widgets::Child(button, "Label"), waiting  ? kWaitingText
                                                              : asking ? pPending.DisplayName() + "?"
                                                                       : controls.Get(slot).DisplayName());
            Widgets::SetSprite(button, waiting || asking || conflict ? kLitSprite : kPlainSprite);
            Widgets::SetButtonColor(button, conflict ? conflictColor : engine::Color::white());
        }
    for (int set = 0; set < Controls::kSetCount; ++set)
        Widgets::SetSprite(Widgets::Child(window.get(), TabName(static_cast<Set>(set))),
                           static_cast<Set>(set) == shownSet ? kLitSprite : kPlainSprite);
}

void ControlsPanel::SetStatus(const std::string& aText) {
    Widgets::SetText(Widgets::Child(window.get(), "Status"), aText);
}

void ControlsPanel::SelectSlot(const Controls::Slot& aSlot) {
    // The pages share their buttons, so for a slot of another page this would select a button that
    // now stands for a different control.
    if (aSlot.set != shownSet || !KeyboardInUse()) return;
    if (InterfaceScript* interface = Scripts::interfaceScript.get())
        interface->SetSelectedObject(SlotButton(aSlot));
}

GameObject* ControlsPanel::SlotButton(const Controls::Slot& aSlot) const {
    return Widgets::Child(window.get(), SlotButtonName(aSlot.action, aSlot.index));
}

// The text key is built from the action's name: Drift gives "ControlDriftText". Each action needs
// such an entry in the localisation.
std::string ControlsPanel::ActionText(Action anAction) const {
    return engine::Localization::Get(std::string("Control") + Controls::ActionName(anAction) + "Text");
}

// The action, and for the other keyboard page whose keys they are.
std::string ControlsPanel::SlotText(const Controls::Slot& aSlot) const {
    std::string text = ActionText(aSlot.action);
    if (aSlot.set == shownSet) return text;
    // Only the two keyboard sets have owner names, so this relies on a conflict from another page
    // being a keyboard slot.
    const char* owner =
        aSlot.set == Set::KeyboardPlayer1 ? "ControlsKeysPlayerOneName" : "ControlsKeysPlayerTwoName";
    return text + " (" + engine::Localization::Get(owner) + ")";
}

} // namespace game
