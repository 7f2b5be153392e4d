// What the mobile ad network tells the game: one call per event, naming the ad's location (the
// placement the game asked for, such as "Default" or "Level Complete"). Every call comes on the main
// thread from inside MobileAdNetwork::Update or from the call that caused it. Override what you need.
#pragma once

#include <string>

namespace engine {

enum class AdError {
    NoFill,         // the network had no ad to give
    NotCached,      // shown before an ad was loaded at that location
    NoConnection,   // the network could not be reached
    ClickNotHandled // a tap on the ad led nowhere
};

const char* AdErrorName(AdError anError);

class MobileAdListener {
public:
    virtual ~MobileAdListener() = default;

    virtual void OnNetworkInitialized(bool /*aSuccess*/) {}

    // --- interstitials (full-screen ads) -------------------------------------------------------------------
    virtual void OnInterstitialCached(const std::string& /*aLocation*/) {}
    virtual void OnInterstitialFailedToLoad(const std::string& /*aLocation*/, AdError /*anError*/) {}
    // Asked before an ad goes on screen; false keeps it cached and shows nothing.
    virtual bool ShouldDisplayInterstitial(const std::string& /*aLocation*/) { return true; }
    virtual void OnInterstitialDisplayed(const std::string& /*aLocation*/) {}
    virtual void OnInterstitialClicked(const std::string& /*aLocation*/) {}
    // Leaving an ad reports a dismissal and then a close.
    virtual void OnInterstitialDismissed(const std::string& /*aLocation*/) {}
    virtual void OnInterstitialClosed(const std::string& /*aLocation*/) {}

    // --- rewarded videos -----------------------------------------------------------------------------------
    virtual void OnRewardedVideoCached(const std::string& /*aLocation*/) {}
    virtual void OnRewardedVideoFailedToLoad(const std::string& /*aLocation*/, AdError /*anError*/) {}
    virtual bool ShouldDisplayRewardedVideo(const std::string& /*aLocation*/) { return true; }
    virtual void OnVideoWillDisplay(const std::string& /*aLocation*/) {}
    virtual void OnRewardedVideoDisplayed(const std::string& /*aLocation*/) {}
    // The video played to its end: the player has earned `aReward`.
    virtual void OnRewardedVideoCompleted(const std::string& /*aLocation*/, int /*aReward*/) {}
    virtual void OnRewardedVideoClicked(const std::string& /*aLocation*/) {}
    virtual void OnRewardedVideoDismissed(const std::string& /*aLocation*/) {}
    virtual void OnRewardedVideoClosed(const std::string& /*aLocation*/) {}

    // --- clicks
    // ----------------------------------------------------------------------------------------------
    virtual void OnClickFailedToRecord(const std::string& /*aLocation*/, AdError /*anError*/) {}
    virtual void OnClickPausedForConfirmation() {}
};

} // namespace engine
