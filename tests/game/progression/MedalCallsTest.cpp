// The game's events reach the medals through the registered medal manager: results, records, turbo pads.
#include "../race/karts/KartTestSupport.h"
#include "game/progression/MedalsManager.h"

namespace game::testing {
namespace {

class MedalCalls : public PadTest {
protected:
    MedalCalls() {
        GameData::medalProgression = Data::GetGlobals()["MedalProgression"]->_d;
        Scripts::medalsManager = std::make_unique<MedalsManager>();
    }
    ~MedalCalls() override { Scripts::medalsManager.reset(); }
    static int Progress(int aMedal) {
        return (*GameData::medalProgression)["Medal" + std::to_string(aMedal)]->i();
    }
};

TEST_F(MedalCalls, VictoriesDefeatsRecordsAndFreshTurboPadsCount) {
    const int wins = Progress(MedalsManager::WIN100RACES), losses = Progress(MedalsManager::LOSE1RACE);
    level->UnlockCharactersAndTracks("CityTrack1", "Victory");
    EXPECT_EQ(Progress(MedalsManager::WIN100RACES), wins + 1);
    EXPECT_EQ(Progress(MedalsManager::ALLTRACKS),
              std::min<int>(static_cast<int>(GameData::unlockedTracks.size()),
                            Data::Shared["Medals"]->d()["Medal7"]->d()["Data"]->i()));
    level->UnlockCharactersAndTracks("CityTrack1", "Defeat");
    EXPECT_EQ(Progress(MedalsManager::LOSE1RACE), losses + 1);

    GameData::timeToBeat = 100.0f;
    GameData::playerData[0].playerControllerRaceTime = 90.0f;
    GameData::trackRecords = Data::GetGlobals()["TrackRecords"]->_d;
    GameData::setTrackRecords.clear();
    const int records = Progress(MedalsManager::BEATALLTIMES);
    level->CheckTrackRecordBeaten(0);
    EXPECT_EQ(Progress(MedalsManager::BEATALLTIMES), std::max(records, 1)) << "one track with a record";

    // A human driver's turbo counts when the pad's timer had run down; a computer driver's never does.
    KartController& player = *AddKart("Rhino", {0, 0, -200})->controller;
    KartController& computer = *AddKart("Croc", {20, 0, -200})->controller;
    const int pads = Progress(MedalsManager::HIT100TURBOPADS);
    player.hitTurboPad();
    player.pStateTurboPadTime = 1.0f; // re-triggered while the last boost still runs
    player.hitTurboPad();
    computer.hitTurboPad();
    EXPECT_EQ(Progress(MedalsManager::HIT100TURBOPADS), pads + 1);
    EXPECT_TRUE(Logged("Update Medal HIT100TURBOPADS"));
}

} // namespace
} // namespace game::testing
