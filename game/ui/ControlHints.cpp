// Control names filled into the help's texts.
#include "game/ui/ControlHints.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "game/core/Scripts.h"
#include "game/input/Controls.h"
#include "game/input/InputManager.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace game {

namespace {

using Action = Controls::Action;
using Set = Controls::Set;

// The sets a source word stands for; none for a word that is not a source.
std::vector<Set> SetsNamed(const std::string& aName) {
    // Player one's set stands first, so in a list without a source its controls are named before
    // player two's.
    if (aName == "Keys") return {Set::KeyboardPlayer1, Set::KeyboardPlayer2};
    if (aName == "Player1") return {Set::KeyboardPlayer1};
    if (aName == "Player2") return {Set::KeyboardPlayer2};
    if (aName == "Pad1") return {Set::Pad1};
    if (aName == "Pad2") return {Set::Pad2};
    // The empty result tells Choices that the first word is already an action, as in "{Pause}",
    // and must not be dropped from the list.
    return {};
}

// "A", "B" -> "A or B"; three and more -> "A, B or C".
std::string OneOf(const std::vector<std::string>& aChoices) {
    std::string text;
    for (std::size_t i = 0; i < aChoices.size(); ++i) {
        // The separator goes before each choice but the first. With "P", "Pause" and "Escape", i =
        // 1 adds ", " and i = 2, the last, adds " or ".
        if (i > 0) text += i + 1 == aChoices.size() ? " or " : ", ";
        text += aChoices[i];
    }
    // With nothing bound a dash fills the place, so the sentence around it has no hole.
    return text.empty() ? "-" : text;
}

// One slot's controls of a word list: "A D", or "Left Stick Left/Right" for names alike but their last word.
std::string Together(const std::vector<std::string>& aNames) {
    if (aNames.empty()) return {};
    // The stem keeps its trailing space: "Left Stick Left" has its last space at 10, so the stem
    // is "Left Stick ". A one-word name such as "A" has an empty stem and is never shortened.
    const std::size_t space = aNames.front().rfind(' ');
    const std::string stem = space == std::string::npos ? "" : aNames.front().substr(0, space + 1);
    const bool alike = aNames.size() > 1 && !stem.empty() &&
                       std::all_of(aNames.begin(), aNames.end(), [&stem](const std::string& aName) {
                           // Each name must add exactly one word to the stem. Searching for a
                           // space from the stem's end turns down a name with two more words,
                           // which would read wrongly after a slash.
                           return aName.size() > stem.size() && aName.starts_with(stem) &&
                                  aName.find(' ', stem.size()) == std::string::npos;
                       });
    std::string text;
    for (const std::string& name : aNames) {
        // Alike names give the stem once and then the last words: "Left Stick " + "Left", then "/"
        // + "Right".
        if (alike)
            text += (text.empty() ? stem : "/") + name.substr(stem.size());
        else
            text += (text.empty() ? "" : " ") + name;
    }
    return text;
}

// The choices of one word list, or nothing when it is not one.
std::optional<std::string> Choices(const std::string& aList, const Controls& aControls) {
    std::istringstream words(aList);
    std::vector<std::string> names{std::istream_iterator<std::string>(words), {}};
    if (names.empty()) return std::nullopt;
    // Only the first word can be a source. A source word further on is looked up as an action like
    // the rest.
    std::vector<Set> sets = SetsNamed(names.front());
    if (sets.empty())
        sets = SetsNamed("Keys");
    else
        names.erase(names.begin());
    std::vector<Action> actions;
    for (const std::string& name : names) {
        const std::optional<Action> action = Controls::ActionNamed(name);
        // One unknown word gives up the whole list, and Filled then puts it back with its braces.
        if (!action) return std::nullopt;
        actions.push_back(*action);
    }
    // A source alone, such as "{Pad1}", names no action and counts as unreadable.
    if (actions.empty()) return std::nullopt;
    std::vector<std::string> choices;
    // Empty slots are left out, and a control text that two slots or both keyboard sets share is
    // named once, at its first place.
    auto add = [&choices](const std::string& aChoice) {
        if (!aChoice.empty() && std::find(choices.begin(), choices.end(), aChoice) == choices.end())
            choices.push_back(aChoice);
    };
    for (Set set : sets)
        for (int slot = 0; slot < Controls::kSlotCount; ++slot) {
            std::vector<std::string> controls;
            // Unbound actions are passed over, so a slot with only one of two actions bound still
            // gives a choice with that one control.
            for (Action action : actions)
                if (const Control& control = aControls.Get({set, action, slot}); !control.IsNone())
                    controls.push_back(control.DisplayName());
            add(Together(controls));
        }
    // Only a list with Pause as its single action gets the extra key. Looking at the first set is
    // enough, because no source mixes keyboard and pad sets.
    if (actions == std::vector{Action::Pause} && !Controls::IsPadSet(sets.front())) add("Escape");
    return OneOf(choices);
}

// The text with every control word list filled in from the controls; a list it cannot read stays as written.
std::string Filled(const std::string& aText, const Controls& aControls) {
    std::string text;
    std::size_t at = 0;
    while (at < aText.size()) {
        // The search runs over the original text and moves past each closing brace, so braces
        // inside a filled-in name are not read as another list.
        const std::size_t open = aText.find('{', at);
        const std::size_t close = open == std::string::npos ? open : aText.find('}', open);
        // Without an opening brace close is npos too, so one test covers both missing braces. The
        // rest of the text is then added unchanged after the loop.
        if (close == std::string::npos) break;
        text.append(aText, at, open - at);
        const std::string list = aText.substr(open + 1, close - open - 1);
        text += Choices(list, aControls).value_or("{" + list + "}");
        at = close + 1;
    }
    return text + aText.substr(std::min(at, aText.size()));
}

} // namespace

void ControlHints::OnEnable() {
    Show();
}

void ControlHints::LateUpdate() {
    if (Changed()) Show();
}

bool ControlHints::Changed() const {
    const auto* label = GetComponent<engine::UILabel>();
    const auto* localize = GetComponent<engine::UILocalize>();
    const InputManager* input = Scripts::inputManager.get();
    // A missing part reports no change, since Show could not fill the label either.
    if (!label || !localize || !input) return false;
    // pShownControls is empty until a Show finds all its parts, so a label enabled before the
    // input manager existed is filled once it does. Comparing the label's own text catches other
    // writers, such as a text set without the braces filled.
    return !pShownControls || *pShownControls != input->controls ||
           pShownRevision != engine::Localization::revision() || pShownKey != localize->key() ||
           label->text != pShownText;
}

void ControlHints::Show() {
    auto* label = GetComponent<engine::UILabel>();
    const auto* localize = GetComponent<engine::UILocalize>();
    const InputManager* input = Scripts::inputManager.get();
    if (!label || !localize || !input) return;
    // This is a copy, as a rebind changes the input manager's controls in place and could not be
    // noticed otherwise. Everything Changed compares must be stored here, or the text would be
    // built again in each frame.
    pShownControls = input->controls;
    pShownRevision = engine::Localization::revision();
    pShownKey = localize->key();
    pShownText = Filled(engine::Localization::Get(localize->key()), input->controls);
    if (label->text != pShownText) label->text = pShownText;
}

} // namespace game
