// Told when a watched object may need looking at again: its Transform or an ancestor's moved, turned, was
// rescaled or reparented, or the object changed layer. Lets a system track a few changes among many
// objects instead of polling all of them.
#pragma once

namespace engine {

class ObjectWatcher {
public:
    // Called on every change, possibly many times before the watcher looks; it must stay cheap.
    virtual void WatchedObjectChanged() = 0;

protected:
    ~ObjectWatcher() = default;
};

} // namespace engine
