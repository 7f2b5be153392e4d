// Manager object creation.
#include "game/core/ManagerObjects.h"

#include "game/core/ManagerFactories.h"

namespace game::Utils {

// Finds or creates the manager's object and has the factory table add its component. The object
// comes back even when the class name is unknown.
engine::GameObject* CreateManagerObject(std::string_view aManagerClassName) {
    std::string objectName = "_" + std::string(aManagerClassName);
    engine::GameObject* object = engine::GameObject::Find(objectName);
    if (!object) object = engine::GameObject::Create(objectName);
    ManagerFactories::Add(aManagerClassName, *object);
    return object;
}

} // namespace game::Utils
