// Primitive objects with shared meshes and one default material.
#include "engine/content/PrimitiveObject.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace engine {

namespace {
// Creates cubes and spheres that share one mesh per shape and one material, so changing either in
// place shows on all primitives using it. The shared assets are made on first use and kept in
// statics, and CreatePrimitive attaches them to a new object.
const std::shared_ptr<Material>& DefaultMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto made = std::make_shared<Material>(Shader::Find("Wildkart/Lit"));
        made->name = "Default-Material";
        return made;
    }();
    return material;
}

const std::shared_ptr<Mesh>& SharedMesh(PrimitiveType type) {
    static const std::shared_ptr<Mesh> cube = Primitives::Cube();
    static const std::shared_ptr<Mesh> sphere = Primitives::Sphere();
    // Whatever is not a cube counts as a sphere, here and in the collider choice below; a new
    // shape needs both extended.
    return type == PrimitiveType::Cube ? cube : sphere;
}
} // namespace

GameObject* CreatePrimitive(PrimitiveType type, std::string name) {
    GameObject* object = GameObject::Create(std::move(name));
    object->AddComponent<MeshFilter>()->sharedMesh = SharedMesh(type);
    object->AddComponent<MeshRenderer>()->setSharedMaterial(DefaultMaterial());
    if (type == PrimitiveType::Cube)
        object->AddComponent<BoxCollider>();
    else
        object->AddComponent<SphereCollider>();
    return object;
}

} // namespace engine
