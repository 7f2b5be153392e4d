// A shader with values for its named properties: colours, floats, vectors and textures (each texture
// with an offset and a scale), and a render queue.
//
// Materials are shared by shared_ptr: a renderer's shared material is the asset itself; its
// per-instance material (Renderer::material) is a copy made on first use. A property that was never set
// reads as the shader's default; a property the shader does not declare can still be set and read.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Material {
public:
    // A null shader falls back to "Unlit/Color".
    explicit Material(const Shader* aShader);
    // A copy with the same shader and values (a per-instance material), under a new identity.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    std::string name;

    const Shader* shader() const { return shader_; }
    // Values already set stay; the render queue follows the new shader unless set explicitly.
    void setShader(const Shader* aShader);
    bool HasProperty(std::string_view property) const;

    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    // Null when no texture was set.
    const std::shared_ptr<Texture>& GetTexture(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vector2 scale);
    Vector2 GetTextureScale(std::string_view property) const;

    // The shader's main colour (Shader::mainColor) and "_MainTex".
    Color color() const { return GetColor(shader_->mainColor); }
    void setColor(Color value) { SetColor(shader_->mainColor, value); }
    const std::shared_ptr<Texture>& mainTexture() const { return GetTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void setMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void setMainTextureScale(Vector2 scale) { SetTextureScale("_MainTex", scale); }

    // The shader's queue unless set; set -1 to follow the shader again.
    int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue; }
    void setRenderQueue(int queue) { renderQueue_ = queue; }

    // Unique for the run; the renderer batches draws of one material by it.
    std::uint64_t id() const { return id_; }

private:
    struct ValueEntry {
        std::string name;
        Vector4 value;
    };
    struct TextureEntry {
        std::string name;
        std::shared_ptr<Texture> texture;
        Vector2 offset{0.0f, 0.0f};
        Vector2 scale{1.0f, 1.0f};
    };
    ValueEntry* FindValue(std::string_view property);
    const ValueEntry* FindValue(std::string_view property) const;
    TextureEntry& TextureSlot(std::string_view property);
    const TextureEntry* FindTexture(std::string_view property) const;
    Vector4 DefaultValue(std::string_view property) const;
    void SetValue(std::string_view property, Vector4 value);

    const Shader* shader_;
    int renderQueue_ = -1;
    std::uint64_t id_;
    std::vector<ValueEntry> values_;
    std::vector<TextureEntry> textures_;
};

} // namespace engine
