// AudioListener: the ears of the game, on one object (the camera's); they move and turn with it.
//
// The static volume and pause act on every sound. Main thread only, with a running Runtime.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

class AudioSystem;

class AudioListener final : public Component {
public:
    AudioListener();
    ~AudioListener() override;

    // 0 to 1, multiplies every sound.
    static float volume();
    static void setVolume(float value);
    // While set, every source holds where it is; sources started meanwhile wait.
    static bool pause();
    static void setPause(bool value);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    AudioSystem* system_ = nullptr; // where this listener is registered while enabled
};

} // namespace engine
