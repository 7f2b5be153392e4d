// The keys of the shared data and their kinds, one line per value the game reads.
#include "game/core/SharedDataRules.h"

#include <array>

namespace game::SharedDataRules {

namespace {
using enum EntryType;

// The row count is part of the type: a 23rd row does not compile until the number grows, while
// removing a row without lowering it leaves a default-made rule at the end. A row is a key path,
// the kind and an optional flag, which the Pindaro row alone sets.
const std::array<ConfigRule, 22> kRules{{
    {{"PuddleData", "*", "Material"}, STRING},
    {{"HazardData", "*", "Material"}, STRING},
    {{"PickupItem", "*", "Items"}, LIST},
    {{"PlayerPickupItem", "*", "Items"}, LIST},
    {{"CarCameraSettings", "Kart", "Height"}, FLOAT},
    {{"CarCameraSettings", "Kart", "LookatHeight"}, FLOAT},
    {{"CarCameraSettings", "Kart", "Distance"}, FLOAT},
    {{"CarCameraSettings", "Kart", "NitroDistance"}, FLOAT},
    {{"CarCameraSettings", "Kart", "FOV"}, FLOAT},
    {{"CarCameraSettings", "Kart", "NitroFOV"}, FLOAT},
    {{"CarCameraSettings", "Kart", "Interpolation"}, FLOAT},
    {{"CarCameraSettings", "Kart", "AngleInterpolation"}, FLOAT},
    {{"Medals", "*", "Data"}, INT},
    {{"Medals", "*", "Pindaro"}, BOOL, true},
    {{"Tracks", "*", "Name"}, STRING},
    {{"Tracks", "*", "SlowMaterials"}, LIST},
    {{"Karts", "*", "Name"}, STRING},
    {{"Misc", "MusicVolume"}, FLOAT},
    {{"Misc", "MusicPauseVolume"}, FLOAT},
    {{"UnlockData", "*", "Tracks"}, LIST},
    {{"CharacterUnlockStars", "*"}, INT},
    {{"SoundSet", "Default"}, DICT},
}};
} // namespace

std::span<const ConfigRule> Rules() {
    // The span views kRules itself and copies nothing; the table has static storage, so the view
    // holds for the run.
    return kRules;
}

} // namespace game::SharedDataRules
