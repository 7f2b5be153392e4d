// The count medals' rule and the portal announcement.
#include "game/progression/MedalsManager.h"

#include "game/core/ConfigTree.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/DicEntry.h"

#include <algorithm>

namespace game {

// Four count medals take the larger of old and new count instead of the base's sum, so 5 followed
// by 3 stays 5; MedalObtained then logs marked medals in the portal's edition.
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
        // No answer, rather than false, is what lets UpdateMedal add the value itself.
        return std::nullopt;
    }
}

void MedalsManager::MedalObtained(int aMedal) {
    if (Data::branding != "Pindaro") return;
    const auto flag = ConfigTree::Shared().FindOptional(
        {"Medals", "Medal" + std::to_string(aMedal), "Pindaro"}, EntryType::BOOL);
    // A medal without the flag is treated as unmarked.
    if (flag && flag->b()) Debug::LogWarning("Sending Medal to Pindaro: " + std::to_string(aMedal));
}

} // namespace game
