// The medal rules: progress up to the threshold, count medals that keep their largest count, obtained medals
// that no longer change, text updates without a rule.
#include "game/progression/MedalsManager.h"

#include "../support/GameTestSupport.h"
#include "game/core/ConfigError.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"
#include "game/core/TextLoader.h"

namespace game::testing {
namespace {

// Drives the medal manager against four small rules, so the expected numbers can be worked out by
// hand. UpdateMedal is the way in; results are read back from the shared progress table and the
// log. Rules and branding are static data, so the fixture puts them back afterwards.
class MedalsTest : public GameTest {
protected:
    MedalsTest() {
        // Thresholds: additive medals 4 (25) and 5 (0), count medal 7 (5); medal 9 is announced to the
        // portal.
        TextLoader::LoadText(
            "Medals_Begin\n    Medal4 [#Data:25]\n    Medal5 [#Data:0]\n    Medal7 [#Data:5]\n"
            "    Medal9 [#Data:2, #Pindaro:true]\nMedals_End\n",
            Data::Shared);
        GameData::medalProgression = std::make_shared<Dictionary>();
        // The first entry names std::pair because a list of bare braces gives the loop no type to
        // deduce. Medal 4 starts one short of its 25.
        for (const auto& [medal, progress] : {std::pair{4, 24}, {5, 0}, {7, 3}, {9, 0}})
            GameData::medalProgression->Set("Medal" + std::to_string(medal),
                                            std::make_shared<DicEntry>(static_cast<std::int32_t>(progress)));
    }
    ~MedalsTest() override {
        Data::Shared = Dictionary();
        Data::branding = "None";
    }
    static int Progress(int aMedal) {
        return (*GameData::medalProgression)["Medal" + std::to_string(aMedal)]->i();
    }

    MedalsManager medals;
};

TEST_F(MedalsTest, ProgressStopsAtTheThresholdAndAnObtainedMedalNoLongerChanges) {
    EXPECT_EQ(medals.GetMedalProgression(MedalsManager::COLLECT100ITEMS), "24/25");
    // 24 + 5 would be 29; the stored progress stops at 25.
    medals.UpdateMedal(MedalsManager::COLLECT100ITEMS, 5);
    EXPECT_EQ(Progress(4), 25);
    EXPECT_TRUE(medals.IsMedalObtained(MedalsManager::COLLECT100ITEMS));
    EXPECT_TRUE(Logged("Unlocked Medal: 4"));
    EXPECT_TRUE(Logged("interface script not existent while awarding trophy"));
    // Without this, the first unlock's line would still be in the log and fail the check below.
    lines.clear();
    medals.UpdateMedal(MedalsManager::COLLECT100ITEMS, 1);
    EXPECT_EQ(Progress(4), 25);
    EXPECT_FALSE(Logged("Unlocked Medal")) << "the pop-up shows once";
    EXPECT_TRUE(medals.IsMedalObtained(MedalsManager::HIT25OPPONENTS)) << "a threshold of 0 needs no update";
}

TEST_F(MedalsTest, CountMedalsKeepTheirLargestCountAndTextNeedsARule) {
    // Medal 7 starts at 3 of 5, so 2 is below the stored count and 9 is above the threshold.
    medals.UpdateMedal(MedalsManager::ALLTRACKS, 2);
    EXPECT_EQ(Progress(7), 3) << "a smaller count leaves the progress";
    medals.UpdateMedal(MedalsManager::ALLTRACKS, 9);
    EXPECT_EQ(Progress(7), 5) << "a larger one is capped at the threshold";
    EXPECT_THROW(medals.UpdateMedal(MedalsManager::WIN100RACES, std::string("ten")), ConfigError);
    EXPECT_EQ(Progress(9), 0);
}

TEST_F(MedalsTest, APindaroEditionAnnouncesOnlyItsMarkedMedals) {
    Data::branding = "Pindaro";
    // Both updates reach their thresholds, 2 of 2 and 5 of 5, so the missing line for medal 7
    // comes from its missing mark.
    medals.UpdateMedal(MedalsManager::WIN100RACES, 2);
    medals.UpdateMedal(MedalsManager::ALLTRACKS, 5);
    EXPECT_TRUE(Logged("Sending Medal to Pindaro: 9"));
    EXPECT_FALSE(Logged("Sending Medal to Pindaro: 7"));
}

} // namespace
} // namespace game::testing
