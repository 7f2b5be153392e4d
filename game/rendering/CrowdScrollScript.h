// The crowd's four-frame animation: its texture holds the frames stacked vertically, shown in turn.
#pragma once

#include "engine/render/ExtrasValue.h"
#include "engine/scene/Component.h"

namespace game {

class CrowdScrollScript : public engine::Component {
public:
    float scrollSpeed = 0.25f; // seconds per frame
    float tTime = 0.0f;        // time in the current frame
    int tIndex = 1;            // current frame, 1 to 4

    static engine::Component* AddFromSettings(engine::GameObject& anObject,
                                              const engine::ExtrasValue& aSettings);

    void Update() override;
};

} // namespace game
