// Player records: numbering in the global list and input sets from the shared data.
#include "game/input/PlayerBaseData.h"

#include "game/core/ConfigTree.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/DicEntry.h"
#include "game/input/KeyboardInputGetter.h"
#include "game/input/MouseInputGetter.h"

namespace game {

namespace {} // namespace

// Numbers the player records and gives them input readers from the shared data. The index is the
// list's length at construction, so a record must go through Register before the next is made, or
// both get the same number. SetKeyInput finds the player's entry by label and platform and hands
// each set name to AddInputSet, which picks the reader by the set's "Type".
PlayerBaseData::PlayerBaseData(CreationKey, std::string aPlayerName)
    : index(static_cast<int>(Data::playerBaseList.size())), name(std::move(aPlayerName)) {}

void PlayerBaseData::Register(std::shared_ptr<PlayerBaseData> aRecord) {
    Data::playerBaseList.push_back(std::move(aRecord));
}

// Counts from 1: index 0 is "Player1".
std::string PlayerBaseData::PlayerLabel() const {
    return "Player" + std::to_string(index + 1);
}

void PlayerBaseData::SetKeyInput() {
    const ConfigTree shared = ConfigTree::Shared();
    // The platform is part of the entry's name, so each platform can have its own keys.
    const std::string player = PlayerLabel() + Data::platform;
    if (!shared.FindOptional({"Player", player}, EntryType::DICT)) {
        Debug::LogProblem(PlayerLabel() +
                          " was not found in SharedData.txt -> Player; the player has no keys");
        return;
    }
    // One input set by name, or a list of them.
    const std::optional<EntryType> sets = shared.KindOf({"Player", player, "Input"});
    // No value at all is reported here; a value that is not a list is read below as one set name.
    if (!sets) {
        Debug::LogProblem(
            PlayerLabel() +
            " input property was not found in SharedData.txt -> Player -> Input; the player has no keys");
        return;
    }
    if (*sets == EntryType::LIST) {
        for (const std::string& set : shared.Strings({"Player", player, "Input"}))
            AddInputSet(set);
    } else {
        AddInputSet(shared.String({"Player", player, "Input"}, {}));
    }
}

void PlayerBaseData::AddInputSet(const std::string& anInputSet) {
    const std::unique_ptr<ConfigTree> set = ConfigTree::Shared().AtOptional({"Input", anInputSet});
    // Only this set is left out; SetKeyInput goes on with the other names of a list.
    if (!set) {
        Debug::LogProblem("Unable to find property " + anInputSet +
                          " in SharedData.txt -> Input; those keys are left out");
        return;
    }
    const Dictionary& parameters = *set->dictionary();
    const std::string type = set->String({"Type"}, {});
    if (type == "Keyboard")
        input.AddInputGetter(std::make_unique<KeyboardInputGetter>(parameters));
    else if (type == "Mouse")
        input.AddInputGetter(std::make_unique<MouseInputGetter>(parameters));
    else
        AddInputSetSpecific(parameters);
}

// Adds no reader, so with this version a set whose "Type" is neither "Keyboard" nor "Mouse" gives
// the player no keys, only a warning.
void PlayerBaseData::AddInputSetSpecific(const Dictionary&) {
    Debug::LogWarning("PlayerBaseData::AddInputSetSpecific is not overridden by child.");
}

} // namespace game
