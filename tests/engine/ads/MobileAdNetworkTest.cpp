// The simulated mobile ad network against its contract: loading with its fill rate, the order of the
// events around an ad, the close that waits for the countdown, the reward at a video's end, a tap on the
// card, refusals, real time while the game is paused, and the settings file.
#include "engine/ads/MobileAdNetwork.h"

#include "engine/ads/TestAdScreen.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "tests/engine/scene/SceneTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

// Every event, as "Event Location" lines.
class Recorder : public MobileAdListener {
public:
    // Kept in call order, because tests compare the whole list, its last entry or its last two
    // entries.
    std::vector<std::string> events;
    // The answer both ShouldDisplay callbacks give, so a test can turn it off to play a game that
    // refuses an ad and back on to let the next one through.
    bool display = true;

    // Matches whole entries, so a reward or error name inside the parentheses has to be right too:
    // "VideoCompleted(5) Level Complete" is not found if the reward was 3.
    bool Has(const std::string& anEntry) const {
        return std::find(events.begin(), events.end(), anEntry) != events.end();
    }
    void Add(const std::string& anEvent, const std::string& aLocation) {
        events.push_back(anEvent + " " + aLocation);
    }
    // Initialization belongs to no location, so this entry is the bare word with no trailing
    // space. The flag is dropped, and either result gives the same entry.
    void OnNetworkInitialized(bool) override { events.push_back("Initialized"); }
    void OnInterstitialCached(const std::string& l) override { Add("InterstitialCached", l); }
    void OnInterstitialFailedToLoad(const std::string& l, AdError e) override {
        // The error name goes into the entry because a load that found no ad and a show with
        // nothing loaded both arrive through this callback.
        Add(std::string("InterstitialFailed(") + AdErrorName(e) + ")", l);
    }
    bool ShouldDisplayInterstitial(const std::string& l) override {
        // Recorded before answering, so a refused show leaves its question in the list as well.
        Add("ShouldDisplayInterstitial", l);
        return display;
    }
    void OnInterstitialDisplayed(const std::string& l) override { Add("InterstitialDisplayed", l); }
    void OnInterstitialClicked(const std::string& l) override { Add("InterstitialClicked", l); }
    void OnInterstitialDismissed(const std::string& l) override { Add("InterstitialDismissed", l); }
    void OnInterstitialClosed(const std::string& l) override { Add("InterstitialClosed", l); }
    void OnRewardedVideoCached(const std::string& l) override { Add("VideoCached", l); }
    void OnRewardedVideoFailedToLoad(const std::string& l, AdError e) override {
        Add(std::string("VideoFailed(") + AdErrorName(e) + ")", l);
    }
    bool ShouldDisplayRewardedVideo(const std::string& l) override {
        Add("ShouldDisplayVideo", l);
        return display;
    }
    void OnVideoWillDisplay(const std::string& l) override { Add("VideoWillDisplay", l); }
    void OnRewardedVideoDisplayed(const std::string& l) override { Add("VideoDisplayed", l); }
    void OnRewardedVideoCompleted(const std::string& l, int aReward) override {
        Add("VideoCompleted(" + std::to_string(aReward) + ")", l);
    }
    void OnRewardedVideoDismissed(const std::string& l) override { Add("VideoDismissed", l); }
    void OnRewardedVideoClosed(const std::string& l) override { Add("VideoClosed", l); }
};

class MobileAdNetworkTest : public SceneTest {
protected:
    // Replaces the process-wide defaults with short, round timings that the waits in the tests are
    // worked out from. An ad requested right after creation needs 0.1 s to initialize plus 0.5 s
    // to cache, so it is ready after 0.6 s. A shown interstitial appears after 0.2 s and may be
    // closed 1.0 s later, about 1.2 s after the call.
    MobileAdNetworkTest() {
        // Must come before the writes below, since defaults() hands out the shared object itself
        // and the old values would be lost.
        saved = MobileAdNetwork::defaults();
        MobileAdNetworkSettings& settings = MobileAdNetwork::defaults();
        settings.initializeSeconds = 0.1f;
        settings.cacheSeconds = 0.5f;
        settings.showSeconds = 0.2f;
        settings.interstitialSeconds = 1.0f;
        settings.rewardedSeconds = 2.0f;
        settings.reward = 5;
        settings.fillRate = 1.0f;
        // Off, so an ad stays up until a test closes or clicks it; the unwatched run turns it on
        // for itself.
        settings.closeAutomatically = false;
    }
    // Puts the shared defaults back even when an assertion ended the test early, so later tests
    // don't inherit these timings.
    ~MobileAdNetworkTest() override { MobileAdNetwork::defaults() = saved; }

