// The mobile edition's adapter between the advertisement controller and the mobile ad network: it shows
// interstitials for pre-rolls and mid-rolls and rewarded videos for the results' star doubling, keeps one
// ad of each kind cached, mutes the game while an ad plays, and reports the end of every ad back to the
// controller and a completed rewarded video to the interface (InterfaceScript.GiveReward), once per
// video. Created at start-up in the mobile edition only; lives to the end of the run.
#pragma once

#include "engine/ads/MobileAdListener.h"
#include "game/ads/Advertisements.h"
#include "game/core/Manager.h"

#include <string>

namespace engine {
class MobileAdNetwork;
}

namespace game {

class XMobileAds : public Manager<XMobileAds>, public engine::MobileAdListener {
public:
    static constexpr const char* ClassName = "XMobileAds";
    // Seconds between mid-rolls in this edition.
    static constexpr float kMidRollTimeLimit = 180.0f;
    // Real seconds between a roll's request and the ad's show call.
    static constexpr float kShowDelay = 0.1f;

    // The coloured log tag "[<color=#009CFF>XMobileAds</color>] ".
    static std::string LogPrefix();

    bool MuteWas = false;
    bool muteWas() const { return MuteWas; }
    std::string currentLocation = "Default";         // where interstitials show
    std::string rewardedLocation = "Level Complete"; // where rewarded videos show
    bool sourceMuteAll = false;                      // Data.muteAllSound when the current ad started

    // Once: the outside SDKs' container and the controller, then "_XMobileAds" under the container.
    static void Initialize();
    // The network the adapter set up (null before its creation).
    engine::MobileAdNetwork* network() const { return pNetwork.get(); }

    void AdStarted();
    void AdFinished();
    void ShowPreRoll();
    void ShowMidRoll();
    void ShowRewardedVideo();
    void HappyTime(float) {}
    void TrackEvent(Advertisements::TrackingTypes) {}
    void Reset() {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- the network's events ------------------------------------------------------------------------------
    void OnNetworkInitialized(bool aSuccess) override;
    void OnInterstitialCached(const std::string& aLocation) override;
    void OnInterstitialFailedToLoad(const std::string& aLocation, engine::AdError anError) override;
    bool ShouldDisplayInterstitial(const std::string& aLocation) override;
    void OnInterstitialDisplayed(const std::string& aLocation) override;
    void OnInterstitialClicked(const std::string& aLocation) override;
    void OnInterstitialDismissed(const std::string& aLocation) override;
    void OnInterstitialClosed(const std::string& aLocation) override;
    void OnRewardedVideoCached(const std::string& aLocation) override;
    void OnRewardedVideoFailedToLoad(const std::string& aLocation, engine::AdError anError) override;
    bool ShouldDisplayRewardedVideo(const std::string& aLocation) override;
    void OnVideoWillDisplay(const std::string& aLocation) override;
    void OnRewardedVideoDisplayed(const std::string& aLocation) override;
    void OnRewardedVideoCompleted(const std::string& aLocation, int aReward) override;
    void OnRewardedVideoClicked(const std::string& aLocation) override;
    void OnRewardedVideoDismissed(const std::string& aLocation) override;
    void OnRewardedVideoClosed(const std::string& aLocation) override;
    void OnClickFailedToRecord(const std::string& aLocation, engine::AdError anError) override;
    void OnClickPausedForConfirmation() override;

private:
    engine::Sequence InterstitialSequence();
    engine::Sequence RewardedSequence();
    void Subscribe();
    void Unsubscribe();
    void LogEvent(const std::string& anEvent, const std::string& aLocation) const;

    engine::Ref<engine::MobileAdNetwork> pNetwork;
    bool pListening = false;
    // A rewarded video was asked for and has not paid out yet: a second completion report pays nothing.
    bool pRewardOwed = false;
    bool pVideoOnItsWay = false; // asked for, not yet handed to the network
    int pPreRollId = 0, pMidRollId = 0, pRewardedId = 0, pHappyTimeId = 0, pTrackId = 0;
};

} // namespace game
