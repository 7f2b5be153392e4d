// Ad rolls, happy time, tracking and the mid-roll time rule.
#include "game/ads/Advertisements.h"

#include "engine/scene/Time.h"
#include "game/ads/HTMLHelper.h"
#include "game/ads/ThirdPartyAssets.h"
#include "game/core/ColorExtensions.h"
#include "game/core/Debug.h"
#include "game/core/InvariantNumbers.h"

namespace game {

namespace {
// Null once OnDestroy has cleared the instance. The static accessors below go through this, so
// without a controller the getters give a default and the setters drop the value.
Advertisements* Controller() {
    return Advertisements::instance.get();
}
} // namespace

// The text is built on the first call and kept, so later calls only copy it.
std::string Advertisements::LogPrefix() {
    static const std::string prefix =
        "[<color=" + ColorExtensions::ToHex(ColorExtensions::RGB(engine::Color::white(), 252, 189, 90)) +
        ">" + ClassName + "</color>] ";
    return prefix;
}

std::string Advertisements::TrackingTypeName(TrackingTypes aType) {
    switch (aType) {
    case TrackingTypes::GameLoadingStart:
        return "GameLoadingStart";
    case TrackingTypes::GameLoadingProgress:
        return "GameLoadingProgress";
    case TrackingTypes::GameLoadingFinished:
        return "GameLoadingFinished";
    case TrackingTypes::GameplayStart:
        return "GameplayStart";
    case TrackingTypes::GameplayStop:
        return "GameplayStop";
    case TrackingTypes::None:
        break;
    }
    // None and a value outside the enumeration both end here.
    return "None";
}

void Advertisements::Initialize() {
    if (initialized) return;
    ThirdPartyAssets::Initialize();
    Manager<Advertisements>::Initialize();
    // Comes last because it hands over managerObject, which belongs to the base class initialized
    // just above.
    ThirdPartyAssets::Adopt(managerObject.get());
}

void Advertisements::Awake() {
    Manager<Advertisements>::Awake();
}

void Advertisements::OnDestroy() {
    // Another instance being destroyed leaves the current one in place.
    if (instance.get() == this) instance = nullptr;
    // Lets a later Initialize get past its early return.
    initialized = false;
}

// Drops the handlers and the two availability flags, so nothing attached in the previous run is
// called in the next. The controller's own fields, such as the mid-roll start time, are not
// touched here.
void Advertisements::ResetForNewRun() {
    OnShowPreRoll.Clear();
    OnShowMidRoll.Clear();
    OnShowRewardedVideo.Clear();
    OnHappyTime.Clear();
    OnTrackEvent.Clear();
    hasInterstitial = false;
    hasRewardedInterstitial = false;
}

// --- the instance's fields --------------------------------------------------------------------------------

Advertisements::RollTypes Advertisements::lastRollType() {
    return Controller() ? Controller()->LastRollType : RollTypes::None;
}
void Advertisements::setLastRollType(RollTypes aType) {
    if (Controller()) Controller()->LastRollType = aType;
}
bool Advertisements::showPreRollOnce() {
    return Controller() ? Controller()->ShowPreRollOnce : true;
}
void Advertisements::setShowPreRollOnce(bool aValue) {
    if (Controller()) Controller()->ShowPreRollOnce = aValue;
}
bool Advertisements::preRollShowed() {
    return Controller() && Controller()->PreRollShowed;
}
void Advertisements::setPreRollShowed(bool aValue) {
    if (Controller()) Controller()->PreRollShowed = aValue;
}
float Advertisements::midRollTimeStarted() {
    return Controller() ? Controller()->MidRollTimeStarted : 0.0f;
}
void Advertisements::setMidRollTimeStarted(float aValue) {
    if (Controller()) Controller()->MidRollTimeStarted = aValue;
}
float Advertisements::midRollTimeLimit() {
    // Without a controller the limit is the constant, so EvaluateMidRoll still has one to compare
    // with.
    return Controller() ? Controller()->MidRollTimeLimit : kMidRollTimeLimit;
}
void Advertisements::setMidRollTimeLimit(float aValue) {
    if (Controller()) Controller()->MidRollTimeLimit = aValue;
}

// --- requests ---------------------------------------------------------------------------------------------

void Advertisements::ShowPreRoll() {
    if (!OnShowPreRoll.attached()) return;
    // Recorded before Raise, so a handler can already read which roll was asked for. With no
    // handler the method has returned and the previous type stays.
    setLastRollType(RollTypes::PreRoll);
    OnShowPreRoll.Raise();
}

void Advertisements::ShowMidRoll() {
    if (!OnShowMidRoll.attached()) return;
    setLastRollType(RollTypes::MidRoll);
    // The wait is counted from the request, not from the end of the ad. When no handler is
    // attached the start time stays as it was.
    setMidRollTimeStarted(engine::Time::time());
    OnShowMidRoll.Raise();
}

void Advertisements::ShowRewardedVideo() {
    if (!OnShowRewardedVideo.attached()) return;
    setLastRollType(RollTypes::RewardedVideo);
    OnShowRewardedVideo.Raise();
}

// Only answers whether a mid-roll is due; it neither shows one nor restarts the wait, which
// ShowMidRoll does. With a start of 300 and a limit of 120, a time of 400 gives 100 and false,
// while 420 gives 120 and true unless an ad blocker is active.
bool Advertisements::EvaluateMidRoll() {
    const float started = midRollTimeStarted();
    const float delta = engine::Time::time() - started;
    const float limit = midRollTimeLimit();
    Debug::LogWarning(LogPrefix() +
                      "EvaluateMidRoll(). midRollTimeStarted = " + InvariantNumbers::FormatFloat(started) +
                      ". deltaMidRollTime = " + InvariantNumbers::FormatFloat(delta) +
                      ". midRollTimeLimit = " + InvariantNumbers::FormatFloat(limit));
    return delta >= limit && !HTMLHelper::isAdBlockerActive();
}

// Leaves the last roll type and the mid-roll time alone, as does TrackEvent.
void Advertisements::HappyTime(float anIntensity) {
    if (OnHappyTime.attached()) OnHappyTime.Raise(anIntensity);
}

void Advertisements::TrackEvent(TrackingTypes aType) {
    if (OnTrackEvent.attached()) OnTrackEvent.Raise(aType);
}

} // namespace game
