// Keeps its object across scene changes.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class DontDestroyMe : public engine::Component {
public:
    DontDestroyMe() { SkipFrameHooks(); }
    void Awake() override { engine::Object::DontDestroyOnLoad(gameObject()); }
};

} // namespace game
