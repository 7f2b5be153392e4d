// Resolves a manager class name to the component it adds, so manager objects can be made by name.
#pragma once

#include "engine/scene/GameObject.h"

#include <functional>
#include <string>
#include <string_view>

namespace game {

class ManagerFactories {
public:
    using Factory = std::function<engine::Component*(engine::GameObject&)>;

    ManagerFactories() = delete;

    // The game registers each manager class once at start-up; a later registration of a name replaces it.
    static void Register(std::string aClassName, Factory aFactory);
    template <typename T>
    static void Register(std::string aClassName) {
        Register(std::move(aClassName), [](engine::GameObject& object) { return object.AddComponent<T>(); });
    }
    // Adds the named class's component to the object; null (and a logged error) for an unknown name.
    static engine::Component* Add(std::string_view aClassName, engine::GameObject& anObject);
};

} // namespace game
