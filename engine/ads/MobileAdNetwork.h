// A mobile ad network of our own, standing in for a phone's ad SDK: full-screen interstitials and
// rewarded videos at named locations, loaded ahead of time (cached), shown over the game as a test ad
// (a generated card with a countdown and a close button) and reported to listeners through
// MobileAdListener. It runs on real time, so ads play on while the game is paused.
//
// The contract, as a real SDK would fill it:
//   - Create() makes the network's manager object; it survives scene changes and ends with its parent
//     (or the run). It reports OnNetworkInitialized after initializeSeconds.
//   - CacheInterstitial / CacheRewardedVideo load one ad per location: after cacheSeconds the network
//     reports ...Cached, or ...FailedToLoad(NoFill) (chance 1 - fillRate). Caching a location already
//     loading does nothing; one already cached reports ...Cached again in the next update. With automatic
//     caching on, a location shown is loaded again at once.
//   - ShowInterstitial / ShowRewardedVideo of a location not cached report ...FailedToLoad(NotCached).
//     Otherwise the listeners are asked Should...Display (any false: nothing shows, the ad stays cached);
//     after showSeconds the ad is on screen (OnVideoWillDisplay first for videos, then ...Displayed) and
//     its cache is used up.
//   - An interstitial counts down interstitialSeconds, then shows its close button. A rewarded video
//     plays rewardedSeconds, then reports OnRewardedVideoCompleted(location, reward) and shows its close
//     button. Closing reports ...Dismissed then ...Closed; a tap on the card reports ...Clicked, then
//     ...Dismissed and ...Closed (it would open the advertiser's page). One ad shows at a time: a show
//     request while one is on screen reports ...FailedToLoad(NotCached) for the new location.
//   - Consent and automatic caching are stored as declared.
// Main thread only.
#pragma once

#include "engine/ads/MobileAdListener.h"
#include "engine/ads/MobileAdNetworkSettings.h"
#include "engine/math/Random.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class TestAdScreen;
class Transform;

class MobileAdNetwork final : public Component {
public:
    enum class AdKind { Interstitial, RewardedVideo };
    enum class Consent { Unknown, Behavioral, NonBehavioral };

    // The settings new networks take: the resource's on first use; change them before Create.
    static MobileAdNetworkSettings& defaults();
    // The network's manager object "MobileAdNetwork" under `aParent` (kept across scenes when null).
    static MobileAdNetwork* Create(Transform* aParent = nullptr);

    MobileAdNetworkSettings settings;

    void AddListener(MobileAdListener* aListener);
    void RemoveListener(MobileAdListener* aListener);

    void SetAutoCacheAds(bool anAutoCache) { autoCache_ = anAutoCache; }
    bool autoCacheAds() const { return autoCache_; }
    void SetConsent(Consent aConsent) { consent_ = aConsent; }
    Consent consent() const { return consent_; }
    bool initialized() const { return initialized_; }

    void CacheInterstitial(const std::string& aLocation) { Cache(AdKind::Interstitial, aLocation); }
    void CacheRewardedVideo(const std::string& aLocation) { Cache(AdKind::RewardedVideo, aLocation); }
    bool HasInterstitial(const std::string& aLocation) const {
        return IsCached(AdKind::Interstitial, aLocation);
    }
    bool HasRewardedVideo(const std::string& aLocation) const {
        return IsCached(AdKind::RewardedVideo, aLocation);
    }
    void ShowInterstitial(const std::string& aLocation) { Show(AdKind::Interstitial, aLocation); }
    void ShowRewardedVideo(const std::string& aLocation) { Show(AdKind::RewardedVideo, aLocation); }

    // --- the ad on screen ----------------------------------------------------------------------------------
    bool isShowing() const { return showing_.has_value(); }
    // Seconds of the countdown left; 0 once the close button shows.
    float secondsLeft() const;
    bool canClose() const { return showing_ && showing_->countdownDone; }
    // What the close button and a tap on the card do (the close waits for the countdown).
    void Close();
    void Click();

    // Hands an event to every listener, as the network itself would: for tests and for back-ends.
    void Deliver(const std::function<void(MobileAdListener&)>& anEvent);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Slot {
        bool cached = false;
        bool loading = false;
        bool announce = false; // report the loaded ad again
        float loadLeft = 0.0f;
    };
    struct Showing {
        AdKind kind = AdKind::Interstitial;
        std::string location;
        float openLeft = 0.0f; // until the ad is on screen
        bool displayed = false;
        float countdownLeft = 0.0f;
        bool countdownDone = false;
    };

    void Cache(AdKind aKind, const std::string& aLocation);
    bool IsCached(AdKind aKind, const std::string& aLocation) const;
    void Show(AdKind aKind, const std::string& aLocation);
    void UpdateLoads(float aSeconds);
    void UpdateShowing(float aSeconds);
    void Display();
    void FinishCountdown();
    void Leave(bool aClicked);
    void ReportFailedToLoad(AdKind aKind, const std::string& aLocation, AdError anError);

    std::vector<MobileAdListener*> listeners_;
    std::map<std::pair<AdKind, std::string>, Slot> slots_;
    std::optional<Showing> showing_;
    RandomGenerator random_;
    TestAdScreen* screen_ = nullptr;
    float initializeLeft_ = 0.0f;
    bool initialized_ = false;
    bool autoCache_ = false;
    Consent consent_ = Consent::Unknown;
};

} // namespace engine
