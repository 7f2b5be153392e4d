// Snapshots of the on-screen controls.
#include "engine/input/VirtualInput.h"

#include "engine/math/Mathf.h"

namespace engine {

// Keeps two sets of values for each named control: live ones, written by SetAxis, SetButton and
// Clear at any time, and a snapshot, read by the getters. BeginFrame carries live into snapshot,
// so a change shows only after its next call. Unknown names read as 0 or false.
void VirtualInput::SetAxis(std::string_view name, float value) {
    Get(name).liveAxis = Mathf::Clamp(value, -1.0f, 1.0f);
}

void VirtualInput::SetButton(std::string_view name, bool pressed) {
    Entry& entry = Get(name);
    entry.livePressed = pressed;
    if (pressed) entry.pressedSinceFrame = true;
}

void VirtualInput::Clear() {
    for (auto& [name, entry] : entries_) {
        // The snapshot is left alone, so a button held until now still reports up after the next
        // BeginFrame.
        entry.liveAxis = 0.0f;
        entry.livePressed = false;
        entry.pressedSinceFrame = false;
    }
}

float VirtualInput::GetAxis(std::string_view name) const {
    const Entry* entry = Find(name);
    return entry ? entry->axis : 0.0f;
}

bool VirtualInput::GetButton(std::string_view name) const {
    const Entry* entry = Find(name);
    return entry && entry->held;
}

bool VirtualInput::GetButtonDown(std::string_view name) const {
    const Entry* entry = Find(name);
    return entry && entry->down;
}

bool VirtualInput::GetButtonUp(std::string_view name) const {
    const Entry* entry = Find(name);
    return entry && entry->up;
}

void VirtualInput::BeginFrame() {
    for (auto& [name, entry] : entries_) {
        // A press already released again counts as held for this frame, then reports up in the
        // next.
        const bool held = entry.livePressed || entry.pressedSinceFrame;
        // Both edges compare with the last frame's held, so held is overwritten after them.
        entry.down = held && !entry.held;
        entry.up = !held && entry.held;
        entry.held = held;
        entry.pressedSinceFrame = false;
        entry.axis = entry.liveAxis;
    }
}

const VirtualInput::Entry* VirtualInput::Find(std::string_view name) const {
    auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : &found->second;
}

VirtualInput::Entry& VirtualInput::Get(std::string_view name) {
    auto found = entries_.find(name);
    if (found == entries_.end()) found = entries_.emplace(std::string(name), Entry{}).first;
    return found->second;
}

} // namespace engine
