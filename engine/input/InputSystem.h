// The input system: device state, named axes and buttons, and the feed its back-ends report through.
//
// Back-ends report what the devices did whenever their events arrive (the Simulate... calls: the SDL
// back-end feeds them from SDL events, tests and headless runs call them directly). At the start of
// every frame (BeginFrame) the system takes a snapshot: key edges, mouse movement, the typed text,
// and the named channels with their smoothing on unscaled time. Every query answers from that
// snapshot, so a whole frame sees the same input. Game code reads it through Input. Main thread only.
#pragma once

#include "engine/input/InputBinding.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/input/VirtualInput.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Subsystem.h"

#include <array>
#include <bitset>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace engine {

class Window;

class InputSystem final : public Subsystem {
public:
    // The resource holding the game's bindings.
    static constexpr std::string_view kBindingsResource = "input/bindings.txt";

    // With the game's bindings from kBindingsResource (logged when missing: no channels).
    InputSystem();
    explicit InputSystem(std::vector<InputBinding> bindings);

    // After the window's event pump, so the frame sees the events that arrived before it.
    int order() const override { return 100; }
    void BeginFrame() override;

    // Replaces the channels (their smoothed values start from 0).
    void SetBindings(std::vector<InputBinding> bindings);
    // Drops every channel of those names and adds the bindings (the game's own channels, made from the
    // players' controls); the other channels keep their bindings. Smoothed values start from 0.
    void ReplaceChannels(const std::set<std::string, std::less<>>& names, std::vector<InputBinding> bindings);
    const std::vector<InputBinding>& bindings() const { return bindings_; }

    // --- queries: this frame's snapshot ----------------------------------------------------------------
    bool GetKey(KeyCode key) const { return held_[Index(key)]; }
    bool GetKeyDown(KeyCode key) const { return down_[Index(key)]; }
    bool GetKeyUp(KeyCode key) const { return up_[Index(key)]; }
    // By name ("p", "escape", "left shift"); an unknown name reads false and is logged once.
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;

    // The strongest of the channels of that name and the on-screen control of that name, smoothed.
    // A name neither defines is logged once and reads 0.
    float GetAxis(std::string_view name) const;
    // The same without smoothing: -1, 0 or 1 for buttons.
    float GetAxisRaw(std::string_view name) const;
    // Held: a positive button of a channel of that name, a stick or trigger past half way, or the
    // on-screen button.
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    // Mouse buttons 0 left, 1 right, 2 middle.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Pixels from the bottom-left corner of the window; z is 0.
    Vector3 mousePosition() const { return {mousePosition_.x, mousePosition_.y, 0.0f}; }
    // Wheel steps this frame; y positive away from the player.
    Vector2 mouseScrollDelta() const { return scroll_; }
    // UTF-8 text typed this frame; Backspace adds "\b", Return and Enter add "\n".
    const std::string& inputString() const { return inputString_; }
    // A key, mouse button or pad button is held, or went down this frame.
    bool anyKey() const { return held_.any(); }
    bool anyKeyDown() const { return down_.any(); }
    // One entry per pad slot up to the last connected pad; empty for a slot whose pad went away.
    std::vector<std::string> GetJoystickNames() const;
    // A stick or trigger of pad 1 to 4, or the strongest of every pad for pad 0.
    float GetPadAxis(int pad, PadAxis axis) const;

    // Fingers on a touch screen this frame, in the order they went down.
    const std::vector<Touch>& touches() const { return touch_.touches(); }
    int touchCount() const { return static_cast<int>(touch_.touches().size()); }
    // The mouse's latest button or motion came from a finger: SDL turns taps into mouse events as
    // well, so on-screen controls that read both must not count such a pointer twice.
    bool mouseIsTouch() const { return mouseIsTouch_; }

    VirtualInput& virtualInput() { return virtual_; }
    const VirtualInput& virtualInput() const { return virtual_; }

