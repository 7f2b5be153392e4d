// The results screen at the end of every race: the finished karts in finishing order with their times,
// the human players marked, player one's cup, the race's stars, the new-record mark, the unlock windows
// and the rewarded-video offer. Its buttons go to the interface controller.
#pragma once

#include "engine/scene/Component.h"

#include <array>
#include <string>

namespace game {

class ResultsPanel : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    static constexpr int kRows = 8;
    // Row n (from 1) sits at y = kFirstRowY - kRowHeight * (n - 1).
    static constexpr float kFirstRowY = 150.0f;
    static constexpr float kRowHeight = 42.0f;

    // Scene references.
    ObjectRef unlockedWindowCenter;
    ObjectRef unlockedWindowCenterLabel;
    ObjectRef unlockedWindowRight;
    ObjectRef unlockedWindowLeft;
    std::string CharacterResult = "ResultRow"; // the layout of one row
    ObjectRef Header;
    ObjectRef HeaderShadow;
    ObjectRef CollectedStars;
    ObjectRef cup;
    ObjectRef cupShadow;

    // State.
    bool carUnlocked = false;
    bool trackUnlocked = false;
    std::array<ObjectRef, kRows> Character; // the rows
    std::string trackName;
    static inline ObjectRef rewardedVideoButton;

    ResultsPanel();
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    void UnlockCheck();
    // The race's stars; with a sound when they have just been doubled.
    void UpdateStars(bool aSound);
    void SetRewardedVideoButton(bool aState);

    // The height of result row n (from 1).
    static float RowY(int aRow) { return kFirstRowY - kRowHeight * static_cast<float>(aRow - 1); }
    // The cup of a podium place; empty for places from 4 on.
    static std::string CupSprite(int aRacePosition);

private:
    // A time trial's results: the time, whether it is a new record, and the record it had to beat, in
    // place of the cup and the stars.
    void ShowTimeTrial();
    void UpdateTimeTrial();
};

} // namespace game
