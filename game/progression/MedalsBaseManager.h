// General medal bookkeeping from configuration alone: a medal n has its progress in
// GameData.medalProgression ("Medal" + n) and its threshold under Shared -> "Medals" -> "Medal" + n ->
// "Data"; it is obtained when the progress equals the threshold. Subclasses change single rules through
// the Specific hooks, which answer nothing to leave the base rule in place.
#pragma once

#include <optional>
#include <string>

namespace game {

class MedalsBaseManager {
public:
    virtual ~MedalsBaseManager() = default;

    bool IsMedalObtained(int aMedal);
    // "progress/threshold", e.g. "3/25".
    std::string GetMedalProgression(int aMedal);
    float GetMedalProgressionFloat(int aMedal);

    void UpdateMedal(int aMedal, int aValue) { UpdateMedal(aMedal, aValue, std::nullopt); }
    void UpdateMedal(int aMedal, const std::string& aText) { UpdateMedal(aMedal, -999, aText); }
    // Obtained medals never change; a text update needs a specific rule (a ConfigError otherwise).
    void UpdateMedal(int aMedal, int aValue, const std::optional<std::string>& aText);
    // Every medal one step short of its threshold (a cheat for trying the pop-ups).
    void CheatNearlyGetAllMedals();

protected:
    virtual std::optional<bool> IsMedalObtainedSpecific(int) { return std::nullopt; }
    virtual std::optional<std::string> GetMedalProgressionSpecific(int) { return std::nullopt; }
    virtual std::optional<float> GetMedalProgressionFloatSpecific(int) { return std::nullopt; }
    virtual void CheatNearlyGetAllMedalsSpecific() {}
    // Any answer means the update was handled.
    virtual std::optional<bool> UpdateMedalSpecific(int, int, const std::optional<std::string>&) {
        return std::nullopt;
    }
    virtual void MedalObtained(int) {}

    // The progress entry and the threshold of a medal; -1 when the configuration lacks either.
    static int Progress(int aMedal);
    static void SetProgress(int aMedal, int aValue);
    static int Threshold(int aMedal);
};

} // namespace game
