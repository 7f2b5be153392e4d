// Player records: numbering in the global list and input sets from the shared data.
#include "game/input/PlayerBaseData.h"

#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/DicEntry.h"
#include "game/input/KeyboardInputGetter.h"
#include "game/input/MouseInputGetter.h"

namespace game {

namespace {
// Shared → aSection, or null when the shared data has no such section.
const Dictionary* SharedSection(std::string_view aSection) {
    const std::shared_ptr<DicEntry> section = Data::Shared.TryGet(aSection);
    return section ? &section->d() : nullptr;
}
} // namespace

PlayerBaseData::PlayerBaseData(CreationKey, std::string aPlayerName)
    : index(static_cast<int>(Data::playerBaseList.size())), name(std::move(aPlayerName)) {}

void PlayerBaseData::Register(std::shared_ptr<PlayerBaseData> aRecord) {
    Data::playerBaseList.push_back(std::move(aRecord));
}

std::string PlayerBaseData::PlayerLabel() const {
    return "Player" + std::to_string(index + 1);
}

void PlayerBaseData::SetKeyInput() {
    const Dictionary* players = SharedSection("Player");
    const std::shared_ptr<DicEntry> player =
        players ? players->TryGet(PlayerLabel() + Data::platform) : nullptr;
    if (!player) {
        Debug::LogProblem(PlayerLabel() +
                          " was not found in SharedData.txt -> Player; the player has no keys");
        return;
    }
    const std::shared_ptr<DicEntry> sets = player->d().TryGet("Input");
    if (!sets) {
        Debug::LogProblem(
            PlayerLabel() +
            " input property was not found in SharedData.txt -> Player -> Input; the player has no keys");
        return;
    }
    if (sets->type == EntryType::LIST) {
        for (const std::shared_ptr<DicEntry>& set : sets->l())
            AddInputSet(set->s());
    } else {
        AddInputSet(sets->s());
    }
}

void PlayerBaseData::AddInputSet(const std::string& anInputSet) {
    const Dictionary* sets = SharedSection("Input");
    const std::shared_ptr<DicEntry> set = sets ? sets->TryGet(anInputSet) : nullptr;
    if (!set) {
        Debug::LogProblem("Unable to find property " + anInputSet +
                          " in SharedData.txt -> Input; those keys are left out");
        return;
    }
    const Dictionary& parameters = set->d();
    const std::string& type = parameters["Type"]->s();
    if (type == "Keyboard")
        input.AddInputGetter(std::make_unique<KeyboardInputGetter>(parameters));
    else if (type == "Mouse")
        input.AddInputGetter(std::make_unique<MouseInputGetter>(parameters));
    else
        AddInputSetSpecific(parameters);
}

void PlayerBaseData::AddInputSetSpecific(const Dictionary&) {
    Debug::LogWarning("PlayerBaseData::AddInputSetSpecific is not overridden by child.");
}

} // namespace game
