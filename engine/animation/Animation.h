// Animation: plays key-framed clips on its object and the object's children, with cross-fades.
//
// Clips are the loaders' AnimationClip (engine/render/AnimationClip.h), added by name and played by name.
// Each clip has an AnimationState (operator[]) with its own time, speed, weight and wrap mode. Play switches
// at once; CrossFade moves the weights linearly over the fade, the old clips fading out and stopping when
// their weight reaches 0. The component poses its targets once per frame, after Update and the sequences
// (AnimationSystem), on game time.
#pragma once

#include "engine/animation/AnimationState.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace engine {

class AnimationSystem;

class Animation final : public Component {
public:
    Animation();
    ~Animation() override;

    // The default clip: Play() plays it, and so does Start when playAutomatically is set.
    std::shared_ptr<const AnimationClip> clip;
    bool playAutomatically = true;

    // Adds a state named `name` for the clip, or gives an existing state of that name the new clip.
    void AddClip(std::shared_ptr<const AnimationClip> aClip, std::string name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }

    // Plays the default clip, or the named one, at full weight and stops every other. A state that is
    // already playing keeps its time. False (logged once per name) when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    // Fades the named state in over `fadeLength` seconds and every other playing state out. A state
    // that is already playing keeps its time, so repeating the call does not restart the clip.
    void CrossFade(std::string_view name, float fadeLength = 0.3f);
    // Stops and rewinds every state, or the named one.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // The state of a clip by name; nullptr when there is none. Valid until the clip is removed.
    AnimationState* operator[](std::string_view name);
    const AnimationState* operator[](std::string_view name) const;

    // Poses the targets now from the states' current times and weights.
    void Sample();
    // One frame: fades and clocks advance by `deltaSeconds`, then the targets are posed. A Once state
    // that reaches its end shows its last pose, then stops and rewinds.
    void Step(float deltaSeconds);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    AnimationState* Find(std::string_view name) const;
    AnimationState* FindOrReport(std::string_view name);
    AnimationState* DefaultState();

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::unordered_set<std::string> reportedMissing_;
    AnimationSystem* system_ = nullptr; // where this component is registered while enabled
};

} // namespace engine
