// Ready-made objects: a mesh primitive with its renderer and a fitting collider, like a scene editor's
// "create cube".
#pragma once

#include "engine/scene/GameObject.h"

#include <string>

namespace engine {

enum class PrimitiveType { Cube, Sphere };

// A new object in the active scene: the shared unit mesh, a renderer with the default material, and a box
// (cube) or sphere collider of the mesh's size.
GameObject* CreatePrimitive(PrimitiveType type, std::string name = "GameObject");

} // namespace engine
