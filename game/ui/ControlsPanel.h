// The controls screen, reached from the settings: one page per control set (player one's keys, player
// two's keys, pad 1, pad 2) with two slots for each driving action. Pressing a slot waits for the new key
// or pad control (Escape or B calls the wait off); a control another slot already uses marks that slot and
// asks whether to swap the two or keep both. "Reset to defaults" puts every set back. Each change is stored
// and drives the karts at once.
//
// The menu keys stay out of it: while it waits, the event camera leaves the arrows and the d-pad alone, and
// Escape, Return, the pad's B (and the program's F, M and the developer console's back-quote) cannot be
// chosen.
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "game/input/ControlCapture.h"
#include "game/input/Controls.h"

#include <array>
#include <optional>
#include <string>

namespace game {

class ControlsPanel : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    // Set by the scene.
    ObjectRef window; // holds the tabs, the rows' slots, the status line and the swap and keep buttons
    // The tint of the slot already using the control in question.
    engine::Color conflictColor{1.0f, 0.3f, 0.25f, 1.0f};

    // The page on show.
    Controls::Set shownSet = Controls::Set::KeyboardPlayer1;

    ControlsPanel();
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnButton(engine::GameObject* aButtonObject);

    // The slot button of an action ("DriftSlot2Button").
    static std::string SlotButtonName(Controls::Action anAction, int anIndex);

private:
    enum class Mode { Choosing, Waiting, Conflict };

    Controls& PlayersControls() const;
    void PressSlot(const std::string& aName);
    void ShowSet(Controls::Set aSet);
    void Take(const Control& aControl);
    void Resolve(Controls::OnConflict aChoice);
    void Cancel();
    void EndWait();
    // The swap and keep buttons of a conflict.
    void ShowChoice(bool aShown);
    void Refresh();
    void SetStatus(const std::string& aText);
    void SelectSlot(const Controls::Slot& aSlot);
    engine::GameObject* SlotButton(const Controls::Slot& aSlot) const;
    std::string ActionText(Controls::Action anAction) const;
    std::string SlotText(const Controls::Slot& aSlot) const;

    Mode pMode = Mode::Choosing;
    Controls::Slot pSlot;                    // the slot being changed
    Control pPending;                        // the control waiting for swap or keep
    std::optional<Controls::Slot> pConflict; // the slot already using it
    ControlCapture pCapture;
    long pWaitEndFrame = -1; // presses of that frame were the control itself
};

} // namespace game
