// The controls' defaults, conflicts and stored text.
#include "game/input/Controls.h"

#include <sstream>

namespace game {

namespace {

using engine::KeyCode;
using engine::PadAxis;
using engine::PadButton;
using Action = Controls::Action;
using Set = Controls::Set;

// Keeps a table of controls by set, action and slot, fills it with the defaults, finds clashes in
// it and turns it to text and back. Check and FindConflict only answer questions; Bind writes a
// slot without asking either, and Assign asks FindConflict but not Check, so a caller with a
// freshly pressed control runs Check first. FromText starts from the default table and binds the
// lines that pass Check over it. ToText and FromText share this header and the two name tables
// below.
constexpr const char* kTextHeader = "WildkartControls 1";

// The position is the Action's value: ActionName indexes by it and ByName casts it back, so the
// order must stay that of the enum. A name may hold no blank, since FromText splits on them, and a
// changed name makes stored lines with the old one count as problems.
constexpr std::array<const char*, Controls::kActionCount> kActionNames{
    "Accelerate", "Brake", "Left", "Right", "Drift", "Use", "LookBack", "Reset", "Pause"};
constexpr std::array<const char*, Controls::kSetCount> kSetNames{"KeyboardPlayer1", "KeyboardPlayer2", "Pad1",
                                                                 "Pad2"};

// The two slots of one action; {} leaves a slot with a default-made Control.
struct Default {
    Control first;
    Control second;
};

Control Key(KeyCode aKey) {
    return Control::OfKey(aKey);
}
Control Pad(PadButton aButton) {
    return Control::OfPadButton(aButton);
}

// In Action order.
std::array<Default, Controls::kActionCount> DefaultsOf(Set aSet) {
    // Both pad sets break out to the shared table after the switch, so they start with equal
    // controls.
    switch (aSet) {
    case Set::KeyboardPlayer1:
        return {{{Key(KeyCode::W), {}},
                 {Key(KeyCode::S), {}},
                 {Key(KeyCode::A), {}},
                 {Key(KeyCode::D), {}},
                 {Key(KeyCode::Space), {}},
                 {Key(KeyCode::LeftControl), Key(KeyCode::E)},
                 {Key(KeyCode::Q), {}},
                 {Key(KeyCode::R), {}},
                 {Key(KeyCode::P), Key(KeyCode::Pause)}}};
    case Set::KeyboardPlayer2:
        // The last row, Pause, is left without keys here; the first keyboard set has P and Pause
        // for it.
        return {{{Key(KeyCode::UpArrow), {}},
                 {Key(KeyCode::DownArrow), {}},
                 {Key(KeyCode::LeftArrow), {}},
                 {Key(KeyCode::RightArrow), {}},
                 {Key(KeyCode::RightShift), {}},
                 {Key(KeyCode::RightControl), {}},
                 {Key(KeyCode::End), Key(KeyCode::Keypad0)},
                 {Key(KeyCode::Delete), Key(KeyCode::KeypadPeriod)},
                 {{}, {}}}};
    case Set::Pad1:
    case Set::Pad2:
        break;
    }
    // One stick axis serves both Left and Right, told apart by the direction, -1 or 1.
    return {{{Control::OfPadAxis(PadAxis::RightTrigger, 1), {}},
             {Control::OfPadAxis(PadAxis::LeftTrigger, 1), {}},
             {Control::OfPadAxis(PadAxis::LeftX, -1), Pad(PadButton::DpadLeft)},
             {Control::OfPadAxis(PadAxis::LeftX, 1), Pad(PadButton::DpadRight)},
             {Pad(PadButton::RightShoulder), Pad(PadButton::A)},
             {Pad(PadButton::X), Pad(PadButton::LeftShoulder)},
             {Pad(PadButton::Y), {}},
             {Pad(PadButton::Back), {}},
             {Pad(PadButton::Start), {}}}};
}

// Neither an empty control nor a pad axis is ever reserved. A default must not be one of these
// keys, or FromText would refuse the line ToText wrote for it.
bool IsReserved(const Control& aControl) {
    switch (aControl.kind) {
    case Control::Kind::Key:
        return aControl.key == KeyCode::Escape || aControl.key == KeyCode::Return ||
               aControl.key == KeyCode::KeypadEnter || aControl.key == KeyCode::F ||
               aControl.key == KeyCode::M || aControl.key == KeyCode::BackQuote;
    case Control::Kind::PadButton:
        return aControl.button == PadButton::B || aControl.button == PadButton::Guide;
    case Control::Kind::None:
    case Control::Kind::PadAxis:
        break;
    }
    return false;
}

// The two keyboard sets share a device, as does any set with itself; Pad1 and Pad2 do not, nor do
// a keyboard set and a pad set.
bool ShareDevice(Set aFirst, Set aSecond) {
    return aFirst == aSecond || (!Controls::IsPadSet(aFirst) && !Controls::IsPadSet(aSecond));
}

// Exact, case-sensitive search whose index becomes the enum value: "Drift" is found at 4, which is
// Action::Drift.
template <typename Enum, std::size_t N>
std::optional<Enum> ByName(const std::array<const char*, N>& aNames, const std::string& aName) {
    for (std::size_t i = 0; i < N; ++i)
        if (aName == aNames[i]) return static_cast<Enum>(i);
    return std::nullopt;
}

} // namespace

Controls::Controls() {
    ResetToDefaults();
}

const char* Controls::ActionName(Action anAction) {
    return kActionNames[static_cast<std::size_t>(anAction)];
}

std::optional<Controls::Action> Controls::ActionNamed(const std::string& aName) {
    return ByName<Action>(kActionNames, aName);
}

const char* Controls::SetName(Set aSet) {
    return kSetNames[static_cast<std::size_t>(aSet)];
}

// The index must be 0 or 1, as the array access has no bounds check.
Control& Controls::At(Slot aSlot) {
    return pControls[static_cast<std::size_t>(aSlot.set)][static_cast<std::size_t>(aSlot.action)]
                    [static_cast<std::size_t>(aSlot.index)];
}

const Control& Controls::Get(Slot aSlot) const {
    return pControls[static_cast<std::size_t>(aSlot.set)][static_cast<std::size_t>(aSlot.action)]
                    [static_cast<std::size_t>(aSlot.index)];
}

// FromText needs this plain write: a control kept in two slots by OnConflict::Keep must load into
// both, and looking for conflicts against a half-loaded table would find defaults that a later
// line replaces.
void Controls::Bind(Slot aSlot, const Control& aControl) {
    At(aSlot) = aControl;
}

Controls::Verdict Controls::Check(Set aSet, const Control& aControl) {
    // Comes before the device test, so Escape offered to a pad set is Reserved, not WrongDevice.
    if (IsReserved(aControl)) return Verdict::Reserved;
    // An empty control belongs to no device and fits every set, which lets a slot be cleared.
    if (!aControl.IsNone() && aControl.IsPad() != IsPadSet(aSet)) return Verdict::WrongDevice;
    return Verdict::Fits;
}

// Returns the first match in set, action, slot order; after a Keep there may be more.
std::optional<Controls::Slot> Controls::FindConflict(Slot aSlot, const Control& aControl) const {
    // Otherwise a cleared slot would clash with other empty ones.
    if (aControl.IsNone()) return std::nullopt;
    for (int set = 0; set < kSetCount; ++set) {
        if (!ShareDevice(aSlot.set, static_cast<Set>(set))) continue;
        for (int action = 0; action < kActionCount; ++action)
            for (int index = 0; index < kSlotCount; ++index) {
                const Slot other{static_cast<Set>(set), static_cast<Action>(action), index};
                // Only the very same slot is passed over; the action's other slot counts. Giving
                // the default Pad1 Drift its A in slot 0 finds slot 1, and a swap leaves A first
                // and RightShoulder second.
                if (other != aSlot && Get(other) == aControl) return other;
            }
    }
    return std::nullopt;
}

// The swap has to come before the last write, while this slot still holds its old control. With
// the defaults, putting W on player one's Brake gives S to Accelerate. Only the one slot
// FindConflict returns is changed.
void Controls::Assign(Slot aSlot, const Control& aControl, OnConflict aChoice) {
    const std::optional<Slot> conflict = FindConflict(aSlot, aControl);
    if (conflict && aChoice == OnConflict::Swap) At(*conflict) = Get(aSlot);
    At(aSlot) = aControl;
}

// Changes this table alone; InputManager::SaveControls stores it and makes it the channels.
void Controls::ResetToDefaults() {
    for (int set = 0; set < kSetCount; ++set) {
        const auto defaults = DefaultsOf(static_cast<Set>(set));
        for (int action = 0; action < kActionCount; ++action) {
            auto& slots = pControls[static_cast<std::size_t>(set)][static_cast<std::size_t>(action)];
            slots[0] = defaults[static_cast<std::size_t>(action)].first;
            slots[1] = defaults[static_cast<std::size_t>(action)].second;
        }
    }
}

// Writes 4 x 9 x 2 = 72 slot lines after the header. Empty slots are written too, because FromText
// gives a slot without a line its default.
std::string Controls::ToText() const {
    std::string text = std::string(kTextHeader) + "\n";
    for (int set = 0; set < kSetCount; ++set)
        for (int action = 0; action < kActionCount; ++action)
            for (int index = 0; index < kSlotCount; ++index) {
                const Slot slot{static_cast<Set>(set), static_cast<Action>(action), index};
                // Slots are counted from 1 in the text, and the control's name stands last so that
                // it may contain blanks.
                text += std::string(SetName(slot.set)) + " " + ActionName(slot.action) + " " +
                        std::to_string(index + 1) + " " + Get(slot).Name() + "\n";
            }
    return text;
}

Controls Controls::FromText(const std::string& aText, std::vector<std::string>& aProblems) {
    Controls controls;
    std::istringstream lines(aText);
    std::string line;
    // Without the right header no slot line is read: one problem, and every slot at its default.
    if (!std::getline(lines, line) || line != kTextHeader) {
        aProblems.push_back("the first line is not \"" + std::string(kTextHeader) + "\"");
        return controls;
    }
    for (int number = 2; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string setName, actionName, index;
        words >> setName >> actionName >> index;
        std::string name;
        // Takes the rest of the line after the blanks, not just one word, to keep names of several
        // words whole.
        std::getline(words >> std::ws, name);
        const auto set = ByName<Set>(kSetNames, setName);
        const auto action = ActionNamed(actionName);
        const auto control = Control::FromName(name);
        const std::string where = "line " + std::to_string(number) + " \"" + line + "\"";
        // The slot is compared as text, so "01" or "3" is refused. Passing this test is also what
        // allows *set and *action to be read below.
        if (!set || !action || (index != "1" && index != "2")) {
            aProblems.push_back(where + ": no such set, action or slot");
        } else if (!control || Check(*set, *control) != Verdict::Fits) {
            aProblems.push_back(where + ": not a control of " + setName);
        } else {
            // Lines are bound in order, so the last good line for a slot wins.
            controls.Bind({*set, *action, index == "1" ? 0 : 1}, *control);
        }
    }
    return controls;
}

} // namespace game