    // The listener is added before any frame runs, which is why "Initialized" can be the first
    // entry. A test that changes defaults() does so before calling this.
    MobileAdNetwork* Make() {
        MobileAdNetwork* network = MobileAdNetwork::Create();
        network->AddListener(&recorder);
        return network;
    }
    // Turns seconds into frames of 0.02 s. Adding 0.5 before the cast rounds to the nearest frame:
    // 0.3 / 0.02 may come out just under 15 in floating point, and plain truncation would then
    // lose a frame.
    void Seconds(float aSeconds) { Frames(static_cast<int>(aSeconds / 0.02f + 0.5f)); }

    MobileAdNetworkSettings saved;
    Recorder recorder;
};

TEST_F(MobileAdNetworkTest, AnInterstitialLoadsShowsCountsDownAndReportsDismissalThenClose) {
    MobileAdNetwork* network = Make();
    network->CacheInterstitial("Default");
    Seconds(0.3f);
    // 0.3 s covers initialization and only part of the 0.5 s load.
    EXPECT_FALSE(network->HasInterstitial("Default"));
    Seconds(0.3f);
    ASSERT_TRUE(network->HasInterstitial("Default"));
    network->ShowInterstitial("Default");
    Seconds(0.3f);
    ASSERT_TRUE(network->isShowing());
    EXPECT_FALSE(network->HasInterstitial("Default")); // the show used it up
    // Kept across the close on purpose: the ad's screen is switched off rather than destroyed, so
    // the pointer still serves for the check at the end.
    GameObject* screen = network->transform()->Find("TestAd")->gameObject();
    EXPECT_TRUE(screen->activeSelf());
    network->Close(); // not before the countdown is over
    EXPECT_TRUE(network->isShowing());
    // Now 1.3 s after the show call, past the 0.2 s delay and the 1.0 s countdown.
    Seconds(1.0f);
    EXPECT_TRUE(network->canClose());
    network->Close();
    EXPECT_FALSE(network->isShowing());
    EXPECT_FALSE(screen->activeSelf());
    const std::vector<std::string> expected{"Initialized",
                                            "InterstitialCached Default",
                                            "ShouldDisplayInterstitial Default",
                                            "InterstitialDisplayed Default",
                                            "InterstitialDismissed Default",
                                            "InterstitialClosed Default"};
    // Comparing the full list also proves that the early Close left no event and that nothing was
    // reported twice.
    EXPECT_EQ(recorder.events, expected);
}

TEST_F(MobileAdNetworkTest, AVideoPaysItsRewardAtItsEndOnRealTimeAndTheCloseButtonCloses) {
    MobileAdNetwork* network = Make();
    network->SetAutoCacheAds(true);
    network->CacheRewardedVideo("Level Complete");
    Seconds(0.6f);
    network->ShowRewardedVideo("Level Complete");
    // A paused game does not stop the video.
    Time::setTimeScale(0.0f);
    // The video ends 0.2 + 2.0 = 2.2 s after the show call. At 1.0 s it is on screen but unpaid;
    // the 1.5 s below bring it to 2.5 s, past the end.
    Seconds(1.0f);
    EXPECT_TRUE(recorder.Has("VideoWillDisplay Level Complete"));
    EXPECT_TRUE(recorder.Has("VideoDisplayed Level Complete"));
    EXPECT_FALSE(recorder.Has("VideoCompleted(5) Level Complete"));
    Seconds(1.5f);
    EXPECT_TRUE(recorder.Has("VideoCompleted(5) Level Complete"));
    // The player closes it with the close button.
    GameObject* close = network->transform()->Find("TestAd/CloseButton")->gameObject();
    ASSERT_TRUE(close->activeInHierarchy());
    UIRoot* root = UIRoot::Find(close);
    // The button's rectangle has to be laid out before its center is turned into a screen
    // position, or the pointer could miss it.
    root->UpdateLayout();
    Input::system().SimulateMousePosition(
        root->RootToScreen(close->GetComponent<UIWidget>()->rootRect().center()));
    Input::system().SimulateMouseButton(0, true);
    Frames(2);
    Time::setTimeScale(1.0f);
    EXPECT_FALSE(network->isShowing());
    // Only the last two entries are compared, because automatic caching adds entries of its own
    // along the way.
    const std::vector<std::string> tail(recorder.events.end() - 2, recorder.events.end());
    EXPECT_EQ(tail,
              (std::vector<std::string>{"VideoDismissed Level Complete", "VideoClosed Level Complete"}));
    // Automatic caching loaded the next one meanwhile.
    EXPECT_TRUE(network->HasRewardedVideo("Level Complete"));
}

