// The mobile ad network adapter: set-up, muting around ads, the rolls and the network's events.
#include "game/ads/XMobileAds.h"

#include "engine/ads/MobileAdNetwork.h"
#include "game/ads/ThirdPartyAssets.h"
#include "game/audio/GlobalAudio.h"
#include "game/core/ColorExtensions.h"
#include "game/core/CoroutineUtil.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/Scripts.h"

namespace game {

namespace {
using Rolls = Advertisements::RollTypes;

// Sets the mute flag on the sources that already exist. With no audio manager it does nothing, so
// an ad may start or end before the audio manager is there or after it has gone.
void MuteAllAudio(bool aMuted) {
    if (GlobalAudio* audio = Scripts::audioManager.get()) audio->MuteAllAudio(aMuted);
}
} // namespace

// Built on the first call and kept, since the colour and class name are constants; later log lines
// reuse the same string.
std::string XMobileAds::LogPrefix() {
    static const std::string prefix =
        "[<color=" + ColorExtensions::ToHex(ColorExtensions::RGB(engine::Color::white(), 0, 156, 255)) + ">" +
        ClassName + "</color>] ";
    return prefix;
}

// The order matters: Awake reads the container from ThirdPartyAssets to place the network under
// it, and subscribes to the controller's events, so both are set up before the manager itself. A
// repeated call leaves at the guard; OnDestroy lowers the flag, which lets a later call build the
// adapter again.
void XMobileAds::Initialize() {
    if (initialized) return;
    ThirdPartyAssets::Initialize();
    Advertisements::Initialize();
    Manager<XMobileAds>::Initialize();
    ThirdPartyAssets::Adopt(managerObject.get());
}

void XMobileAds::Awake() {
    instance = this;
    // Without a container the network is created with a null parent.
    engine::Transform* container =
        ThirdPartyAssets::managerObject ? ThirdPartyAssets::managerObject->transform() : nullptr;
    engine::MobileAdNetwork* network = engine::MobileAdNetwork::Create(container);
    // Must be set before OnEnable below, which returns without registering while pNetwork is null.
    pNetwork = network;
    network->SetAutoCacheAds(true);
    // Consent to behavioural use is declared without asking the player.
    network->SetConsent(engine::MobileAdNetwork::Consent::Behavioral);
    // Registers the listener before the first cache requests, so their results reach this object.
    // If OnEnable runs again later, pListening keeps the listener from being added twice.
    OnEnable();
    network->CacheInterstitial(currentLocation);
    network->CacheRewardedVideo(rewardedLocation);
    Advertisements::setMidRollTimeLimit(kMidRollTimeLimit);
    // The first mid-roll of the run passes the time rule at once.
    Advertisements::setMidRollTimeStarted(-kMidRollTimeLimit);
    Subscribe();
    Manager<XMobileAds>::Awake();
}

// The handlers capture this, so the ids are kept for Unsubscribe to take them out before the
// adapter goes. A roll raised by the controller enters the class through the first three.
void XMobileAds::Subscribe() {
    pPreRollId = Advertisements::OnShowPreRoll.Add([this] { ShowPreRoll(); });
    pMidRollId = Advertisements::OnShowMidRoll.Add([this] { ShowMidRoll(); });
    pRewardedId = Advertisements::OnShowRewardedVideo.Add([this] { ShowRewardedVideo(); });
    pHappyTimeId = Advertisements::OnHappyTime.Add([this](float anIntensity) { HappyTime(anIntensity); });
    pTrackId =
        Advertisements::OnTrackEvent.Set([this](Advertisements::TrackingTypes aType) { TrackEvent(aType); });
}

void XMobileAds::Unsubscribe() {
    Advertisements::OnShowPreRoll.Remove(pPreRollId);
    Advertisements::OnShowMidRoll.Remove(pMidRollId);
    Advertisements::OnShowRewardedVideo.Remove(pRewardedId);
    Advertisements::OnHappyTime.Remove(pHappyTimeId);
    Advertisements::OnTrackEvent.Remove(pTrackId);
}

// Adds this object as a listener once, however often it is called; pListening records that it has
// been added.
void XMobileAds::OnEnable() {
    if (pListening || !pNetwork) return;
    pNetwork->AddListener(this);
    pListening = true;
}

void XMobileAds::OnDisable() {
    if (!pListening) return;
    // The network may have gone first; then there is nothing to leave, but pListening is still
    // lowered.
    if (pNetwork) pNetwork->RemoveListener(this);
    pListening = false;
}

// The network and the controller both hold ways to call this object, so both are cut here, before
// it disappears. OnDisable may have run already and then does nothing.
void XMobileAds::OnDestroy() {
    OnDisable();
    Unsubscribe();
    // Clears the shared pointer when it still names this object, so a newer instance keeps its
    // place.
    if (instance.get() == this) instance = nullptr;
    initialized = false;
}

// =========================================================================================================
// Sound while an ad plays
// =========================================================================================================

void XMobileAds::AdStarted() {
    sourceMuteAll = Data::muteAllSound;
    if (!sourceMuteAll) {
        // The flag and the call cover different sources: sources created while the ad plays read
        // the flag and start muted, and the call silences the ones already playing.
        Data::muteAllSound = true;
        MuteAllAudio(true);
    }
}

void XMobileAds::AdFinished() {
    Debug::LogError("ADFINISHED");
    // Under the once-only rule the flag goes up when an ad finishes, not when one is asked for.
    // ShowPreRoll tests it on the next request.
    if (Advertisements::showPreRollOnce() && !Advertisements::preRollShowed())
        Advertisements::setPreRollShowed(true);
    if (engine::MobileAdNetwork* network = pNetwork.get()) {
        // The roll type picks which kind to fetch again, so it has to be read before it is reset
        // below. The matching "has" flag goes down with the request, and the network's cached
        // event raises it again.
        if (Advertisements::lastRollType() == Rolls::RewardedVideo) {
            network->CacheRewardedVideo(rewardedLocation);
            Advertisements::hasRewardedInterstitial = false;
        } else {
            network->CacheInterstitial(currentLocation);
            Advertisements::hasInterstitial = false;
        }
    }
    // None marks that no ad is awaited. The failed-to-load handlers test this, so a later refusal
    // does not end an ad that is already over.
    Advertisements::setLastRollType(Rolls::None);
    // A player who had muted the game before the ad keeps it muted: with sourceMuteAll true
    // nothing is touched here, just as AdStarted touched nothing.
    if (!sourceMuteAll) {
        Data::muteAllSound = false;
        MuteAllAudio(false);
    }
}

// =========================================================================================================
// Rolls
// =========================================================================================================

void XMobileAds::ShowPreRoll() {
    if (Advertisements::showPreRollOnce() && Advertisements::preRollShowed()) {
        Debug::LogWarning(LogPrefix() + " ShowPreRoll(). PREROLL ALREADY SHOWN.");
        // No ad played: the sound stays as the player left it.
        sourceMuteAll = Data::muteAllSound;
        // The request still has to end, or the roll type would stay set with no ad coming.
        AdFinished();
        return;
    }
    // Mutes before the sequence starts, so the sound is already off during the 0.1 second wait.
    AdStarted();
    StartSequence(InterstitialSequence());
}

void XMobileAds::ShowMidRoll() {
    // Taken before the time rule is evaluated; this value alone decides between showing and
    // fetching.
    const bool cached = pNetwork && pNetwork->HasInterstitial(currentLocation);
    // The time rule is only reported here: the network decides by what it has cached.
    Advertisements::EvaluateMidRoll();
    if (cached) {
        AdStarted();
        StartSequence(InterstitialSequence());
        return;
    }
    if (pNetwork) pNetwork->CacheInterstitial(currentLocation);
    // The same setting as in Awake: the start is put one full limit back, for example -180 with a
    // limit of 180. A request that showed nothing therefore does not make the next one wait.
    Advertisements::setMidRollTimeStarted(-Advertisements::midRollTimeLimit());
    Debug::LogWarning(LogPrefix() +
                      "ShowMidRoll(). No midroll allowed. No cached interstitial - caching now...");
    // AdStarted did not run on this path, so the saved value could belong to an earlier ad. Taking
    // the present one makes AdFinished leave the mute flag as it is.
    sourceMuteAll = Data::muteAllSound;
    AdFinished();
}

// The network is tested after the wait, because it may go away while the sequence is suspended.
engine::Sequence XMobileAds::InterstitialSequence() {
    co_await CoroutineUtil::WaitForRealSeconds(kShowDelay);
    if (pNetwork) pNetwork->ShowInterstitial(currentLocation);
}

void XMobileAds::ShowRewardedVideo() {
    Debug::LogWarning(LogPrefix() + " ShowRewardedVideo().");
    // A second tap on the offer before the video covers the screen: the video on its way is the one.
    if (pVideoOnItsWay || (pNetwork && pNetwork->isShowing())) return;
    pVideoOnItsWay = true;
    pRewardOwed = true;
    AdStarted();
    StartSequence(RewardedSequence());
}

engine::Sequence XMobileAds::RewardedSequence() {
    co_await CoroutineUtil::WaitForRealSeconds(kShowDelay);
    // Lowered after the wait, whether or not a network is left. Otherwise later requests would be
    // turned away for good.
    pVideoOnItsWay = false;
    if (pNetwork) pNetwork->ShowRewardedVideo(rewardedLocation);
}

// =========================================================================================================
// The network's events
// =========================================================================================================

void XMobileAds::LogEvent(const std::string& anEvent, const std::string& aLocation) const {
    Debug::LogWarning(LogPrefix() + anEvent + ": " + aLocation);
}

void XMobileAds::OnNetworkInitialized(bool aSuccess) {
    Debug::LogWarning(LogPrefix() + "OnNetworkInitialized: " + (aSuccess ? "True" : "False"));
}

void XMobileAds::OnInterstitialCached(const std::string& aLocation) {
    LogEvent("OnInterstitialCached", aLocation);
    // Tells the controller that an interstitial is ready; AdFinished takes the flag down again.
    Advertisements::hasInterstitial = true;
}

// Other errors, and refusals while no roll or a rewarded one is pending, are just logged. A failed
// background fetch therefore does not cut short a rewarded video.
void XMobileAds::OnInterstitialFailedToLoad(const std::string& aLocation, engine::AdError anError) {
    LogEvent(std::string("OnInterstitialFailedToLoad (") + engine::AdErrorName(anError) + ")", aLocation);
    // An ad asked for and refused leaves the game waiting unless it ends here.
    if (anError == engine::AdError::NotCached && Advertisements::lastRollType() != Rolls::None &&
        Advertisements::lastRollType() != Rolls::RewardedVideo)
        AdFinished();
}

// Answering true lets the network go ahead; the adapter vetoes nothing at this stage.
bool XMobileAds::ShouldDisplayInterstitial(const std::string& aLocation) {
    LogEvent("ShouldDisplayInterstitial", aLocation);
    return true;
}

// Nothing to mute here: AdStarted did it before the show call.
void XMobileAds::OnInterstitialDisplayed(const std::string& aLocation) {
    LogEvent("OnInterstitialDisplayed", aLocation);
}

// A tap counts as the end of the ad: the sound returns and the roll type is cleared here, without
// waiting for a close event.
void XMobileAds::OnInterstitialClicked(const std::string& aLocation) {
    LogEvent("OnInterstitialClicked", aLocation);
    AdFinished();
}

void XMobileAds::OnInterstitialDismissed(const std::string& aLocation) {
    LogEvent("OnInterstitialDismissed", aLocation);
    AdFinished();
}

void XMobileAds::OnInterstitialClosed(const std::string& aLocation) {
    LogEvent("OnInterstitialClosed", aLocation);
    AdFinished();
}

void XMobileAds::OnRewardedVideoCached(const std::string& aLocation) {
    LogEvent("OnRewardedVideoCached", aLocation);
    Advertisements::hasRewardedInterstitial = true;
}

void XMobileAds::OnRewardedVideoFailedToLoad(const std::string& aLocation, engine::AdError anError) {
    LogEvent(std::string("OnRewardedVideoFailedToLoad (") + engine::AdErrorName(anError) + ")", aLocation);
    if (anError == engine::AdError::NotCached && Advertisements::lastRollType() == Rolls::RewardedVideo) {
        // No video will play for this request, so the claim to a reward is dropped before the ad
        // is ended.
        pRewardOwed = false;
        AdFinished();
    }
}

bool XMobileAds::ShouldDisplayRewardedVideo(const std::string& aLocation) {
    LogEvent("ShouldDisplayRewardedVideo", aLocation);
    return true;
}

void XMobileAds::OnVideoWillDisplay(const std::string&) {}

void XMobileAds::OnRewardedVideoDisplayed(const std::string& aLocation) {
    LogEvent("OnRewardedVideoDisplayed", aLocation);
}

// The amount the network reports goes to the log and nowhere else. The ad is ended first, so the
// sound and the roll type are back in order before the reward is given.
void XMobileAds::OnRewardedVideoCompleted(const std::string& aLocation, int aReward) {
    LogEvent("OnRewardedVideoCompleted (reward " + std::to_string(aReward) + ")", aLocation);
    AdFinished();
    if (!pRewardOwed) {
        Debug::LogWarning(LogPrefix() + "This rewarded video has already paid out; no second reward.");
        return;
    }
    // Cleared before the reward is given, so a completion arriving from inside GiveReward would
    // find nothing owed.
    pRewardOwed = false;
    Scripts::GiveReward();
}

void XMobileAds::OnRewardedVideoClicked(const std::string& aLocation) {
    LogEvent("OnRewardedVideoClicked", aLocation);
    AdFinished();
}

// Dismissing, like clicking and closing, leaves pRewardOwed alone, so a completion reported after
// one of them still pays.
void XMobileAds::OnRewardedVideoDismissed(const std::string& aLocation) {
    LogEvent("OnRewardedVideoDismissed", aLocation);
    AdFinished();
}

void XMobileAds::OnRewardedVideoClosed(const std::string& aLocation) {
    LogEvent("OnRewardedVideoClosed", aLocation);
    AdFinished();
}

// Affects neither the sound nor the roll; the ad's end comes through the other events.
void XMobileAds::OnClickFailedToRecord(const std::string& aLocation, engine::AdError anError) {
    Debug::LogError(LogPrefix() + "OnClickFailedToRecord: " + engine::AdErrorName(anError) + " at " +
                    aLocation);
}

void XMobileAds::OnClickPausedForConfirmation() {}

} // namespace game
