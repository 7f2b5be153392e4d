// A static event of the advertisement controller: handlers added accumulate, Set replaces them all (the
// tracking event keeps a single subscriber), and Raise calls each in the order they came.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace game {

template <typename... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Handler aHandler) {
        handlers_.push_back({++nextId_, std::move(aHandler)});
        return nextId_;
    }
    int Set(Handler aHandler) {
        handlers_.clear();
        return Add(std::move(aHandler));
    }
    void Remove(int anId) {
        std::erase_if(handlers_, [anId](const Entry& entry) { return entry.id == anId; });
    }
    void Clear() { handlers_.clear(); }
    bool attached() const { return !handlers_.empty(); }
    std::size_t count() const { return handlers_.size(); }

    void Raise(Args... someArgs) const {
        // A handler may add or remove handlers while the event is raised.
        const std::vector<Entry> handlers = handlers_;
        for (const Entry& entry : handlers)
            entry.handler(someArgs...);
    }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int nextId_ = 0;
};

} // namespace game