    // --- the device feed -------------------------------------------------------------------------------
    // Keys, mouse buttons and the buttons of pads 1 to 4 (the any-pad codes are read-only).
    // A press shorter than a frame is still seen: held for one frame, released the next.
    void SimulateKey(KeyCode key, bool down);
    void SimulateMouseButton(int button, bool down);
    void SimulatePadButton(int pad, PadButton button, bool down);
    // Pixels from the bottom-left corner.
    void SimulateMousePosition(Vector2 pixels);
    void SimulateScroll(Vector2 steps);
    void SimulateText(std::string_view utf8);
    // A finger going down, moving or lifting at a window pixel (bottom-left origin).
    void SimulateTouch(std::int64_t fingerId, Vector2 pixels, bool down) {
        touch_.Report(fingerId, pixels, down);
    }
    void SetMouseIsTouch(bool fromTouch) { mouseIsTouch_ = fromTouch; }
    // The window size SDL's finger positions (fractions of their window) scale to when SDL has no window
    // for them, as when a test feeds finger events to a headless game.
    void SetFingerSurface(Vector2 pixels) { fingerSurface_ = pixels; }
    Vector2 fingerSurface() const { return fingerSurface_; }
    // Sticks -1 to 1 with right and up positive, triggers 0 to 1; values outside are clamped.
    void SimulateAxis(int pad, PadAxis axis, float value);
    // Takes the first free pad slot and returns it (1 to 4); 0 when all four are taken.
    // `deviceId` lets a back-end find the slot of its device again (PadOfDevice).
    int SimulatePadConnected(std::string name, int deviceId = -1);
    // Releases the pad's buttons and centres its sticks; the slot becomes free.
    void SimulatePadDisconnected(int pad);
    int PadOfDevice(int deviceId) const;
    // Releases every key and button (the window lost the focus).
    void ReleaseAll();

    // The SDL back-end (SdlInput.cpp): feeds one SDL event.
    void HandleSdlEvent(const SDL_Event& event);
    // Feeds every event the window pumps from now on; the window stops feeding a system that is gone.
    void ListenTo(Window& window);

private:
    struct KeyFeed {
        bool live = false;
        bool pressedSinceFrame = false;
    };
    struct Pad {
        bool connected = false;
        int deviceId = -1;
        std::string name;
        std::array<float, kPadAxisCount> liveAxes{};
        std::array<float, kPadAxisCount> axes{};
    };
    struct Channel {
        std::vector<std::size_t> bindings;
        float value = 0.0f;
        float raw = 0.0f;
        bool held = false;
        bool down = false;
        bool up = false;
    };

    static std::size_t Index(KeyCode key);
    void LatchKeys();
    void LatchAnyPadKeys();
    void LatchPointerAndText();
    void UpdateChannels(float deltaSeconds);
    // No key held, no mouse movement or scroll, sticks centred and no on-screen control.
    bool DevicesAtRest() const;
    float RawValue(const InputBinding& binding) const;
    float Smooth(const InputBinding& binding, float current, float raw, float deltaSeconds) const;
    bool Pressed(const InputBinding& binding, float raw) const;
    const Channel* FindChannel(std::string_view name) const;
    std::optional<KeyCode> KeyByName(std::string_view name) const;
    void ReportUnknown(std::string_view what, std::string_view name) const;

    std::vector<InputBinding> bindings_;
    std::vector<float> smoothed_; // per binding
    std::map<std::string, Channel, std::less<>> channels_;
    VirtualInput virtual_;
    TouchFeed touch_;
    bool mouseIsTouch_ = false;
    Vector2 fingerSurface_;

    std::array<KeyFeed, kKeyCodeCount> keyFeed_{};
    bool keysFed_ = false;        // a key was fed since the last frame
    bool channelsAtRest_ = false; // every channel and smoothed value was 0 after the last update
    std::bitset<kKeyCodeCount> held_;
    std::bitset<kKeyCodeCount> down_;
    std::bitset<kKeyCodeCount> up_;
    std::array<Pad, kMaxPads + 1> pads_{}; // slot 0 unused: pads are numbered from 1

    Vector2 liveMousePosition_;
    Vector2 mousePosition_;
    Vector2 mouseDelta_;
    Vector2 pendingScroll_;
    Vector2 scroll_;
    std::string pendingText_;
    std::string inputString_;

    mutable std::set<std::string, std::less<>> reported_;
    // Held by this system only: window listeners check it, so a window outliving the system feeds nothing.
    std::shared_ptr<InputSystem*> feedAnchor_ = std::make_shared<InputSystem*>(this);
};

} // namespace engine
