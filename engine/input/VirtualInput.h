// On-screen controls (touch joysticks and buttons) read through the named axes and buttons.
//
// Touch widgets set values by channel name whenever their events arrive; the input system takes a
// snapshot at the start of each frame and merges it into GetAxis and GetButton, so the kart reads a
// touch joystick through "Horizontal" exactly as it reads the keys. Main thread only.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

class VirtualInput {
public:
    // -1 to 1 (clamped); the value stays until it is set again.
    void SetAxis(std::string_view name, float value);
    // A press shorter than a frame is still seen: held for one frame, released the next.
    void SetButton(std::string_view name, bool pressed);
    // Every axis back to 0 and every button released, as when a control scheme is hidden.
    void Clear();

    // --- the snapshot of this frame ------------------------------------------------------------------------
    bool Knows(std::string_view name) const { return entries_.find(name) != entries_.end(); }
    // No control has set a value yet.
    bool empty() const { return entries_.empty(); }
    float GetAxis(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    // Takes the snapshot; the input system calls it at the start of every frame.
    void BeginFrame();

private:
    struct Entry {
        float liveAxis = 0.0f;
        bool livePressed = false;
        bool pressedSinceFrame = false;
        float axis = 0.0f;
        bool held = false;
        bool down = false;
        bool up = false;
    };
    const Entry* Find(std::string_view name) const;
    Entry& Get(std::string_view name);

    std::map<std::string, Entry, std::less<>> entries_;
};

} // namespace engine
