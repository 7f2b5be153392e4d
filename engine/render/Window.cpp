// Event listener bookkeeping shared by the window back-ends.
#include "engine/render/Window.h"

#include <algorithm>

namespace engine {

int Window::AddEventListener(EventListener listener) {
    const int id = nextListenerId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Window::RemoveEventListener(int id) {
    std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
}

void Window::Dispatch(const NativeEvent& event) {
    // A listener may add or remove listeners: walk a copy of the ids.
    std::vector<int> ids;
    ids.reserve(listeners_.size());
    for (const Entry& entry : listeners_)
        ids.push_back(entry.id);
    for (int id : ids) {
        auto it =
            std::find_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == listeners_.end()) continue;
        EventListener listener = it->listener;
        listener(event);
    }
}

} // namespace engine
