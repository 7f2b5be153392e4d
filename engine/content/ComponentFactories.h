// Component types by name, for the "components" list of a node's extras: each entry is an object
// {"type": <name>, ...settings}. The engine registers its own types (SceneContent::Install); the game
// registers its components the same way. A factory adds its component to the object and applies the
// settings; it runs while the object is inactive, so the settings are in place before Awake.
#pragma once

#include "engine/render/ExtrasValue.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class ComponentFactories {
public:
    using Factory = std::function<Component*(GameObject& object, const ExtrasValue& settings)>;

    ComponentFactories() = delete;

    // A later registration of a type replaces the earlier one.
    static void Register(std::string type, Factory factory);
    static void Unregister(const std::string& type);
    static bool IsRegistered(std::string_view type);
    // Adds the component that settings["type"] names; null (and a logged warning) for an unknown type.
    static Component* Add(GameObject& object, const ExtrasValue& settings);
    // Adds every entry of a "components" list, with the object switched off meanwhile if it was on. The
    // components wake when it is switched back on, even on a node whose "active" false the loader applies
    // afterwards.
    static void AddAll(GameObject& object, const ExtrasValue& components);
};

} // namespace engine
