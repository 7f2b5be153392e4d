// Shared and per-instance materials, and registration with the render system.
#include "engine/render/Renderer.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Transform.h"

namespace engine {

// Keeps a renderer's materials next to a list of flags telling which slots already hold its own
// copy. Both lists must stay the same length, since MakeInstance indexes them with one slot
// number. Setting a shared material clears its flag, so the next material() call copies again.
void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    instanced_.assign(materials_.size(), false);
}

const std::shared_ptr<Material>& Renderer::sharedMaterial() const {
    // The method returns a reference, so an empty list needs a null pointer that outlives the
    // call.
    static const std::shared_ptr<Material> none;
    return materials_.empty() ? none : materials_.front();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        instanced_.push_back(false);
        return;
    }
    materials_.front() = std::move(material);
    instanced_.front() = false;
}

void Renderer::MakeInstance(std::size_t slot) {
    // An empty slot stays unflagged, and a slot already copied keeps its copy, so changes made to
    // it last.
    if (instanced_[slot] || !materials_[slot]) return;
    auto copy = std::make_shared<Material>(*materials_[slot]);
    copy->name = materials_[slot]->name + " (Instance)";
    materials_[slot] = std::move(copy);
    instanced_[slot] = true;
}

const std::shared_ptr<Material>& Renderer::material() {
    if (!materials_.empty()) MakeInstance(0);
    return sharedMaterial();
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i)
        MakeInstance(i);
    return materials_;
}

void Renderer::OnEnable() {
    RenderSystem::Instance().AddRenderer(this);
}

void Renderer::OnDisable() {
    RenderSystem::Instance().RemoveRenderer(this);
}

long Renderer::lastRenderedFrame() {
    return RenderSystem::Instance().lastRenderedFrame();
}

Mesh* MeshRenderer::mesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* drawn = mesh();
    // Without a mesh the bounds are a box of no size at the object's position.
    if (!drawn) return Bounds(transform()->position(), Vector3::zero());
    return drawn->bounds().Transformed(transform()->localToWorldMatrix());
}

} // namespace engine
