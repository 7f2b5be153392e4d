// Manager objects: one scene object "_" + class name per manager class, made by name.
#pragma once

#include "engine/scene/GameObject.h"

#include <string_view>

namespace game::Utils {

// The object "_" + class name (found, or created empty), with a component of the named class added.
engine::GameObject* CreateManagerObject(std::string_view aManagerClassName);

} // namespace game::Utils
