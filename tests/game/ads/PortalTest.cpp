// The portal edition against a stand-in portal page: commercial breaks with the game muted, the sound
// after a break as the player left it, a break for every race start, and the portal's events of a race.
#include "AdsTestSupport.h"
#include "engine/platform/WebPage.h"

#include <string>
#include <vector>

namespace game::testing {
namespace {

using Clients = GameData::Clients;
using Rolls = Advertisements::RollTypes;

class PortalTest : public AdsTest {
protected:
    PortalTest() {
        // Set before any test calls StartEdition, so the edition's first calls, init among them,
        // are noted too.
        engine::WebPage::SetPage([this](const std::string& anObject, const std::string& aName,
                                        const std::vector<std::string>& someArguments) {
            if (anObject == XLumo::SdkObject) sdkCalls.push_back(aName);
            if (aName == "setCommercialBreakCallback") completion = someArguments;
            return std::string();
        });
    }
    // The page function holds this fixture's address, so it is taken away before the vectors it
    // writes to are destroyed.
    ~PortalTest() override { engine::WebPage::SetPage(nullptr); }

    // The portal ends the break as the page would: a message to the object it was given.
    void EndBreak() {
        // Needs a break callback to have been registered: an object name, then a method name. A
        // failed ASSERT leaves only this helper, and the test goes on.
        ASSERT_EQ(completion.size(), 2u);
        engine::WebPage::Deliver(completion[0], completion[1], "");
    }
    // Counts from the start of the test, so a second break shows as 2.
    int Count(const std::string& aCall) const {
        return static_cast<int>(std::count(sdkCalls.begin(), sdkCalls.end(), aCall));
    }

    std::vector<std::string> sdkCalls;
    std::vector<std::string> completion;
};

TEST_F(PortalTest, ARaceStartWaitsForItsCommercialBreakMutedAndARetryAsksForAnother) {
    StartEdition(Clients::Lumo, false);
    EXPECT_EQ(Count("init"), 1);
    EnterRaceScene();
    EXPECT_EQ(Count("commercialBreak"), 1);
    EXPECT_EQ(Advertisements::lastRollType(), Rolls::MidRoll);
    EXPECT_TRUE(Data::muteAllSound);
    // Long enough for a wrongly started load to show; the level may load only once the break has
    // ended.
    Seconds(2.0f);
    EXPECT_FALSE(Scripts::levelScript->levelLoaded) << "the track loaded during the break";
    EXPECT_EQ(Count("gameLoadingStarted"), 0);
    EndBreak();
    EXPECT_EQ(Advertisements::lastRollType(), Rolls::None);
    EXPECT_FALSE(Data::muteAllSound);
    ASSERT_TRUE(WaitForRace());
    EXPECT_EQ(Count("gameLoadingStarted"), 1);
    EXPECT_EQ(Count("gameLoadingFinished"), 1);

    Scripts::levelScript->RetryGame();
    Frames(2);
    EXPECT_EQ(Count("commercialBreak"), 2);
}

TEST_F(PortalTest, APlayerWhoMutedBeforeTheBreakStaysMutedAfterIt) {
    StartEdition(Clients::Lumo, false);
    // The muted pass fails if the end of a break simply unmutes, the other if the mute is left on.
    for (bool muted : {true, false}) {
        Data::muteAllSound = muted;
        Advertisements::ShowMidRoll();
        EXPECT_TRUE(Data::muteAllSound);
        EndBreak();
        EXPECT_EQ(Data::muteAllSound, muted);
    }
}

TEST_F(PortalTest, ABreakThePortalNeverEndsLetsTheGameGoOnAfterItsTimeout) {
    StartEdition(Clients::Lumo, false);
    Advertisements::ShowMidRoll();
    // One second short of the timeout, then two more: the checks fall one second on either side of
    // it, with EndBreak never called.
    Seconds(XLumo::kBreakTimeout - 1.0f);
    EXPECT_EQ(Advertisements::lastRollType(), Rolls::MidRoll);
    Seconds(2.0f);
    EXPECT_EQ(Advertisements::lastRollType(), Rolls::None);
    EXPECT_FALSE(Data::muteAllSound);
}

TEST_F(PortalTest, TrackingEventsAndHappyTimeReachThePortal) {
    StartEdition(Clients::Lumo, false);
    using Tracking = Advertisements::TrackingTypes;
    for (Tracking type :
         {Tracking::GameLoadingStart, Tracking::GameLoadingProgress, Tracking::GameLoadingFinished,
          Tracking::GameplayStart, Tracking::GameplayStop, Tracking::None})
        Advertisements::TrackEvent(type);
    Advertisements::HappyTime(1.0f);
    const std::vector<std::string> expected = {"gameLoadingStarted",  "gameLoadingProgress",
                                               "gameLoadingFinished", "gameplayStarted",
                                               "gameplayStopped",     "happyTime"};
    // Guards the step back from the end below, which would leave the vector if fewer calls had
    // been noted.
    ASSERT_GE(sdkCalls.size(), expected.size());
    // Only the last six calls are compared, since starting the edition made calls of its own. Six
    // types are tracked but five names come out: None sends nothing, or it would show between
    // gameplayStopped and happyTime.
    EXPECT_EQ(std::vector<std::string>(sdkCalls.end() - static_cast<std::ptrdiff_t>(expected.size()),
                                       sdkCalls.end()),
              expected);
    EXPECT_TRUE(Logged("TrackEvent(). anEventName was GameplayStop"));
}

} // namespace
} // namespace game::testing
