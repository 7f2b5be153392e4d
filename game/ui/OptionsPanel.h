// The strip of option buttons (sound, quality, full screen, help, settings and, in some editions, medals
// and leaderboards): which of them the edition shows, and icons that follow their state every frame.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class OptionsPanel : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    // The buttons' sprites, each on a button object of the same name.
    ObjectRef AchievementsButton;
    ObjectRef AudioToggleButton;
    ObjectRef FullscreenToggleButton;
    ObjectRef HelpButton;
    ObjectRef LeaderboardsButton;
    ObjectRef QualityToggleButton;

    void Awake() override;
    void Update() override;
};

} // namespace game
