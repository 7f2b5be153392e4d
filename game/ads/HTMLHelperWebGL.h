// The page bridge of the browser build: every page operation goes to the host page's bridge script
// ("wildkartPage" in web/page/bridge.js), and the page's answers come back as the callbacks. It takes the
// place of the plain bridge under the same manager object "_HTMLHelper", and routes the game's browser
// console lines to the page's console.
#pragma once

#include "game/ads/HTMLHelper.h"

namespace game {

class HTMLHelperWebGL : public HTMLHelper {
public:
    // The page script object the operations call.
    static constexpr const char* PageObject = "wildkartPage";

    // Makes "_HTMLHelper" carry this bridge (the browser build calls it before start-up).
    static void RegisterAsBridge();

    void mCheckCallsAllowed() override;
    void mShowDiv(const std::string& aDivName) override;
    void mHideDiv(const std::string& aDivName) override;
    void mFadeDivIn(const std::string& aDivName) override;
    void mFadeDivOut(const std::string& aDivName) override;
    void mLoadContentDiv(const std::string& aDivName, const std::string& aContentURL) override;
    // Only http and https addresses are handed to the page.
    void mOpenWindow(const std::string& anURL, bool aPopUnder) override;
    void mCopyToClipboard(const std::string& aString) override;
    void mAdBlockerActive() override;
    void mShowNoAdsImages() override;
    void mHideNoAdsImages() override;
    bool mCheckPageVisibility() override;
    void mAddPageVisibilityListener() override;
    std::string mGetDivDisplay(const std::string& aDivName) override;
    std::string mGetBrowser() override;
    void mSyncFiles() override;
    void mShowMemoryUsage() override;
    void mSetCursorVisibility(bool aState) override;
    void mReloadPage(bool aForceGet) override;
    void mRegisterWebsocketError() override;
    void mLogWebSockets() override;
    void mReferenceWebSockets() override;
    void mAddErrorEventListener() override;
    std::string mGetPlaylistURL() override;
    void mHidePlaylist() override;
    // Only http and https addresses, or the page's own playlist ("localHost": the page's default).
    void mShowPlaylist(const std::string& anURL) override;

    // The page's answers: "true"/"false" for the ad blocker and private browsing, "visible"/"hidden"
    // for the page; a message from the page is logged.
    void AdBlockerActiveCallback(const std::string& anAnswer) override;
    void PageVisibilityCallback(const std::string& anAnswer) override;
    void IsIncognitoCallback(const std::string& anAnswer) override;
    void MessageFromBrowser(const std::string& aMessage) override;

    // Takes the page's messages and console; asks the page what it knows (browser, domain, playlist,
    // visibility, ad blocker, private browsing) and listens to its visibility and errors.
    void Awake() override;
    void OnDestroy() override;

private:
    std::string Call(const std::string& aName, const std::vector<std::string>& anArguments = {});
};

} // namespace game
