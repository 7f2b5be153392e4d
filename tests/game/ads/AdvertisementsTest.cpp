// The advertising layer in the running game: which edition gets which adapter, the mid-roll rule at its
// edges, the ad before a race holding the loading until it is closed, the pre-roll once, the sound around
// an ad (also one that never plays), one reward per completed video, and the tracking events of a race.
#include "AdsTestSupport.h"
#include "engine/scene/Transform.h"
#include "game/items/PickupsManager.h"
#include "game/persistence/UserData.h"
#include "game/ui/Widgets.h"

#include <tuple>
#include <vector>

namespace game::testing {
namespace {

using Clients = GameData::Clients;
using Rolls = Advertisements::RollTypes;
using Tracking = Advertisements::TrackingTypes;

// --- editions ---------------------------------------------------------------------------------------------

// Counts the addresses handed to the desktop's browser.
class CountingOpener : public engine::UrlOpener {
public:
    explicit CountingOpener(int& aCount) : count(aCount) {}
    bool Open(const std::string&) override {
        ++count;
        return true;
    }
    int& count;
};

class EditionTest : public AdsTest, public ::testing::WithParamInterface<std::tuple<Clients, bool>> {};

TEST_P(EditionTest, TheMobileAndPortalEditionsHaveTheirAdapterAndEveryEditionHasTheControllerAndBridge) {
    const auto [client, mobile] = GetParam();
    StartEdition(client, mobile);
    ASSERT_NE(Advertisements::instance.get(), nullptr);
    ASSERT_NE(HTMLHelper::instance.get(), nullptr);
    EXPECT_EQ(HTMLHelper::browser(), "Offline");
    EXPECT_EQ(HTMLHelper::domain(), "localHost");
    EXPECT_EQ(HTMLHelper::playlistURL(), "localHost");
    EXPECT_FALSE(HTMLHelper::callsAllowed);
    EXPECT_FALSE(HTMLHelper::isAdBlockerActive());
    // Outside a web page the bridge's links open nothing.
    int opened = 0;
    auto previous = engine::Application::SetUrlOpener(std::make_unique<CountingOpener>(opened));
    HTMLHelper::OpenWindow("https://example.org", true);
    HTMLHelper::ShowPlaylist();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(HTMLHelper::GetBrowser(), "");
    EXPECT_FALSE(HTMLHelper::CheckPageVisibility());
    engine::Application::SetUrlOpener(std::move(previous));
    // The managers hang under the outside SDKs' container, which outlives the scenes.
    engine::GameObject* container = engine::GameObject::Find("_ThirdPartyAssets");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(Advertisements::instance->transform()->parent(), container->transform());
    EXPECT_EQ(HTMLHelper::instance->transform()->parent(), container->transform());

    const bool network = mobile; // a mobile build always serves the maker's own ad network
    const bool portal = !mobile && client == Clients::Lumo;
    EXPECT_EQ(XMobileAds::instance.get() != nullptr, network);
    EXPECT_EQ(XLumo::instance.get() != nullptr, portal);
    EXPECT_LE(Advertisements::OnShowMidRoll.count(), 1u);
    EXPECT_LE(Advertisements::OnTrackEvent.count(), 1u);
    EXPECT_EQ(Advertisements::OnShowMidRoll.count(), network || portal ? 1u : 0u);
    EXPECT_EQ(Advertisements::midRollTimeLimit(), network ? 180.0f : 240.0f);
    if (!network) {
        // No ad network, and no portal page outside a browser: a mid-roll ends at once, and a race never
        // waits for one.
        Advertisements::ShowMidRoll();
        EXPECT_EQ(Advertisements::lastRollType(), Rolls::None);
        EnterRaceScene();
        EXPECT_TRUE(WaitForRace(5));
        EXPECT_EQ(engine::GameObject::Find("TestAd"), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(ClientsAndMobile, EditionTest,
                         ::testing::Combine(::testing::Values(Clients::None, Clients::VeltoGames,
                                                              Clients::Lumo),
                                            ::testing::Bool()));

// --- the mid-roll rule
// --------------------------------------------------------------------------------------

TEST_F(AdsTest, MidRollTimeRuleAtItsEdges) {
    StartEdition(Clients::VeltoGames, true);
    // The first mid-roll of the run passes at once.
    EXPECT_TRUE(Advertisements::EvaluateMidRoll());
    const float now = engine::Time::time();
    Advertisements::setMidRollTimeStarted(now - 180.0f);
    EXPECT_TRUE(Advertisements::EvaluateMidRoll());
    Advertisements::setMidRollTimeStarted(now - 179.5f);
    EXPECT_FALSE(Advertisements::EvaluateMidRoll());
    // An ad blocker keeps every mid-roll back.
    Advertisements::setMidRollTimeStarted(now - 1000.0f);
    HTMLHelper::instance->IsAdBlockerActive = true;
    EXPECT_FALSE(Advertisements::EvaluateMidRoll());
    HTMLHelper::instance->IsAdBlockerActive = false;
    // Right after a request the time since it is 0.
    Advertisements::ShowMidRoll();
    EXPECT_FALSE(Advertisements::EvaluateMidRoll());
    EXPECT_TRUE(Logged("EvaluateMidRoll(). midRollTimeStarted = "));
}

TEST_F(AdsTest, AMidRollHoldsTheRaceUntilItsCloseButtonIsPressedAndARetryRollsAgain) {
    StartEdition(Clients::VeltoGames, true);
    ASSERT_TRUE(Advertisements::hasInterstitial);
    std::vector<Tracking> events;
    Advertisements::OnTrackEvent.Add([&](Tracking aType) { events.push_back(aType); });
    EnterRaceScene();
    EXPECT_EQ(Advertisements::lastRollType(), Rolls::MidRoll);
    Seconds(0.5f);
    ASSERT_TRUE(Network()->isShowing());
    EXPECT_TRUE(Data::muteAllSound);
    engine::Transform* closePlace = Network()->transform()->Find("TestAd/CloseButton");
    ASSERT_NE(closePlace, nullptr);
    engine::GameObject* close = closePlace->gameObject();
    EXPECT_FALSE(close->activeInHierarchy()); // not before the countdown is over
    Seconds(2.0f);
    EXPECT_FALSE(Scripts::levelScript->levelLoaded);
    EXPECT_TRUE(events.empty()) << "the track started loading under the ad";
    ASSERT_TRUE(close->activeInHierarchy());
    Click(close);
    EXPECT_FALSE(Network()->isShowing());
    EXPECT_EQ(Advertisements::lastRollType(), Rolls::None);
    EXPECT_FALSE(Data::muteAllSound);
    ASSERT_TRUE(WaitForRace());
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], Tracking::GameLoadingStart);
    EXPECT_EQ(events[1], Tracking::GameLoadingFinished);

    // The network has loaded the next one meanwhile: the retry's race scene rolls again.
    Scripts::levelScript->RetryGame();
    Frames(2);
    EXPECT_EQ(Advertisements::lastRollType(), Rolls::MidRoll);
}

TEST_F(AdsTest, AMidRollWithNothingCachedEndsAtOnceLeavingTheSoundAsItWas) {
    engine::MobileAdNetwork::defaults().fillRate = 0.0f;
    StartEdition(Clients::VeltoGames, true);
    for (bool muted : {false, true}) {
        Data::muteAllSound = muted;
        Advertisements::ShowMidRoll();
        EXPECT_EQ(Advertisements::lastRollType(), Rolls::None);
        EXPECT_EQ(Data::muteAllSound, muted);
        // The next mid-roll is not held back by the time rule.
        EXPECT_EQ(Advertisements::midRollTimeStarted(), -180.0f);
        Frames(10);
        EXPECT_FALSE(Network()->isShowing());
        EXPECT_EQ(Data::muteAllSound, muted);
    }
    EXPECT_TRUE(Logged("No cached interstitial - caching now..."));
    EXPECT_TRUE(Logged("OnInterstitialFailedToLoad (no ad to give): Default"));
}

TEST_F(AdsTest, APlayerWhoMutedBeforeAnAdStaysMutedAfterIt) {
    StartEdition(Clients::VeltoGames, true);
    Data::muteAllSound = true;
    Advertisements::ShowMidRoll();
    Seconds(0.5f);
    ASSERT_TRUE(Network()->isShowing());
    Seconds(1.0f);
    Network()->Close();
    EXPECT_TRUE(Data::muteAllSound);
    EXPECT_EQ(Advertisements::lastRollType(), Rolls::None);
}

TEST_F(AdsTest, APreRollShowsOnceARun) {
    StartEdition(Clients::VeltoGames, true);
    Advertisements::ShowPreRoll();
    Seconds(0.5f);
    ASSERT_TRUE(Network()->isShowing());
    Seconds(1.0f);
    Network()->Close();
    EXPECT_TRUE(Advertisements::preRollShowed());
    Frames(5); // the next interstitial loads
    Advertisements::ShowPreRoll();
    EXPECT_EQ(Advertisements::lastRollType(), Rolls::None);
    Seconds(0.5f);
    EXPECT_FALSE(Network()->isShowing());
    EXPECT_TRUE(Logged("PREROLL ALREADY SHOWN."));
}

// --- the rewarded video
// ---------------------------------------------------------------------------------------

TEST_F(AdsTest, ACompletedVideoDoublesTheStarsOnceEvenWhenTheNetworkReportsItTwice) {
    StartEdition(Clients::VeltoGames, true);
    ASSERT_TRUE(Advertisements::hasRewardedInterstitial);
    PickupsManager::starsCollected = 3;
    GameData::stars = 10;
    Advertisements::ShowRewardedVideo();
    Advertisements::ShowRewardedVideo(); // a double tap on the offer
    EXPECT_EQ(Advertisements::lastRollType(), Rolls::RewardedVideo);
    Seconds(0.5f);
    ASSERT_TRUE(Network()->isShowing());
    EXPECT_TRUE(Data::muteAllSound);
    EXPECT_EQ(PickupsManager::starsCollected, 3); // not before the end of the video
    Seconds(2.0f);
    EXPECT_EQ(PickupsManager::starsCollected, 6);
    EXPECT_EQ(GameData::stars, 13);
    Network()->Deliver([](engine::MobileAdListener& l) { l.OnRewardedVideoCompleted("Level Complete", 1); });
    Network()->Close();
    EXPECT_EQ(PickupsManager::starsCollected, 6);
    EXPECT_EQ(GameData::stars, 13);
    EXPECT_FALSE(Data::muteAllSound);
    int rewards = 0;
    for (const std::string& line : lines)
        rewards += line == "GIVE REWARD";
    EXPECT_EQ(rewards, 1);
    // The reward is saved at once.
    GameData::stars = 0;
    UserData::Load();
    GameData::CopyFromGlobalsToGameData();
    EXPECT_EQ(GameData::stars, 13);
    // The next video is loaded for the next race.
    Frames(2);
    EXPECT_TRUE(Advertisements::hasRewardedInterstitial);
    PickupsManager::starsCollected = 0;
    GameData::stars = 0;
}

// --- tracking and happy time over a race
// -------------------------------------------------------------------------

TEST_F(AdsTest, ARaceReportsLoadingGameplayPausesAndItsEndInOrderAndTheJoyOfItsUnlocks) {
    StartEdition(Clients::None, false);
    std::vector<Tracking> events;
    std::vector<float> joy;
    Advertisements::OnTrackEvent.Set([&](Tracking aType) { events.push_back(aType); });
    // A second subscriber replaces the first.
    Advertisements::OnTrackEvent.Set([&](Tracking aType) { events.push_back(aType); });
    Advertisements::OnHappyTime.Add([&](float anIntensity) { joy.push_back(anIntensity); });
    GameData::unlockedTracks = {"CityTrack1"};
    // Every character already unlocked: the debug win's ten stars unlock none.
    GameData::unlockedCharacters = {"Rhino",     "Flamingo", "Cat", "Croc",  "Dog",
                                    "GuineaPig", "Baboon",   "Pig", "Parrot"};
    GameData::stars = 0;
    EnterRaceScene();
    ASSERT_TRUE(WaitForRacing());
    Input().SimulateKey(engine::KeyCode::P, true);
    Frames(1);
    Input().SimulateKey(engine::KeyCode::P, false);
    Frames(3);
    ASSERT_TRUE(Data::pause);
    Input().SimulateKey(engine::KeyCode::P, true);
    Frames(1);
    Input().SimulateKey(engine::KeyCode::P, false);
    Frames(1);
    ASSERT_FALSE(Data::pause);
    Scripts::levelScript->CheatWin();
    const std::vector<Tracking> expected{Tracking::GameLoadingStart, Tracking::GameLoadingFinished,
                                         Tracking::GameplayStart,    Tracking::GameplayStop,
                                         Tracking::GameplayStart,    Tracking::GameplayStop};
    EXPECT_EQ(events, expected);
    // Half a point for each unlock the win made.
    int unlocks = 0;
    for (const std::string& line : lines)
        unlocks +=
            line.starts_with("Unlocked new rallystage! ") || line.starts_with("Unlocked new character! ");
    ASSERT_GT(unlocks, 0);
    ASSERT_EQ(joy.size(), 1u);
    EXPECT_FLOAT_EQ(joy[0], 0.5f * static_cast<float>(unlocks));
}

} // namespace
} // namespace game::testing
