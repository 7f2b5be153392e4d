// Object identity, anchors and the static destroy entry points.
#include "engine/scene/Object.h"

#include "engine/scene/Runtime.h"

namespace engine {

namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), anchor_(std::make_shared<ObjectAnchor>()) {
    anchor_->target = this;
}

Object::~Object() {
    // Handles share ownership of the anchor, so it can outlive the object; clearing the target
    // makes them read null. This runs after derived destructors, so handles still resolve during
    // those.
    anchor_->target = nullptr;
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (object) Runtime::Current().QueueDestroy(object, delaySeconds);
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (object) Runtime::Current().sceneManager().MoveToDontDestroyOnLoad(object);
}

} // namespace engine
