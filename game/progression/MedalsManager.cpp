// The count medals' rule and the portal announcement.
#include "game/progression/MedalsManager.h"

#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/DicEntry.h"

#include <algorithm>

namespace game {

std::optional<bool> MedalsManager::UpdateMedalSpecific(int aMedal, int aValue,
                                                       const std::optional<std::string>&) {
    switch (aMedal) {
    case BEATALLTIMES:
    case ALLTRACKS:
    case ALLCHARACTERS:
    case FIRSTPLACEALLTRACKS:
        // A count never goes down, and never past the threshold.
        SetProgress(aMedal, std::min(std::max(Progress(aMedal), aValue), Threshold(aMedal)));
        return true;
    default:
        return std::nullopt;
    }
}

void MedalsManager::MedalObtained(int aMedal) {
    if (Data::branding != "Pindaro") return;
    const auto medals = Data::Shared.TryGet("Medals");
    const auto medal = medals && medals->type == EntryType::DICT
                           ? medals->d().TryGet("Medal" + std::to_string(aMedal))
                           : nullptr;
    const auto flag = medal && medal->type == EntryType::DICT ? medal->d().TryGet("Pindaro") : nullptr;
    if (flag && flag->type == EntryType::BOOL && flag->b())
        Debug::LogWarning("Sending Medal to Pindaro: " + std::to_string(aMedal));
}

} // namespace game
