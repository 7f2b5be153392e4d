// The simulated ad network: loading, showing, the countdown and the reports.
#include "engine/ads/MobileAdNetwork.h"

#include "engine/ads/TestAdScreen.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

// Plays the part of an ad network with timers instead of a server, telling the registered
// listeners about each stage. Cache starts a timer in the slot for a kind and location, and
// UpdateLoads ends it with an ad or a failure. Show uses up a loaded ad and fills showing_, which
// UpdateShowing takes through an opening delay and a countdown until Leave empties it. Update
// drives all of this once a frame. Listeners may call back in during an event, so state is changed
// before events go out and checked again afterwards.
const char* AdErrorName(AdError anError) {
    switch (anError) {
    case AdError::NoFill:
        return "no ad to give";
    case AdError::NotCached:
        return "no ad loaded";
    case AdError::NoConnection:
        return "no connection";
    case AdError::ClickNotHandled:
        return "click not handled";
    }
    return "unknown";
}

// Loaded on the first call and then shared. The reference is writable, but Awake takes a copy, so
// a change reaches only networks created afterwards.
MobileAdNetworkSettings& MobileAdNetwork::defaults() {
    static MobileAdNetworkSettings settings = MobileAdNetworkSettings::Load();
    return settings;
}

// Without a parent the object is kept across scene loads; with one it shares the parent's fate.
MobileAdNetwork* MobileAdNetwork::Create(Transform* aParent) {
    GameObject* object = GameObject::Create("MobileAdNetwork");
    if (aParent)
        object->transform()->SetParent(aParent, false);
    else
        Object::DontDestroyOnLoad(object);
    return object->AddComponent<MobileAdNetwork>();
}

void MobileAdNetwork::Awake() {
    settings = defaults();
    // A fixed seed makes the sequence of filled and unfilled requests repeatable.
    random_.InitState(settings.seed);
    initializeLeft_ = settings.initializeSeconds;
    screen_ = gameObject()->AddComponent<TestAdScreen>();
}

void MobileAdNetwork::OnDestroy() {
    listeners_.clear();
}

// Null and repeated listeners are ignored. Only the pointer is kept, so a listener has to be
// removed before it is destroyed.
void MobileAdNetwork::AddListener(MobileAdListener* aListener) {
    if (aListener && std::find(listeners_.begin(), listeners_.end(), aListener) == listeners_.end())
        listeners_.push_back(aListener);
}

void MobileAdNetwork::RemoveListener(MobileAdListener* aListener) {
    std::erase(listeners_, aListener);
}

void MobileAdNetwork::Deliver(const std::function<void(MobileAdListener&)>& anEvent) {
    // A listener may leave while it hears an event.
    const std::vector<MobileAdListener*> listeners = listeners_;
    // Walks the copy but checks the live list before each call. If the first listener removes the
    // second, the second is skipped; one added during the event hears only the next.
    for (MobileAdListener* listener : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) anEvent(*listener);
}

// --- loading ----------------------------------------------------------------------------------------------

void MobileAdNetwork::Cache(AdKind aKind, const std::string& aLocation) {
    Slot& slot = slots_[{aKind, aLocation}];
    // Asking again during a load neither restarts the timer nor causes a second report.
    if (slot.loading) return;
    // An ad already loaded is reported ready again.
    if (slot.cached) {
        // The report waits for the next UpdateLoads, so the caller doesn't get it from inside its
        // own Cache call.
        slot.announce = true;
        return;
    }
    slot.loading = true;
    slot.loadLeft = settings.cacheSeconds;
}

bool MobileAdNetwork::IsCached(AdKind aKind, const std::string& aLocation) const {
    auto found = slots_.find({aKind, aLocation});
    return found != slots_.end() && found->second.cached;
}

void MobileAdNetwork::ReportFailedToLoad(AdKind aKind, const std::string& aLocation, AdError anError) {
    Deliver([&](MobileAdListener& listener) {
        if (aKind == AdKind::Interstitial)
            listener.OnInterstitialFailedToLoad(aLocation, anError);
        else
            listener.OnRewardedVideoFailedToLoad(aLocation, anError);
    });
}

void MobileAdNetwork::UpdateLoads(float aSeconds) {
    for (auto& [key, slot] : slots_) {
        // Turns the repeat report into a load with no time left, which finishes in this same pass.
        if (slot.announce) {
            slot.announce = false;
            slot.loading = true;
            slot.loadLeft = 0.0f;
        }
        if (!slot.loading) continue;
        slot.loadLeft -= aSeconds;
        if (slot.loadLeft > 0.0f) continue;
        slot.loading = false;
        const auto& [kind, location] = key;
        // An ad already held skips the draw, so a repeat report can't fail. With a fill rate of
        // 0.25, a draw of 0.6 means no ad; the slot then stays empty until Cache is called again.
        if (!slot.cached && settings.fillRate < 1.0f && random_.value() >= settings.fillRate) {
            ReportFailedToLoad(kind, location, AdError::NoFill);
            continue;
        }
        // Set before the event, so a listener can call Show from inside it.
        slot.cached = true;
        Deliver([&, kind = kind, location = location](MobileAdListener& listener) {
            if (kind == AdKind::Interstitial)
                listener.OnInterstitialCached(location);
            else
                listener.OnRewardedVideoCached(location);
        });
    }
}

// --- showing ----------------------------------------------------------------------------------------------

