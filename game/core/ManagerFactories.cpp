// The factory table.
#include "game/core/ManagerFactories.h"

#include "game/core/Debug.h"

#include <map>

namespace game {

namespace {
// Maps manager class names to functions that add the component. The map is built on first use, so
// registration may come at any time, but it must precede the Add that needs it.
std::map<std::string, ManagerFactories::Factory, std::less<>>& table() {
    static std::map<std::string, ManagerFactories::Factory, std::less<>> factories;
    return factories;
}
} // namespace

void ManagerFactories::Register(std::string aClassName, Factory aFactory) {
    table()[std::move(aClassName)] = std::move(aFactory);
}

engine::Component* ManagerFactories::Add(std::string_view aClassName, engine::GameObject& anObject) {
    // std::less<> lets the map compare a string_view directly, without building a string.
    auto found = table().find(aClassName);
    if (found == table().end()) {
        Debug::LogProblem("No manager class named " + std::string(aClassName) + "; the manager is not made");
        return nullptr;
    }
    return found->second(anObject);
}

} // namespace game
