// The page bridge's statics and its creation.
#include "game/ads/HTMLHelper.h"

#include "engine/platform/Application.h"
#include "game/ads/ThirdPartyAssets.h"

namespace game {

namespace {
// Forwards each static page operation to the virtual on whichever bridge instance is current, so a
// subclass's override runs without the caller knowing which one exists. With no instance,
// operations do nothing and queries give a fallback: the offline defaults for the stored fields,
// false or an empty string for live questions. Initialize creates the manager object once, Awake
// decides whether page calls are possible, and OnDestroy clears the shared state so that
// Initialize can run again.
HTMLHelper* Bridge() {
    return HTMLHelper::instance.get();
}
} // namespace

void HTMLHelper::Initialize() {
    if (initialized) return;
    ThirdPartyAssets::Initialize();
    Manager<HTMLHelper>::Initialize();
    // Adopt skips a null object, so this has to follow the manager's Initialize, once
    // managerObject is set; earlier, the bridge would stay outside the container.
    ThirdPartyAssets::Adopt(managerObject.get());
}

void HTMLHelper::Awake() {
    Manager<HTMLHelper>::Awake();
    // This static flag gates the page calls of the web bridge, so a subclass has to run this Awake
    // before it asks the page anything.
    callsAllowed = engine::Application::platform() == engine::RuntimePlatform::WebGLPlayer;
}

void HTMLHelper::OnDestroy() {
    // Only the current instance clears the pointer; a bridge that has been replaced must not cut
    // off its successor when it goes.
    if (instance.get() == this) instance = nullptr;
    initialized = false;
}

std::string HTMLHelper::browser() {
    return Bridge() ? Bridge()->Browser : "Offline";
}
std::string HTMLHelper::domain() {
    return Bridge() ? Bridge()->Domain : "localHost";
}
std::string HTMLHelper::playlistURL() {
    return Bridge() ? Bridge()->PlaylistURL : "localHost";
}
bool HTMLHelper::isAdBlockerActive() {
    return Bridge() && Bridge()->IsAdBlockerActive;
}
bool HTMLHelper::pageVisibility() {
    // Returns the last stored answer, while CheckPageVisibility asks through the virtual at that
    // moment and leaves this field as it was.
    return Bridge() && Bridge()->PageVisibility;
}
bool HTMLHelper::incognito() {
    return Bridge() && Bridge()->Incognito;
}

void HTMLHelper::CheckCallsAllowed() {
    if (Bridge()) Bridge()->mCheckCallsAllowed();
}
void HTMLHelper::ShowDiv(const std::string& aDivName) {
    if (Bridge()) Bridge()->mShowDiv(aDivName);
}
void HTMLHelper::HideDiv(const std::string& aDivName) {
    if (Bridge()) Bridge()->mHideDiv(aDivName);
}
void HTMLHelper::FadeDivIn(const std::string& aDivName) {
    if (Bridge()) Bridge()->mFadeDivIn(aDivName);
}
void HTMLHelper::FadeDivOut(const std::string& aDivName) {
    if (Bridge()) Bridge()->mFadeDivOut(aDivName);
}
void HTMLHelper::LoadContentDiv(const std::string& aDivName, const std::string& aContentURL) {
    if (Bridge()) Bridge()->mLoadContentDiv(aDivName, aContentURL);
}
void HTMLHelper::OpenWindow(const std::string& anURL, bool aPopUnder) {
    if (Bridge()) Bridge()->mOpenWindow(anURL, aPopUnder);
}
void HTMLHelper::CopyToClipboard(const std::string& aString) {
    if (Bridge()) Bridge()->mCopyToClipboard(aString);
}
void HTMLHelper::AdBlockerActive() {
    if (Bridge()) Bridge()->mAdBlockerActive();
}
void HTMLHelper::ShowNoAdsImages() {
    if (Bridge()) Bridge()->mShowNoAdsImages();
}
void HTMLHelper::HideNoAdsImages() {
    if (Bridge()) Bridge()->mHideNoAdsImages();
}
bool HTMLHelper::CheckPageVisibility() {
    return Bridge() && Bridge()->mCheckPageVisibility();
}
void HTMLHelper::AddPageVisibilityListener() {
    if (Bridge()) Bridge()->mAddPageVisibilityListener();
}
std::string HTMLHelper::GetDivDisplay(const std::string& aDivName) {
    // An empty result can mean no instance or a bridge with no answer; callers cannot tell the two
    // apart.
    return Bridge() ? Bridge()->mGetDivDisplay(aDivName) : std::string();
}
std::string HTMLHelper::GetBrowser() {
    return Bridge() ? Bridge()->mGetBrowser() : std::string();
}
void HTMLHelper::SyncFiles() {
    if (Bridge()) Bridge()->mSyncFiles();
}
void HTMLHelper::ShowMemoryUsage() {
    if (Bridge()) Bridge()->mShowMemoryUsage();
}
void HTMLHelper::SetCursorVisibility(bool aState) {
    if (Bridge()) Bridge()->mSetCursorVisibility(aState);
}
void HTMLHelper::ReloadPage(bool aForceGet) {
    if (Bridge()) Bridge()->mReloadPage(aForceGet);
}
void HTMLHelper::RegisterWebsocketError() {
    if (Bridge()) Bridge()->mRegisterWebsocketError();
}
void HTMLHelper::LogWebSockets() {
    if (Bridge()) Bridge()->mLogWebSockets();
}
void HTMLHelper::ReferenceWebSockets() {
    if (Bridge()) Bridge()->mReferenceWebSockets();
}
void HTMLHelper::AddErrorEventListener() {
    if (Bridge()) Bridge()->mAddErrorEventListener();
}
std::string HTMLHelper::GetPlaylistURL() {
    return Bridge() ? Bridge()->mGetPlaylistURL() : std::string();
}
void HTMLHelper::HidePlaylist() {
    if (Bridge()) Bridge()->mHidePlaylist();
}
void HTMLHelper::ShowPlaylist(const std::string& anURL) {
    if (Bridge()) Bridge()->mShowPlaylist(anURL);
}

engine::Sequence HTMLHelper::GetGeoData() {
    co_await engine::NextFrame();
}

} // namespace game
