// Device state snapshots, axis smoothing and the named channels.
#include "engine/input/InputSystem.h"

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Time.h"

#include <cmath>

namespace engine {

namespace {

// A stick or trigger counts as a held button past half way.
constexpr float kAnalogPressPoint = 0.5f;

// A missing resource is logged but not fatal: the empty list gives a system without channels,
// while key, mouse and pad queries still work.
std::vector<InputBinding> LoadGameBindings() {
    const std::string_view resource = InputSystem::kBindingsResource;
    std::optional<std::string> text = Resources::LoadText(resource);
    if (!text) {
        Log::Error("Input: the bindings " + std::string(resource) +
                   " were not found; no named axes or buttons");
        return {};
    }
    return ParseBindings(*text, resource);
}

// The stronger of two values; the first on a tie.
float Strongest(float a, float b) {
    return Mathf::Abs(b) > Mathf::Abs(a) ? b : a;
}

// Rescales what lies beyond the dead zone so the result starts from 0 at its edge and still
// reaches 1 at full travel. With dead 0.2, an input of 0.6 gives 0.4 / 0.8 = 0.5, and -0.6 gives
// -0.5.
float ApplyDeadZone(float value, float dead) {
    const float magnitude = Mathf::Abs(value);
    // A dead zone of 1 or more silences the axis; this test also keeps the division below from
    // dividing by zero.
    if (magnitude <= dead || dead >= 1.0f) return 0.0f;
    return Mathf::Sign(value) * (magnitude - dead) / (1.0f - dead);
}

} // namespace

InputSystem::InputSystem() : InputSystem(LoadGameBindings()) {}

InputSystem::InputSystem(std::vector<InputBinding> bindings) {
    SetBindings(std::move(bindings));
}

// Rebuilds all channels from scratch, so their held flags start false: a button held across the
// change reports a new press at the next update.
void InputSystem::SetBindings(std::vector<InputBinding> bindings) {
    bindings_ = std::move(bindings);
    // Runs parallel to bindings_, with the same index in both, so the two must be resized
    // together.
    smoothed_.assign(bindings_.size(), 0.0f);
    channels_.clear();
    // Forces the next BeginFrame to update the new channels even if no device moves.
    channelsAtRest_ = false;
    // Bindings that share a name gather in one channel. Channels keep indices into bindings_, so
    // any change to that vector's order or size has to rebuild them.
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        channels_[bindings_[i].name].bindings.push_back(i);
}

// Old bindings of the given names go first, then the new ones are appended. A listed name without
// a new binding loses its channel, and a new binding whose name is not listed joins the channel
// that already has that name.
void InputSystem::ReplaceChannels(const std::set<std::string, std::less<>>& names,
                                  std::vector<InputBinding> bindings) {
    std::erase_if(bindings_, [&names](const InputBinding& binding) { return names.contains(binding.name); });
    for (InputBinding& binding : bindings)
        bindings_.push_back(std::move(binding));
    // The parameter is taken by value, so it holds the contents before SetBindings assigns to
    // bindings_ again.
    SetBindings(std::move(bindings_));
}

// --- the frame snapshot -----------------------------------------------------------------------------------

void InputSystem::BeginFrame() {
    // Nothing held, pressed or released, and no key fed since: the latch would leave every key as it is.
    if (keysFed_ || held_.any() || down_.any() || up_.any()) {
        // The pads' own codes must be latched first, because the any-pad codes are worked out from
        // this frame's held_.
        LatchKeys();
        LatchAnyPadKeys();
    }
    keysFed_ = false;
    // Mouse movement, scroll and pad axes are latched before the channels, which read them in
    // RawValue.
    LatchPointerAndText();
    for (Pad& pad : pads_)
        pad.axes = pad.liveAxes;
    virtual_.BeginFrame();
    touch_.BeginFrame();
    // Channels at rest stay there while every device is still (a headless race, a player away).
    if (!channelsAtRest_ || !DevicesAtRest()) UpdateChannels(Time::unscaledDeltaTime());
}

// Judges the latched state, so it has to run after the latches in BeginFrame. It does not look at
// releases; channelsAtRest_ covers those, since a channel that was held last frame is not at rest.
bool InputSystem::DevicesAtRest() const {
    // Exact zeros: the smallest movement still reaches a mouse channel.
    const bool moved =
        mouseDelta_.x != 0.0f || mouseDelta_.y != 0.0f || scroll_.x != 0.0f || scroll_.y != 0.0f;
    if (held_.any() || moved || !virtual_.empty()) return false;
    for (const Pad& pad : pads_)
        for (float axis : pad.axes)
            if (axis != 0.0f) return false;
    return true;
}

// Turns the feed into this frame's held state and edges. Code 0 is skipped, so its bits stay clear
// and None reads as not held.
void InputSystem::LatchKeys() {
    for (std::size_t code = 1; code < keyFeed_.size(); ++code) {
        // The any-pad codes have no feed of their own. Latching them here would clear their held
        // bit every frame, and LatchAnyPadKeys would then see a new press each time.
        if (IsPadKey(static_cast<KeyCode>(code)) && PadOfKey(static_cast<KeyCode>(code)) == 0) continue;
        KeyFeed& feed = keyFeed_[code];
        // A key pressed and released between two frames has live false but pressedSinceFrame true,
        // so it counts as held now and gives its up edge next frame.
        const bool held = feed.live || feed.pressedSinceFrame;
        // Both edges compare against last frame's held_, so they must be set before it is
        // overwritten.
        down_[code] = held && !held_[code];
        up_[code] = !held && held_[code];
        held_[code] = held;
        feed.pressedSinceFrame = false;
    }
}

// The any-pad codes follow the pads' own: held while one pad holds the button.
void InputSystem::LatchAnyPadKeys() {
    for (int button = 0; button < kPadButtonCount; ++button) {
        bool held = false;
        for (int pad = 1; pad <= kMaxPads; ++pad)
            held = held || held_[Index(PadKey(pad, static_cast<PadButton>(button)))];
        const std::size_t any = Index(PadKey(0, static_cast<PadButton>(button)));
        // The edges belong to the group: if pad 1 holds A and pad 2 presses it too, there is no
        // second down, and up comes only when both have let go.
        down_[any] = held && !held_[any];
        up_[any] = !held && held_[any];
        held_[any] = held;
    }
}

void InputSystem::LatchPointerAndText() {
    // The movement is taken before the old position is overwritten. Going from x 100 to 130 gives
    // 30, however many motion events came between.
    mouseDelta_ = liveMousePosition_ - mousePosition_;
    mousePosition_ = liveMousePosition_;
    scroll_ = pendingScroll_;
    pendingScroll_ = Vector2::zero();
    inputString_ = std::move(pendingText_);
    // A moved-from string has unspecified contents, so it is cleared before new text is appended.
    pendingText_.clear();
}

// Combines the bindings of each channel, then its on-screen control, into one value, raw value and
// held state, and derives the edges from the combined held state.
void InputSystem::UpdateChannels(float deltaSeconds) {
    bool atRest = true;
    for (auto& [name, channel] : channels_) {
        float value = 0.0f;
        float raw = 0.0f;
        bool held = false;
        for (std::size_t index : channel.bindings) {
            const InputBinding& binding = bindings_[index];
            const float bindingRaw = RawValue(binding);
            smoothed_[index] = Smooth(binding, smoothed_[index], bindingRaw, deltaSeconds);
            // A released button may still be gliding back to 0; updates must go on until it
            // arrives.
            atRest = atRest && smoothed_[index] == 0.0f;
            // The larger magnitude wins and nothing is summed: 0.4 and -0.7 give -0.7.
            value = Strongest(value, smoothed_[index]);
            raw = Strongest(raw, bindingRaw);
            held = held || Pressed(binding, bindingRaw);
        }
        if (virtual_.Knows(name)) {
            value = Strongest(value, virtual_.GetAxis(name));
            raw = Strongest(raw, virtual_.GetAxis(name));
            held = held || virtual_.GetButton(name);
        }
        // The previous held state is still in the channel here. Pressing a second binding while
        // the first is held gives no new down edge.
        channel.down = held && !channel.held;
        channel.up = !held && channel.held;
        channel.held = held;
        channel.value = value;
        channel.raw = raw;
        // An up edge counts as activity, so one more update follows to clear it; otherwise
        // GetButtonUp would stay true while the devices are still.
        atRest = atRest && !held && !channel.up && value == 0.0f && raw == 0.0f;
    }
    channelsAtRest_ = atRest;
}

float InputSystem::RawValue(const InputBinding& binding) const {
    float raw = 0.0f;
    switch (binding.kind) {
    case InputBinding::Kind::Buttons: {
        auto heldKey = [this](KeyCode key) { return key != KeyCode::None && GetKey(key); };
        // The main and alternative keys count once together, and opposite directions held at once
        // cancel to 0.
        if (heldKey(binding.positive) || heldKey(binding.altPositive)) raw += 1.0f;
        if (heldKey(binding.negative) || heldKey(binding.altNegative)) raw -= 1.0f;
        break;
    }
    case InputBinding::Kind::Mouse:
        switch (binding.mouseAxis) {
        case MouseAxis::X:
            raw = mouseDelta_.x;
            break;
        case MouseAxis::Y:
            raw = mouseDelta_.y;
            break;
        case MouseAxis::Wheel:
            raw = scroll_.y;
            break;
        }
        raw *= binding.sensitivity;
        break;
    case InputBinding::Kind::PadAxis:
        // The dead zone applies before sensitivity: with dead 0.2 and sensitivity 2, a stick at
        // 0.6 becomes 0.5 and then 1.0.
        raw = ApplyDeadZone(GetPadAxis(binding.pad, binding.padAxis), binding.dead) * binding.sensitivity;
        // A positive half drops negative values, a negative half drops positive ones, and 0 keeps
        // both. Inversion comes afterwards, so half refers to the stick's own direction.
        if (binding.half * raw < 0.0f) raw = 0.0f;
        break;
    }
    return binding.invert ? -raw : raw;
}

// Buttons move the value towards their direction at `sensitivity` and back to 0 at `gravity` units per
// second; mouse and pad values are used as they are.
float InputSystem::Smooth(const InputBinding& binding, float current, float raw, float deltaSeconds) const {
    if (binding.kind != InputBinding::Kind::Buttons) return raw;
    if (raw == 0.0f) return Mathf::MoveTowards(current, 0.0f, binding.gravity * deltaSeconds);
    // With snap, a reversal restarts from 0. At 0.8 with raw -1, sensitivity 3 and a 0.1 second
    // frame, the result is -0.3; without snap it would be 0.5.
    if (binding.snap && current != 0.0f && Mathf::Sign(current) != Mathf::Sign(raw)) current = 0.0f;
    return Mathf::MoveTowards(current, raw, binding.sensitivity * deltaSeconds);
}

// Buttons are judged by their positive keys, not by raw, which is 0 when both directions are held
// and changes sign with invert. Negative keys move the axis but do not press the button, and mouse
// movement does not either.
bool InputSystem::Pressed(const InputBinding& binding, float raw) const {
    switch (binding.kind) {
    case InputBinding::Kind::Buttons:
        return (binding.positive != KeyCode::None && GetKey(binding.positive)) ||
               (binding.altPositive != KeyCode::None && GetKey(binding.altPositive));
    case InputBinding::Kind::PadAxis:
        // The raw value already includes dead zone and sensitivity: with dead 0.2 and sensitivity
        // 1, a stick at 0.55 gives 0.4375 and is not yet pressed.
        return Mathf::Abs(raw) >= kAnalogPressPoint;
    case InputBinding::Kind::Mouse:
        break;
    }
    return false;
}

// --- queries ----------------------------------------------------------------------------------------------

std::size_t InputSystem::Index(KeyCode key) {
    const int code = static_cast<int>(key);
    return code > 0 && code < kKeyCodeCount ? static_cast<std::size_t>(code) : 0;
}

bool InputSystem::GetKey(std::string_view name) const {
    auto key = KeyByName(name);
    return key && GetKey(*key);
}

bool InputSystem::GetKeyDown(std::string_view name) const {
    auto key = KeyByName(name);
    return key && GetKeyDown(*key);
}

bool InputSystem::GetKeyUp(std::string_view name) const {
    auto key = KeyByName(name);
    return key && GetKeyUp(*key);
}

// A channel's value already includes the on-screen control of the same name; the fallback serves
// names that have only such a control.
float InputSystem::GetAxis(std::string_view name) const {
    if (const Channel* channel = FindChannel(name)) return channel->value;
    return virtual_.GetAxis(name);
}

float InputSystem::GetAxisRaw(std::string_view name) const {
    if (const Channel* channel = FindChannel(name)) return channel->raw;
    return virtual_.GetAxis(name);
}

bool InputSystem::GetButton(std::string_view name) const {
    if (const Channel* channel = FindChannel(name)) return channel->held;
    return virtual_.GetButton(name);
}

bool InputSystem::GetButtonDown(std::string_view name) const {
    if (const Channel* channel = FindChannel(name)) return channel->down;
    return virtual_.GetButtonDown(name);
}

bool InputSystem::GetButtonUp(std::string_view name) const {
    if (const Channel* channel = FindChannel(name)) return channel->up;
    return virtual_.GetButtonUp(name);
}

// The range check keeps the sum within Mouse0 to Mouse6; button 7 would otherwise land on PadA.
bool InputSystem::GetMouseButton(int button) const {
    return button >= 0 && button <= 6 &&
           GetKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
}

bool InputSystem::GetMouseButtonDown(int button) const {
    return button >= 0 && button <= 6 &&
           GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
}

bool InputSystem::GetMouseButtonUp(int button) const {
    return button >= 0 && button <= 6 &&
           GetKeyUp(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
}

std::vector<std::string> InputSystem::GetJoystickNames() const {
    std::vector<std::string> names;
    // The last connected pad decides the size: with pads 1 and 3 connected there are three
    // entries, the second one empty.
    for (int pad = 1; pad <= kMaxPads; ++pad)
        if (pads_[static_cast<std::size_t>(pad)].connected) names.resize(static_cast<std::size_t>(pad));
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = pads_[i + 1].name;
    return names;
}

// Reads the latched axes, not liveAxes, so the answer stays the same within a frame. Pad numbers
// outside 0 to 4 read 0.
float InputSystem::GetPadAxis(int pad, PadAxis axis) const {
    const auto slot = static_cast<std::size_t>(axis);
    if (pad >= 1 && pad <= kMaxPads) return pads_[static_cast<std::size_t>(pad)].axes[slot];
    float strongest = 0.0f;
    if (pad == 0)
        for (int each = 1; each <= kMaxPads; ++each)
            strongest = Strongest(strongest, pads_[static_cast<std::size_t>(each)].axes[slot]);
    return strongest;
}

// Null means no channel, which is logged only if no on-screen control has the name either.
const InputSystem::Channel* InputSystem::FindChannel(std::string_view name) const {
    auto found = channels_.find(name);
    if (found != channels_.end()) return &found->second;
    if (!virtual_.Knows(name)) ReportUnknown("axis or button", name);
    return nullptr;
}

std::optional<KeyCode> InputSystem::KeyByName(std::string_view name) const {
    auto key = KeyCodeFromName(name);
    if (!key) ReportUnknown("key", name);
    return key;
}

void InputSystem::ReportUnknown(std::string_view what, std::string_view name) const {
    // The kind is part of the entry, so one name can be reported once as a key and once as an axis
    // or button.
    const std::string entry = std::string(what) + ":" + std::string(name);
    if (reported_.insert(entry).second)
        Log::Error("Input: no " + std::string(what) + " named \"" + std::string(name) + "\"");
}

// --- the device feed --------------------------------------------------------------------------------------

void InputSystem::SimulateKey(KeyCode key, bool down) {
    const std::size_t code = Index(key);
    if (code == 0) return;
    if (IsPadKey(key) && PadOfKey(key) == 0) {
        Log::Warning("Input: " + KeyName(key) + " stands for any pad; press the button of pad 1 to 4");
        return;
    }
    keyFeed_[code].live = down;
    // A release clears only live; this flag lasts until the next latch, so a short press is not
    // lost.
    if (down) keyFeed_[code].pressedSinceFrame = true;
    keysFed_ = true;
}

void InputSystem::SimulateMouseButton(int button, bool down) {
    if (button >= 0 && button <= 6)
        SimulateKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button), down);
}

