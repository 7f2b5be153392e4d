// The advertisement controller: the game asks it for an ad roll (pre-roll, mid-roll, rewarded video),
// reports moments of joy (happy time) and gameplay tracking events, and it turns each request into an
// event for the one adapter of the edition (the mobile ad network's in the mobile edition, the portal's
// in the portal edition; none elsewhere, and then every request does nothing). Adapters report back
// through its shared state: the roll in progress, the ads ready, and the pre-roll and mid-roll
// bookkeeping. Created at start-up for every edition; lives to the end of the run.
#pragma once

#include "game/ads/AdEvent.h"
#include "game/core/Manager.h"

#include <cstdint>
#include <string>

namespace game {

class Advertisements : public Manager<Advertisements> {
public:
    static constexpr const char* ClassName = "Advertisements";

    enum class RollTypes : std::int32_t { None = 0, PreRoll = 1, MidRoll = 2, RewardedVideo = 3 };
    enum class TrackingTypes : std::int32_t {
        None = 0,
        GameLoadingStart = 1,
        GameLoadingProgress = 2,
        GameLoadingFinished = 3,
        GameplayStart = 4,
        GameplayStop = 5
    };
    static std::string TrackingTypeName(TrackingTypes aType);

    // Seconds between mid-rolls unless an adapter sets its own.
    static constexpr float kMidRollTimeLimit = 240.0f;

    // The coloured log tag "[<color=#FCBD5A>Advertisements</color>] ".
    static std::string LogPrefix();

    // --- the instance's bookkeeping (reached through the static properties below) --------------------------
    RollTypes LastRollType = RollTypes::None; // the roll showing; None when no ad is
    bool ShowPreRollOnce = true;              // at most one pre-roll a run
    bool PreRollShowed = false;               // an ad has finished since start (set by the adapters)
    float MidRollTimeStarted = 0.0f;          // game time of the last mid-roll request, seconds
    float MidRollTimeLimit = kMidRollTimeLimit;

    static RollTypes lastRollType();
    static void setLastRollType(RollTypes aType);
    static bool showPreRollOnce();
    static void setShowPreRollOnce(bool aValue);
    static bool preRollShowed();
    static void setPreRollShowed(bool aValue);
    static float midRollTimeStarted();
    static void setMidRollTimeStarted(float aValue);
    static float midRollTimeLimit();
    static void setMidRollTimeLimit(float aValue);

    // An ad of each kind is cached and ready (set by the adapters).
    static inline bool hasInterstitial = false;
    static inline bool hasRewardedInterstitial = false;

    // Raised to the adapter. The show and happy-time events gather subscribers; the tracking event keeps
    // one (subscribe with Set).
    static inline AdEvent<> OnShowPreRoll;
    static inline AdEvent<> OnShowMidRoll;
    static inline AdEvent<> OnShowRewardedVideo;
    static inline AdEvent<float> OnHappyTime;
    static inline AdEvent<TrackingTypes> OnTrackEvent;

    // Once: the outside SDKs' container, then the manager object "_Advertisements" under it.
    static void Initialize();

    static void ShowPreRoll();
    // Called when a race scene starts (retries too).
    static void ShowMidRoll();
    // The results' rewarded-video button.
    static void ShowRewardedVideo();
    // Whether the time since the last mid-roll request has reached the limit and no ad blocker is on.
    static bool EvaluateMidRoll();
    static void HappyTime(float anIntensity);
    static void TrackEvent(TrackingTypes aType);
    static void HideAll() {}

    // A fresh run: no handlers, nothing ready (the manager object goes with its scene).
    static void ResetForNewRun();

    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
