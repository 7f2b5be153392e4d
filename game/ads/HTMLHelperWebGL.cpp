// The browser build's page bridge: page calls through the engine's web page, answers back as callbacks.
#include "game/ads/HTMLHelperWebGL.h"

#include "engine/platform/Application.h"
#include "engine/platform/WebPage.h"
#include "game/core/BrowserConsole.h"
#include "game/core/ManagerFactories.h"

namespace game {

namespace {
// Carries page operations to the host page as a function name plus text arguments, all through
// Call, which sends nothing unless callsAllowed is set. Booleans travel as "true" or "false" in
// both directions. Awake installs the console sink and the message receiver, then asks for the
// page's state: some answers return directly, while others arrive later through the callbacks and
// update the inherited fields. OnDestroy takes the sink and receiver away again.
std::string Flag(bool aValue) {
    return aValue ? "true" : "false";
}
} // namespace

void HTMLHelperWebGL::RegisterAsBridge() {
    ManagerFactories::Register<HTMLHelperWebGL>(HTMLHelper::ClassName);
}

std::string HTMLHelperWebGL::Call(const std::string& aName, const std::vector<std::string>& anArguments) {
    // Off the web player every call gives an empty string, which readers take as no answer: flags
    // come out false, and the domain and playlist keep their defaults.
    if (!callsAllowed) return {};
    return engine::WebPage::Call(PageObject, aName, anArguments);
}

void HTMLHelperWebGL::Awake() {
    // Has to come first: the base sets callsAllowed, and until then Call would drop the requests
    // below.
    HTMLHelper::Awake();
    BrowserConsole::SetSink([](const std::vector<std::string>& args) { engine::WebPage::ConsoleLog(args); });
    // Installed before the requests below, so that an answer sent as a callback finds a receiver.
    // The lambda holds this object's pointer, so OnDestroy must remove it under the same name.
    engine::WebPage::SetReceiver(gameObject()->name(),
                                 [this](const std::string& aMethod, const std::string& aValue) {
                                     // Names are matched exactly, and an unknown one becomes a
                                     // logged message: "Ping" with value "1" ends up as
                                     // "[HTMLHelper] MessageFromBrowser: Ping: 1".
                                     if (aMethod == "AdBlockerActiveCallback")
                                         AdBlockerActiveCallback(aValue);
                                     else if (aMethod == "PageVisibilityCallback")
                                         PageVisibilityCallback(aValue);
                                     else if (aMethod == "IsIncognitoCallback")
                                         IsIncognitoCallback(aValue);
                                     else
                                         MessageFromBrowser(aMethod + ": " + aValue);
                                 });
    mCheckCallsAllowed();
    Browser = mGetBrowser();
    // An empty answer leaves "localHost" in place, as it does for the playlist on the next line.
    if (std::string domain = Call("GetDomain"); !domain.empty()) Domain = domain;
    if (std::string playlist = mGetPlaylistURL(); !playlist.empty()) PlaylistURL = playlist;
    PageVisibility = mCheckPageVisibility();
    mAddPageVisibilityListener();
    mAddErrorEventListener();
    // The result comes through AdBlockerActiveCallback, so IsAdBlockerActive stays false until the
    // page answers; the private browsing check below works the same way.
    mAdBlockerActive();
    Call("CheckIncognito");
}

void HTMLHelperWebGL::OnDestroy() {
    engine::WebPage::RemoveReceiver(gameObject()->name());
    BrowserConsole::SetSink(nullptr);
    HTMLHelper::OnDestroy();
}

void HTMLHelperWebGL::mCheckCallsAllowed() {
    Call("CheckCallsAllowed", {Flag(callsAllowed)});
}
void HTMLHelperWebGL::mShowDiv(const std::string& aDivName) {
    Call("ShowDiv", {aDivName});
}
void HTMLHelperWebGL::mHideDiv(const std::string& aDivName) {
    Call("HideDiv", {aDivName});
}
void HTMLHelperWebGL::mFadeDivIn(const std::string& aDivName) {
    Call("FadeDivIn", {aDivName});
}
void HTMLHelperWebGL::mFadeDivOut(const std::string& aDivName) {
    Call("FadeDivOut", {aDivName});
}
void HTMLHelperWebGL::mLoadContentDiv(const std::string& aDivName, const std::string& aContentURL) {
    // A refused address never reaches the page, and the div keeps the content it had.
    if (!engine::Application::IsWebAddress(aContentURL)) {
        Debug::LogWarning("[HTMLHelper] LoadContentDiv refused a non-web address for " + aDivName);
        return;
    }
    Call("LoadContentDiv", {aDivName, aContentURL});
}
void HTMLHelperWebGL::mOpenWindow(const std::string& anURL, bool aPopUnder) {
    if (!engine::Application::IsWebAddress(anURL)) {
        Debug::LogWarning("[HTMLHelper] OpenWindow refused, only http:// and https:// addresses are opened");
        return;
    }
    Call("OpenWindow", {anURL, Flag(aPopUnder)});
}
void HTMLHelperWebGL::mCopyToClipboard(const std::string& aString) {
    Call("CopyToClipboard", {aString});
}
void HTMLHelperWebGL::mAdBlockerActive() {
    Call("AdBlockerActive");
}
void HTMLHelperWebGL::mShowNoAdsImages() {
    Call("ShowNoAdsImages");
}
void HTMLHelperWebGL::mHideNoAdsImages() {
    Call("HideNoAdsImages");
}
bool HTMLHelperWebGL::mCheckPageVisibility() {
    // Only the exact text "true" counts as visible; an empty answer reads as hidden.
    return Call("CheckPageVisibility") == "true";
}
void HTMLHelperWebGL::mAddPageVisibilityListener() {
    Call("AddPageVisibilityListener");
}
std::string HTMLHelperWebGL::mGetDivDisplay(const std::string& aDivName) {
    return Call("GetDivDisplay", {aDivName});
}
std::string HTMLHelperWebGL::mGetBrowser() {
    return Call("GetBrowser");
}
void HTMLHelperWebGL::mSyncFiles() {
    Call("SyncFiles");
}
void HTMLHelperWebGL::mShowMemoryUsage() {
    Call("ShowMemoryUsage");
}
void HTMLHelperWebGL::mSetCursorVisibility(bool aState) {
    Call("SetCursorVisibility", {Flag(aState)});
}
void HTMLHelperWebGL::mReloadPage(bool aForceGet) {
    Call("ReloadPage", {Flag(aForceGet)});
}
void HTMLHelperWebGL::mRegisterWebsocketError() {
    Call("RegisterWebsocketError");
}
void HTMLHelperWebGL::mLogWebSockets() {
    Call("LogWebSockets");
}
void HTMLHelperWebGL::mReferenceWebSockets() {
    Call("ReferenceWebSockets");
}
void HTMLHelperWebGL::mAddErrorEventListener() {
    Call("AddErrorEventListener");
}
std::string HTMLHelperWebGL::mGetPlaylistURL() {
    return Call("GetPlaylistURL");
}
void HTMLHelperWebGL::mHidePlaylist() {
    Call("HidePlaylist");
}
void HTMLHelperWebGL::mShowPlaylist(const std::string& anURL) {
    // "localHost" is not a web address but has to pass: it is PlaylistURL's default, and
    // ShowPlaylist without an argument sends it until the page has named a playlist.
    if (anURL != "localHost" && !engine::Application::IsWebAddress(anURL)) {
        Debug::LogWarning("[HTMLHelper] ShowPlaylist refused a non-web address");
        return;
    }
    Call("ShowPlaylist", {anURL});
}

void HTMLHelperWebGL::AdBlockerActiveCallback(const std::string& anAnswer) {
    IsAdBlockerActive = anAnswer == "true";
}
void HTMLHelperWebGL::PageVisibilityCallback(const std::string& anAnswer) {
    // Accepts both the state word and the flag form, so "visible" and "true" give true, while
    // "hidden" or an empty answer gives false.
    PageVisibility = anAnswer == "visible" || anAnswer == "true";
}
void HTMLHelperWebGL::IsIncognitoCallback(const std::string& anAnswer) {
    Incognito = anAnswer == "true";
}
void HTMLHelperWebGL::MessageFromBrowser(const std::string& aMessage) {
    Debug::Log(std::string("[") + ClassName + "] MessageFromBrowser: " + aMessage);
}

} // namespace game