void InputSystem::SimulatePadButton(int pad, PadButton button, bool down) {
    if (pad >= 1 && pad <= kMaxPads) SimulateKey(PadKey(pad, button), down);
}

void InputSystem::SimulateMousePosition(Vector2 pixels) {
    liveMousePosition_ = pixels;
}

// Adds up until the next frame takes the total, whereas a mouse position simply replaces the last
// one.
void InputSystem::SimulateScroll(Vector2 steps) {
    pendingScroll_ += steps;
}

void InputSystem::SimulateText(std::string_view utf8) {
    pendingText_ += utf8;
}

void InputSystem::SimulateAxis(int pad, PadAxis axis, float value) {
    // NaN has to be stopped here, since comparisons in a clamp do not catch it.
    if (pad < 1 || pad > kMaxPads || !std::isfinite(value)) return;
    const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
    pads_[static_cast<std::size_t>(pad)].liveAxes[static_cast<std::size_t>(axis)] =
        Mathf::Clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
}

int InputSystem::SimulatePadConnected(std::string name, int deviceId) {
    for (int pad = 1; pad <= kMaxPads; ++pad) {
        Pad& slot = pads_[static_cast<std::size_t>(pad)];
        if (slot.connected) continue;
        // Starts the slot afresh, so no axis value of an earlier pad remains.
        slot = Pad{};
        slot.connected = true;
        slot.deviceId = deviceId;
        slot.name = std::move(name);
        return pad;
    }
    // The name is moved only when a slot is taken, so it is still intact here.
    Log::Warning("Input: a fifth pad \"" + name + "\" was connected; only four are read");
    return 0;
}

void InputSystem::SimulatePadDisconnected(int pad) {
    if (pad < 1 || pad > kMaxPads) return;
    // Goes through the key feed, so buttons that were held give their up edge in the next frame.
    for (int button = 0; button < kPadButtonCount; ++button)
        SimulatePadButton(pad, static_cast<PadButton>(button), false);
    Pad& slot = pads_[static_cast<std::size_t>(pad)];
    slot.connected = false;
    slot.deviceId = -1;
    slot.name.clear();
    slot.liveAxes.fill(0.0f);
}

int InputSystem::PadOfDevice(int deviceId) const {
    for (int pad = 1; pad <= kMaxPads; ++pad)
        if (pads_[static_cast<std::size_t>(pad)].connected &&
            pads_[static_cast<std::size_t>(pad)].deviceId == deviceId)
            return pad;
    return 0;
}

// Leaves pressedSinceFrame alone, so a press that arrived since the last frame is still seen for
// one frame.
void InputSystem::ReleaseAll() {
    for (KeyFeed& feed : keyFeed_)
        feed.live = false;
    keysFed_ = true;
    touch_.LiftAll();
}

} // namespace engine
