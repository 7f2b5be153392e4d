// The portal adapter: commercial breaks with the game muted, loading and gameplay events, happy time.
#include "game/ads/XLumo.h"

#include "engine/platform/WebPage.h"
#include "game/ads/ThirdPartyAssets.h"
#include "game/audio/GlobalAudio.h"
#include "game/core/ColorExtensions.h"
#include "game/core/CoroutineUtil.h"
#include "game/core/Data.h"
#include "game/core/InvariantNumbers.h"
#include "game/core/Scripts.h"

namespace game {

namespace {
using Tracking = Advertisements::TrackingTypes;

// Turns the controller's ad and tracking events into calls on the portal's page object and brings
// the game back when a break ends. A roll goes through AdStarted, which mutes, then RequestBreak;
// the portal's message, the timeout or the lack of a page leads to AdFinished, which restores the
// sound and clears the roll type. Awake subscribes and installs the receiver, and OnDestroy undoes
// both.
void MuteAllAudio(bool aMuted) {
    if (GlobalAudio* audio = Scripts::audioManager.get()) audio->MuteAllAudio(aMuted);
}

void Sdk(const std::string& anOperation, const std::vector<std::string>& anArguments = {}) {
    engine::WebPage::Call(XLumo::SdkObject, anOperation, anArguments);
}
} // namespace

std::string XLumo::LogPrefix() {
    static const std::string prefix =
        "[<color=" + ColorExtensions::ToHex(ColorExtensions::RGB(engine::Color::white(), 0, 156, 255)) + ">" +
        ClassName + "</color>] ";
    return prefix;
}

void XLumo::Initialize() {
    if (initialized) return;
    ThirdPartyAssets::Initialize();
    Advertisements::Initialize();
    Manager<XLumo>::Initialize();
    ThirdPartyAssets::Adopt(managerObject.get());
}

void XLumo::Awake() {
    instance = this;
    Sdk("init");
    // The page reports a finished break as a message to this object.
    engine::WebPage::SetReceiver(gameObject()->name(),
                                 [this](const std::string& aMethod, const std::string&) {
                                     if (aMethod == "AdFinished") AdFinished();
                                 });
    // The ids are kept because these handlers capture this object; Unsubscribe needs them to
    // remove exactly these before it goes.
    pPreRollId = Advertisements::OnShowPreRoll.Add([this] { ShowPreRoll(); });
    pMidRollId = Advertisements::OnShowMidRoll.Add([this] { ShowMidRoll(); });
    pHappyTimeId = Advertisements::OnHappyTime.Add([this](float anIntensity) { HappyTime(anIntensity); });
    pTrackId = Advertisements::OnTrackEvent.Set([this](Tracking aType) { TrackEvent(aType); });
    engine::Object::DontDestroyOnLoad(gameObject());
    Debug::Log(LogPrefix() + "Available...");
}

void XLumo::Unsubscribe() {
    Advertisements::OnShowPreRoll.Remove(pPreRollId);
    Advertisements::OnShowMidRoll.Remove(pMidRollId);
    Advertisements::OnHappyTime.Remove(pHappyTimeId);
    Advertisements::OnTrackEvent.Remove(pTrackId);
}

void XLumo::OnDestroy() {
    Unsubscribe();
    engine::WebPage::RemoveReceiver(gameObject()->name());
    if (instance.get() == this) instance = nullptr;
    initialized = false;
}

void XLumo::AdStarted() {
    // Remembers the player's own setting. If sound was already muted, neither end of the break
    // touches it, so the mute outlasts the ad.
    sourceMuteAll = Data::muteAllSound;
    if (!sourceMuteAll) {
        Data::muteAllSound = true;
        MuteAllAudio(true);
    }
}

void XLumo::AdFinished() {
    // Cleared first, so a timeout still waiting for this break wakes, sees no break and leaves.
    pInBreak = false;
    // Any finished break counts, a mid-roll too, so with the once-only rule on, a later pre-roll
    // is refused.
    if (Advertisements::showPreRollOnce() && !Advertisements::preRollShowed())
        Advertisements::setPreRollShowed(true);
    Advertisements::setLastRollType(Advertisements::RollTypes::None);
    if (!sourceMuteAll) {
        Data::muteAllSound = false;
        MuteAllAudio(false);
    }
}

void XLumo::ShowPreRoll() {
    if (Advertisements::showPreRollOnce() && Advertisements::preRollShowed()) {
        Debug::LogWarning("[XLumo] ShowPreRoll(). PREROLL ALREADY SHOWN.");
        // No break: the sound stays as the player left it.
        sourceMuteAll = Data::muteAllSound;
        // No break ran, but the roll type still has to return to None, or the controller would go
        // on reporting an ad.
        AdFinished();
        return;
    }
    AdStarted();
    RequestBreak();
}

void XLumo::ShowMidRoll() {
    AdStarted();
    RequestBreak();
}

// Without a page no portal can answer, so the break ends at once; a portal that never answers is waited
// for kBreakTimeout real seconds.
void XLumo::RequestBreak() {
    if (!engine::WebPage::available()) {
        AdFinished();
        return;
    }
    // Flag and number are set before the portal is called, so a completion that arrives during the
    // call finds the break open and can close it.
    pInBreak = true;
    ++pBreaks;
    // The object name and "AdFinished" must match the receiver set in Awake, or the answer would
    // be ignored and only the timeout would end the break.
    Sdk("setCommercialBreakCallback", {gameObject()->name(), "AdFinished"});
    Sdk("commercialBreak");
    StartSequence(BreakTimeout(pBreaks));
}

engine::Sequence XLumo::BreakTimeout(int aBreak) {
    co_await CoroutineUtil::WaitForRealSeconds(kBreakTimeout);
    // The number stops an old timer from ending a newer break. If break 1 is answered after 10
    // seconds and break 2 starts at 40, timer 1 wakes at 60 with aBreak 1 against pBreaks 2 and
    // leaves; timer 2 wakes at 100.
    if (!pInBreak || aBreak != pBreaks) co_return;
    Debug::LogWarning(LogPrefix() + "the commercial break had no answer from the portal; the game goes on");
    AdFinished();
}

void XLumo::HappyTime(float anIntensity) {
    Sdk("happyTime", {InvariantNumbers::FormatFloat(anIntensity)});
}

void XLumo::TrackEvent(Tracking aType) {
    Debug::Log(LogPrefix() + "TrackEvent(). anEventName was " + Advertisements::TrackingTypeName(aType));
    switch (aType) {
    case Tracking::GameLoadingStart:
        Sdk("gameLoadingStarted");
        break;
    case Tracking::GameLoadingProgress:
        // Sends an empty JSON object, since the event carries no progress figure.
        Sdk("gameLoadingProgress", {"{}"});
        break;
    case Tracking::GameLoadingFinished:
        Sdk("gameLoadingFinished");
        break;
    case Tracking::GameplayStart:
        Sdk("gameplayStarted");
        break;
    case Tracking::GameplayStop:
        Sdk("gameplayStopped");
        break;
    // Logged above, but nothing is sent to the portal.
    case Tracking::None:
        break;
    }
}

} // namespace game
