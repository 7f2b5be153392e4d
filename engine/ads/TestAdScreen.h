// The test ad the simulated network shows: a full-screen dark backdrop (it takes every click, so nothing
// of the game beneath reacts), a generated card naming the ad and its location, a countdown, a progress
// bar for videos, and a close button once the countdown is over. Drawn over every interface.
#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace engine {

class UILabel;
class UITexture;

class TestAdScreen final : public Component {
public:
    enum class Tap { None, Close, Card };

    // Interfaces draw in drawOrder; the ad goes over all of them.
    static constexpr int kDrawOrder = 100000;

    void Open(bool aRewarded, const std::string& aLocation);
    void Shut();
    bool isOpen() const;
    // Shows the countdown (seconds left), the close button when it may close and the video's progress
    // (0..1); answers what a finger or the mouse went down on this frame.
    Tap Refresh(float aSecondsLeft, bool aCanClose, float aProgress);

    void Awake() override;

private:
    void Build();

    Ref<GameObject> screen_;
    Ref<GameObject> closeButton_;
    Ref<GameObject> card_;
    Ref<GameObject> progress_;
    Ref<UILabel> kind_;
    Ref<UILabel> countdown_;
    bool rewarded_ = false;
};

} // namespace engine
