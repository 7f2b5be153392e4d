// The game's ten medals: the count medals (records, tracks, characters, first places) keep the largest count
// they were given; the others add up. A Pindaro edition also announces the medals marked for its portal.
#pragma once

#include "game/progression/MedalsBaseManager.h"

namespace game {

class MedalsManager : public MedalsBaseManager {
public:
    enum Medal : int {
        WIN1RACE = 1,
        LOSE1RACE = 2,
        BEATALLTIMES = 3,
        COLLECT100ITEMS = 4,
        HIT25OPPONENTS = 5,
        HIT100TURBOPADS = 6,
        ALLTRACKS = 7,
        ALLCHARACTERS = 8,
        WIN100RACES = 9,
        FIRSTPLACEALLTRACKS = 10,
    };

protected:
    std::optional<bool> UpdateMedalSpecific(int aMedal, int aValue,
                                            const std::optional<std::string>& aText) override;
    void MedalObtained(int aMedal) override;
};

} // namespace game
