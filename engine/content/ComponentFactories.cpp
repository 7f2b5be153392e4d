// The registry of component types by name.
#include "engine/content/ComponentFactories.h"

#include "engine/platform/Log.h"

#include <map>

namespace engine {

namespace {
// Maps type names to factories and uses them to put components on objects. The map is built on
// first use, so registration works even during static initialisation. Its transparent comparison
// lets a string_view be looked up without building a string. AddAll feeds each list entry to Add,
// which finds the factory and runs it.
std::map<std::string, ComponentFactories::Factory, std::less<>>& factories() {
    static std::map<std::string, ComponentFactories::Factory, std::less<>> registry;
    return registry;
}
} // namespace

void ComponentFactories::Register(std::string type, Factory factory) {
    factories()[std::move(type)] = std::move(factory);
}

void ComponentFactories::Unregister(const std::string& type) {
    factories().erase(type);
}

bool ComponentFactories::IsRegistered(std::string_view type) {
    return factories().find(type) != factories().end();
}

Component* ComponentFactories::Add(GameObject& object, const ExtrasValue& settings) {
    const ExtrasValue* type = settings.Find("type");
    const std::string name = type ? type->AsString() : std::string();
    auto it = factories().find(name);
    if (it == factories().end()) {
        Log::Write(LogLevel::Warning, "No component type '" + name + "' to add", object.name());
        return nullptr;
    }
    // A copy: a factory may register further types.
    Factory factory = it->second;
    return factory(object, settings);
}

void ComponentFactories::AddAll(GameObject& object, const ExtrasValue& components) {
    // Returns before touching the active state, so an object with nothing to add is not switched
    // off and on.
    if (!components.isArray() || components.items().empty()) return;
    const bool wasActive = object.activeSelf();
    if (wasActive) object.SetActive(false);
    // Entries that are not objects are skipped silently; an unknown type is logged by Add and the
    // rest still follow.
    for (const ExtrasValue& settings : components.items())
        if (settings.isObject()) Add(object, settings);
    if (wasActive) object.SetActive(true);
}

} // namespace engine
