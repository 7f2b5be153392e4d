// The bridge to the web page that hosts a web build: the one place through which the game asks the page
// to open windows, show or hide page elements, reload, copy text, and through which the page reports the
// browser, an ad blocker, page visibility and private browsing. Every page operation is virtual; this
// base answers as if no page were there (operations do nothing, queries answer empty or false, the
// page's callbacks are ignored), so outside a page the state keeps its defaults. A page's own bridge
// subclasses it and takes the instance's place. Created at start-up for every edition.
#pragma once

#include "engine/scene/Sequence.h"
#include "game/core/Manager.h"

#include <string>

namespace game {

class HTMLHelper : public Manager<HTMLHelper> {
public:
    static constexpr const char* ClassName = "HTMLHelper";

    // Page calls are possible only on the web player.
    static inline bool callsAllowed = false;

    // What the page reported last.
    std::string Browser = "Offline";
    std::string Domain = "localHost";
    std::string PlaylistURL = "localHost";
    bool IsAdBlockerActive = false;
    bool PageVisibility = false;
    bool Incognito = false;

    // The instance's fields; the defaults above while there is no instance.
    static std::string browser();
    static std::string domain();
    static std::string playlistURL();
    static bool isAdBlockerActive();
    static bool pageVisibility();
    static bool incognito();

    // --- page operations: each calls the virtual of the same name with "m" in front on the instance
    // ----------
    static void CheckCallsAllowed();
    static void ShowDiv(const std::string& aDivName);
    static void HideDiv(const std::string& aDivName);
    static void FadeDivIn(const std::string& aDivName);
    static void FadeDivOut(const std::string& aDivName);
    static void LoadContentDiv(const std::string& aDivName, const std::string& aContentURL);
    static void OpenWindow(const std::string& anURL) { OpenWindow(anURL, false); }
    static void OpenWindow(const std::string& anURL, bool aPopUnder);
    static void CopyToClipboard(const std::string& aString);
    static void AdBlockerActive();
    static void ShowNoAdsImages();
    static void HideNoAdsImages();
    static bool CheckPageVisibility();
    static void AddPageVisibilityListener();
    static std::string GetDivDisplay(const std::string& aDivName);
    static std::string GetBrowser();
    static void SyncFiles();
    static void ShowMemoryUsage();
    static void SetCursorVisibility(bool aState);
    static void ReloadPage() { ReloadPage(false); }
    static void ReloadPage(bool aForceGet);
    static void RegisterWebsocketError();
    static void LogWebSockets();
    static void ReferenceWebSockets();
    static void AddErrorEventListener();
    static std::string GetPlaylistURL();
    static void HidePlaylist();
    static void ShowPlaylist() { ShowPlaylist(playlistURL()); }
    static void ShowPlaylist(const std::string& anURL);

    virtual void mCheckCallsAllowed() {}
    virtual void mShowDiv(const std::string&) {}
    virtual void mHideDiv(const std::string&) {}
    virtual void mFadeDivIn(const std::string&) {}
    virtual void mFadeDivOut(const std::string&) {}
    virtual void mLoadContentDiv(const std::string&, const std::string&) {}
    virtual void mOpenWindow(const std::string&, bool) {}
    virtual void mCopyToClipboard(const std::string&) {}
    virtual void mAdBlockerActive() {}
    virtual void mShowNoAdsImages() {}
    virtual void mHideNoAdsImages() {}
    virtual bool mCheckPageVisibility() { return false; }
    virtual void mAddPageVisibilityListener() {}
    virtual std::string mGetDivDisplay(const std::string&) { return {}; }
    virtual std::string mGetBrowser() { return {}; }
    virtual void mSyncFiles() {}
    virtual void mShowMemoryUsage() {}
    virtual void mSetCursorVisibility(bool) {}
    virtual void mReloadPage(bool) {}
    virtual void mRegisterWebsocketError() {}
    virtual void mLogWebSockets() {}
    virtual void mReferenceWebSockets() {}
    virtual void mAddErrorEventListener() {}
    virtual std::string mGetPlaylistURL() { return {}; }
    virtual void mHidePlaylist() {}
    virtual void mShowPlaylist(const std::string&) {}

    // --- the page's callbacks, each with the page's answer as text
    // ---------------------------------------------
    virtual void AdBlockerActiveCallback(const std::string&) {}
    virtual void PageVisibilityCallback(const std::string&) {}
    virtual void IsIncognitoCallback(const std::string&) {}
    virtual void MessageFromBrowser(const std::string&) {}

    // Waits a frame and ends.
    engine::Sequence GetGeoData();
    void Reset() {}

    // The manager object, under the outside SDKs' container.
    static void Initialize();

    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
