// The web-portal edition's adapter between the advertisement controller and the portal's SDK (the page
// script object "LumoSDK"): every pre-roll and mid-roll becomes a commercial-break request, the game is
// muted while a break runs, and the loading and gameplay phases and the moments of joy are reported to the
// portal. Created at start-up in the Lumo edition only; lives to the end of the run.
#pragma once

#include "game/ads/Advertisements.h"
#include "game/core/Manager.h"

#include <string>

namespace game {

class XLumo : public Manager<XLumo> {
public:
    static constexpr const char* ClassName = "XLumo";
    // The page's SDK object.
    static constexpr const char* SdkObject = "LumoSDK";
    // Real seconds a break may take before the game goes on without the portal's answer.
    static constexpr float kBreakTimeout = 60.0f;

    // The coloured log tag "[<color=#009CFF>XLumo</color>] ".
    static std::string LogPrefix();

    bool GameStartSent = false;
    bool gameStartSent() const { return GameStartSent; }
    bool MuteWas = false;
    bool muteWas() const { return MuteWas; }
    bool sourceMuteAll = false; // Data.muteAllSound when the current break started

    // Once: the outside SDKs' container and the controller, then "_XLumo" under the container.
    static void Initialize();

    void AdStarted();
    // The SDK's completion callback: the break is over.
    void AdFinished();
    void ShowPreRoll();
    void ShowMidRoll();
    void HappyTime(float anIntensity);
    void TrackEvent(Advertisements::TrackingTypes aType);
    void Reset() {}

    void Awake() override;
    void OnDestroy() override;

private:
    void RequestBreak();
    engine::Sequence BreakTimeout(int aBreak);
    void Unsubscribe();

    int pBreaks = 0;       // breaks requested so far
    bool pInBreak = false; // a break waits for its completion
    int pPreRollId = 0;
    int pMidRollId = 0;
    int pHappyTimeId = 0;
    int pTrackId = 0;
};

} // namespace game