TEST_F(MobileAdNetworkTest, ATapOnTheCardIsAClickThatLeavesTheAd) {
    MobileAdNetwork* network = Make();
    network->CacheInterstitial("Default");
    Seconds(0.6f);
    network->ShowInterstitial("Default");
    Seconds(0.3f);
    // Drops the loading and showing entries, so the comparison holds just what the click causes.
    recorder.events.clear();
    // Only 0.3 s after the show call the countdown is still running, yet a click dismisses and
    // closes the ad at once, unlike Close.
    network->Click();
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"InterstitialClicked Default", "InterstitialDismissed Default",
                                        "InterstitialClosed Default"}));
}

TEST_F(MobileAdNetworkTest, RefusalsNoFillNothingCachedOneAdAtATimeAndAListenerSayingNo) {
    // Set before the network is made; further down the rate is changed on the network's own
    // settings instead.
    MobileAdNetwork::defaults().fillRate = 0.0f;
    MobileAdNetwork* network = Make();
    network->CacheInterstitial("Default");
    Seconds(0.6f);
    EXPECT_EQ(recorder.events.back(), "InterstitialFailed(no ad to give) Default");
    network->ShowInterstitial("Default");
    // No frame runs between the call and this check, so a show with nothing cached must fail
    // within the call itself.
    EXPECT_EQ(recorder.events.back(), "InterstitialFailed(no ad loaded) Default");
    EXPECT_FALSE(network->isShowing());

    network->settings.fillRate = 1.0f;
    network->CacheInterstitial("Default");
    network->CacheRewardedVideo("Level Complete");
    Seconds(0.6f);
    recorder.display = false;
    network->ShowInterstitial("Default");
    // Longer than the 0.2 s show delay, so an ad that was merely late would be caught. The refused
    // ad also stays cached and can be shown afterwards.
    Seconds(0.5f);
    EXPECT_FALSE(network->isShowing());
    EXPECT_TRUE(network->HasInterstitial("Default"));
    recorder.display = true;
    network->ShowInterstitial("Default");
    // Asked for with no frame in between, so the interstitial is requested but not yet on screen,
    // and that is already enough to refuse the video.
    network->ShowRewardedVideo("Level Complete");
    EXPECT_EQ(recorder.events.back(), "VideoFailed(no ad loaded) Level Complete");
}

TEST_F(MobileAdNetworkTest, AnUnwatchedRunClosesItsAdsWhenTheirCountdownEnds) {
    MobileAdNetwork::defaults().closeAutomatically = true;
    MobileAdNetwork* network = Make();
    network->CacheInterstitial("Default");
    Seconds(0.6f);
    network->ShowInterstitial("Default");
    // Past the 1.2 s at which the countdown ends; nobody calls Close here.
    Seconds(1.5f);
    EXPECT_FALSE(network->isShowing());
    EXPECT_EQ(recorder.events.back(), "InterstitialClosed Default");
}

TEST(MobileAdNetworkSettingsTest, ReadsItsKeysAndSkipsWhatItCannotRead) {
    // The second fill rate is out of range and leaves the earlier 0.25 standing, "soon" is not a
    // number and leaves the default, and the unknown key is passed over without spoiling the lines
    // around it.
    const MobileAdNetworkSettings settings = MobileAdNetworkSettings::Parse(
        "# timings\ncache seconds = 2.5\nfill rate = 0.25\nclose automatically = yes\nreward = 3\n"
        "fill rate = 7\nshow seconds = soon\nwhat = 1\n",
        "test");
    EXPECT_EQ(settings.cacheSeconds, 2.5f);
    EXPECT_EQ(settings.fillRate, 0.25f); // 7 is no chance
    EXPECT_TRUE(settings.closeAutomatically);
    EXPECT_EQ(settings.reward, 3);
    // Compared with a fresh settings object rather than a number, so changing the default doesn't
    // break this test.
    EXPECT_EQ(settings.showSeconds, MobileAdNetworkSettings{}.showSeconds);
    // The game's own file reads cleanly.
    const MobileAdNetworkSettings game = MobileAdNetworkSettings::Load();
    // Pins values from the game's settings file, so a change there has to be made here as well.
    EXPECT_EQ(game.interstitialSeconds, 5.0f);
    EXPECT_FALSE(game.closeAutomatically);
}

} // namespace
} // namespace engine::testing
