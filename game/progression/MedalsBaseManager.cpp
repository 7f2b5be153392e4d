// The base medal rules: obtained at the threshold, additive updates capped there, the pop-up once.
#include "game/progression/MedalsBaseManager.h"

#include "game/core/ConfigError.h"
#include "game/core/ConfigTree.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"
#include "game/core/Scripts.h"

namespace game {

namespace {
// Raises a medal's progress up to its threshold and triggers the award when an update reaches it.
// Progress lives in GameData::medalProgression and thresholds in the shared configuration, so the
// class holds no state of its own. UpdateMedal leaves obtained medals alone, lets the hook or
// plain addition change the progress, then asks IsMedalObtained again.
std::string Key(int aMedal) {
    return "Medal" + std::to_string(aMedal);
}

// Null before the progress tree exists or when it has no such entry. SetProgress writes through
// the entry returned here.
std::shared_ptr<DicEntry> ProgressEntry(int aMedal) {
    if (!GameData::medalProgression) return nullptr;
    return ConfigTree(*GameData::medalProgression, "Globals.txt -> MedalProgression")
        .FindOptional({Key(aMedal)}, EntryType::INT);
}
} // namespace

int MedalsBaseManager::Progress(int aMedal) {
    const auto entry = ProgressEntry(aMedal);
    return entry ? entry->i() : -1;
}

void MedalsBaseManager::SetProgress(int aMedal, int aValue) {
    if (const auto entry = ProgressEntry(aMedal)) entry->i(aValue);
}

int MedalsBaseManager::Threshold(int aMedal) {
    return ConfigTree::Shared().Int({"Medals", Key(aMedal), "Data"}, -1);
}

bool MedalsBaseManager::IsMedalObtained(int aMedal) {
    if (const auto specific = IsMedalObtainedSpecific(aMedal)) return *specific;
    const int threshold = Threshold(aMedal);
    // Progress and Threshold both answer -1 for a medal that is missing, so without the first test
    // an undefined medal would count as obtained.
    return threshold >= 0 && Progress(aMedal) == threshold;
}

std::string MedalsBaseManager::GetMedalProgression(int aMedal) {
    if (auto specific = GetMedalProgressionSpecific(aMedal)) return *specific;
    return std::to_string(Progress(aMedal)) + "/" + std::to_string(Threshold(aMedal));
}

float MedalsBaseManager::GetMedalProgressionFloat(int aMedal) {
    if (const auto specific = GetMedalProgressionFloatSpecific(aMedal)) return *specific;
    const int threshold = Threshold(aMedal);
    // Casting before dividing keeps the fraction, 3 of 25 giving 0.12; a threshold of 0 would
    // divide by zero.
    return threshold > 0 ? static_cast<float>(Progress(aMedal)) / static_cast<float>(threshold) : 0.0f;
}

void MedalsBaseManager::UpdateMedal(int aMedal, int aValue, const std::optional<std::string>& aText) {
    // A replay's deeds counted when the race was driven.
    if (GameData::watchingReplay) return;
    // Keeps the award below from running again for a medal already obtained.
    if (IsMedalObtained(aMedal)) return;
    // A medal the configuration does not define in both places cannot be counted.
    const int threshold = Threshold(aMedal);
    if (threshold < 0 || !ProgressEntry(aMedal)) {
        Debug::LogError("Medal " + std::to_string(aMedal) + " has no threshold or progress entry");
        return;
    }
    // Tests whether the hook answered, not what: even an answer of false skips the addition.
    if (!UpdateMedalSpecific(aMedal, aValue, aText)) {
        if (aText) throw ConfigError("UpdateMedal called with string value must be handled by child!");
        const int progress = Progress(aMedal) + aValue;
        // The cap matters because obtained means equal: 24 plus 3 with a threshold of 25 is stored
        // as 25, while 27 would never match.
        SetProgress(aMedal, progress > threshold ? threshold : progress);
    }
    if (!IsMedalObtained(aMedal)) return;
    // Runs before the interface test, so the hook is called even when no pop-up can be shown.
    MedalObtained(aMedal);
    Debug::LogWarning("Unlocked Medal: " + std::to_string(aMedal));
    if (!Scripts::interfaceScript) {
        Debug::LogError("interface script not existent while awarding trophy");
        return;
    }
    Debug::Log("Trying to notify interfacescript!");
    Scripts::DisplayTrophy(aMedal);
}

void MedalsBaseManager::CheatNearlyGetAllMedals() {
    if (!GameData::medalProgression) return;
    const ConfigTree progress(*GameData::medalProgression, "Globals.txt -> MedalProgression");
    for (const std::string& key : progress.Keys({})) {
        const auto entry = progress.FindOptional({key}, EntryType::INT);
        const int threshold = ConfigTree::Shared().Int({"Medals", key, "Data"}, -1);
        if (entry && threshold >= 0) entry->i(threshold - 1);
    }
    CheatNearlyGetAllMedalsSpecific();
}

} // namespace game
