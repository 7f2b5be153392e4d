// What every visible component shares: its materials (one per sub-mesh), shadow switches and bounds.
//
// Shared materials are assets that several renderers may use; `material()` gives this renderer its own
// copy, made on first use, which it keeps from then on. Renderers register with the render system
// while enabled and active.
#pragma once

#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace engine {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Component {
public:
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The first material, or null.
    const std::shared_ptr<Material>& sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own copy of its first material (null without one).
    const std::shared_ptr<Material>& material();
    void setMaterial(std::shared_ptr<Material> material) { setSharedMaterial(std::move(material)); }
    // Own copies of every material.
    const std::vector<std::shared_ptr<Material>>& materials();

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    // World-space bounds of what it draws.
    virtual Bounds bounds() const = 0;
    // Whether a camera drew it in the last rendered frame.
    bool isVisible() const { return visibleFrame_ >= 0 && visibleFrame_ + 1 >= lastRenderedFrame(); }
    void MarkVisible(long frame) { visibleFrame_ = frame; }

    void Awake() override { SkipFrameHooks(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    static long lastRenderedFrame();
    void MakeInstance(std::size_t slot);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> instanced_;
    long visibleFrame_ = -1;
};

} // namespace engine
