// Interface layouts as data: "ui/<name>.json" files holding a tree of named objects with their widget
// components, read into a GameObject tree at run time (the format is described in assets/ui/README.md).
// Bad entries (unknown component types, fields of the wrong kind, unknown enum names, unresolved
// targets) are logged with the file and the entry's path and skipped; the rest of the layout loads.
#pragma once

#include "engine/render/ExtrasValue.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;

class UILayout {
public:
    UILayout() = delete;

    // Reads "ui/<name>.json" from the resource store and builds it under `parent` (null: the scene's top
    // level). The new tree's root object, or null (logged) when the file is missing or not a layout.
    static GameObject* Load(std::string_view name, Transform* parent = nullptr);
    // The same from the text of a layout; `source` names it in the log.
    static GameObject* Build(std::string_view text, Transform* parent, std::string_view source);

    // A component type of the game's own for the "components" lists, read from the entry's fields. The
    // built-in widget types keep their names; a later registration of a type replaces the earlier one.
    using ComponentReader = std::function<void(GameObject& object, const ExtrasValue& fields)>;
    static void RegisterComponent(std::string type, ComponentReader reader);
};

} // namespace engine
