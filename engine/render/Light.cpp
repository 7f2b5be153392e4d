// Light registration with the render system.
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void Light::OnEnable() {
    RenderSystem::Instance().AddLight(this);
}

void Light::OnDisable() {
    RenderSystem::Instance().RemoveLight(this);
}

} // namespace engine