void MobileAdNetwork::Show(AdKind aKind, const std::string& aLocation) {
    // Asking for a second ad while one is showing gets the same NotCached report, even if that ad
    // is loaded.
    if (showing_ || !IsCached(aKind, aLocation)) {
        ReportFailedToLoad(aKind, aLocation, AdError::NotCached);
        return;
    }
    bool display = true;
    Deliver([&](MobileAdListener& listener) {
        const bool yes = aKind == AdKind::Interstitial ? listener.ShouldDisplayInterstitial(aLocation)
                                                       : listener.ShouldDisplayRewardedVideo(aLocation);
        // Every listener is asked, even after a refusal, and a single no is enough. The ad then
        // stays cached.
        display = display && yes;
    });
    if (!display) return;
    // Must come before the automatic Cache below, which would otherwise find the ad still loaded
    // and just announce it again.
    slots_[{aKind, aLocation}].cached = false;
    Showing showing;
    showing.kind = aKind;
    showing.location = aLocation;
    showing.openLeft = settings.showSeconds;
    showing.countdownLeft =
        aKind == AdKind::Interstitial ? settings.interstitialSeconds : settings.rewardedSeconds;
    showing_ = showing;
    if (autoCache_) Cache(aKind, aLocation);
}

void MobileAdNetwork::Display() {
    Showing& showing = *showing_;
    showing.displayed = true;
    screen_->Open(showing.kind == AdKind::RewardedVideo, showing.location);
    // Copied because a listener may call Click during the event; that empties showing_ and leaves
    // the reference above dangling.
    const AdKind kind = showing.kind;
    const std::string location = showing.location;
    Deliver([&](MobileAdListener& listener) {
        if (kind == AdKind::Interstitial) {
            listener.OnInterstitialDisplayed(location);
        } else {
            listener.OnVideoWillDisplay(location);
            listener.OnRewardedVideoDisplayed(location);
        }
    });
}

void MobileAdNetwork::FinishCountdown() {
    Showing& showing = *showing_;
    showing.countdownLeft = 0.0f;
    // Set before the reward event, so the countdown can't finish twice and pay the reward again.
    showing.countdownDone = true;
    if (showing.kind == AdKind::RewardedVideo) {
        const std::string location = showing.location;
        const int reward = settings.reward;
        Deliver([&](MobileAdListener& listener) { listener.OnRewardedVideoCompleted(location, reward); });
    }
    // A listener may have left the ad during the reward event, so showing_ is checked again.
    if (showing_ && settings.closeAutomatically) Leave(false);
}

void MobileAdNetwork::UpdateShowing(float aSeconds) {
    if (!showing_) return;
    if (!showing_->displayed) {
        showing_->openLeft -= aSeconds;
        if (showing_->openLeft <= 0.0f) Display();
        // The countdown starts on the next frame. With 0.02 s of delay left and a 0.05 s frame,
        // the extra 0.03 s is not taken from it.
        return;
    }
    if (!showing_->countdownDone) {
        showing_->countdownLeft -= aSeconds;
        if (showing_->countdownLeft <= 0.0f) FinishCountdown();
    }
}

float MobileAdNetwork::secondsLeft() const {
    return showing_ ? std::max(0.0f, showing_->countdownLeft) : 0.0f;
}

void MobileAdNetwork::Close() {
    if (canClose()) Leave(false);
}

void MobileAdNetwork::Click() {
    // Does not ask canClose, so a tap also leaves during the countdown; a video left that way
    // reports no completion.
    if (showing_ && showing_->displayed) Leave(true);
}

void MobileAdNetwork::Leave(bool aClicked) {
    // Works from a copy and empties showing_ first, so a listener can show another ad from any of
    // the events below.
    const Showing showing = *showing_;
    showing_.reset();
    screen_->Shut();
    if (aClicked)
        Log::Info("Ads: a tap on the test ad at " + showing.location + " would open the advertiser's page");
    const bool video = showing.kind == AdKind::RewardedVideo;
    Deliver([&](MobileAdListener& listener) {
        if (aClicked) {
            if (video)
                listener.OnRewardedVideoClicked(showing.location);
            else
                listener.OnInterstitialClicked(showing.location);
        }
    });
    // A separate pass, so all listeners have heard of the click before any hears of the dismissal;
    // the close follows in the same way.
    Deliver([&](MobileAdListener& listener) {
        if (video)
            listener.OnRewardedVideoDismissed(showing.location);
        else
            listener.OnInterstitialDismissed(showing.location);
    });
    Deliver([&](MobileAdListener& listener) {
        if (video)
            listener.OnRewardedVideoClosed(showing.location);
        else
            listener.OnInterstitialClosed(showing.location);
    });
}

void MobileAdNetwork::Update() {
    // Unscaled time keeps ads running while the game's own time is slowed or stopped.
    const float seconds = Time::unscaledDeltaTime();
    if (!initialized_) {
        initializeLeft_ -= seconds;
        if (initializeLeft_ <= 0.0f) {
            initialized_ = true;
            Deliver([](MobileAdListener& listener) { listener.OnNetworkInitialized(true); });
        }
    }
    UpdateLoads(seconds);
    UpdateShowing(seconds);
    // Checked again because UpdateShowing may just have closed the ad.
    if (showing_ && showing_->displayed) {
        // The last value is the share of the video played: with 12 of 30 seconds left it is 1 - 12
        // / 30 = 0.6. The lower limit of 0.001 prevents a division by zero.
        const TestAdScreen::Tap tap =
            screen_->Refresh(secondsLeft(), canClose(),
                             showing_->kind == AdKind::RewardedVideo
                                 ? 1.0f - secondsLeft() / std::max(settings.rewardedSeconds, 0.001f)
                                 : 0.0f);
        if (tap == TestAdScreen::Tap::Close) Close();
        if (tap == TestAdScreen::Tap::Card) Click();
    }
}

} // namespace engine
