// The post-processing stack of a camera: anti-aliasing (FXAA), bloom and screen-space ambient
// occlusion, each switched on its own. Put it on the camera's object; it works while enabled.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class PostProcessing : public Component {
public:
    struct Antialiasing {
        bool enabled = true;
        // 0 fastest (one cheap pass) to 4 best (longest edge search); 2 is the default.
        int qualityPreset = 2;
    };
    struct Bloom {
        bool enabled = true;
        // Brightness above which pixels glow, and how strongly the glow is added.
        float threshold = 0.9f;
        float intensity = 0.4f;
    };
    struct AmbientOcclusion {
        bool enabled = true;
        float intensity = 1.0f;
        // World units around a point that can shade it.
        float radius = 0.75f;
    };
    Antialiasing antialiasing;
    Bloom bloom;
    AmbientOcclusion ambientOcclusion;

    void Awake() override { SkipFrameHooks(); }
};

} // namespace engine
