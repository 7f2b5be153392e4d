// Material property storage with shader defaults.
#include "engine/render/Material.h"

namespace engine {

namespace {
// Ids start at 1 and go up with each material constructed, copies included, so no two materials
// share one.
std::uint64_t NextMaterialId() {
    static std::uint64_t next = 1;
    return next++;
}
// The lookup runs on the first call only, and its result is kept for the rest of the run.
const Shader* FallbackShader() {
    static const Shader* const fallback = Shader::Find("Unlit/Color");
    return fallback;
}
} // namespace

// A null shader is replaced here and ignored by setShader, because the other methods use shader_
// without checking it.
Material::Material(const Shader* aShader)
    : shader_(aShader ? aShader : FallbackShader()), id_(NextMaterialId()) {}

// The copy gets its own id and its own property entries, but the textures themselves are shared
// with the original.
Material::Material(const Material& other)
    : name(other.name), shader_(other.shader_), renderQueue_(other.renderQueue_), id_(NextMaterialId()),
      values_(other.values_), textures_(other.textures_) {}

// Stored values and textures survive the change, even those the new shader does not declare.
// Properties never set take the new shader's defaults from now on.
void Material::setShader(const Shader* aShader) {
    if (aShader) shader_ = aShader;
}

// Also true for a property the shader lacks once something was stored under that name, even just a
// texture offset or a null texture.
bool Material::HasProperty(std::string_view property) const {
    return shader_->HasProperty(property) || FindValue(property) || FindTexture(property);
}

// The pointer leads into values_, so use it before another property is added.
Material::ValueEntry* Material::FindValue(std::string_view property) {
    for (ValueEntry& entry : values_)
        if (entry.name == property) return &entry;
    return nullptr;
}

const Material::ValueEntry* Material::FindValue(std::string_view property) const {
    for (const ValueEntry& entry : values_)
        if (entry.name == property) return &entry;
    return nullptr;
}

const Material::TextureEntry* Material::FindTexture(std::string_view property) const {
    for (const TextureEntry& entry : textures_)
        if (entry.name == property) return &entry;
    return nullptr;
}

// Finds the entry or adds one with no texture, so offset and scale can be set before the texture.
// The setters use the reference at once, as a later addition may move the entries.
Material::TextureEntry& Material::TextureSlot(std::string_view property) {
    for (TextureEntry& entry : textures_)
        if (entry.name == property) return entry;
    textures_.push_back({std::string(property), nullptr});
    return textures_.back();
}

// Defaults are looked up at each read and not copied into values_, which is why they follow a
// change of shader.
Vector4 Material::DefaultValue(std::string_view property) const {
    if (const ShaderProperty* declared = shader_->FindProperty(property)) return declared->defaultValue;
    return {};
}

// Overwrites an existing entry, keeping one per name. The name is not checked against the shader.
void Material::SetValue(std::string_view property, Vector4 value) {
    if (ValueEntry* entry = FindValue(property))
        entry->value = value;
    else
        values_.push_back({std::string(property), value});
}

void Material::SetColor(std::string_view property, Color value) {
    SetValue(property, {value.r, value.g, value.b, value.a});
}

// A stored value wins over the shader's default.
Color Material::GetColor(std::string_view property) const {
    const ValueEntry* entry = FindValue(property);
    Vector4 v = entry ? entry->value : DefaultValue(property);
    return {v.x, v.y, v.z, v.w};
}

// Floats and colours share one store, with the float in x. Setting 0.5 on a name that held a
// colour leaves (0.5, 0, 0, 0), alpha included.
void Material::SetFloat(std::string_view property, float value) {
    SetValue(property, {value, 0, 0, 0});
}

float Material::GetFloat(std::string_view property) const {
    const ValueEntry* entry = FindValue(property);
    return entry ? entry->value.x : DefaultValue(property).x;
}

// Only the texture is replaced; the entry's offset and scale stay. Passing null clears the texture
// but keeps the entry.
void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    TextureSlot(property).texture = std::move(texture);
}

// Returns a reference, so a shared empty pointer stands in when there is no entry. Copy the result
// to keep the texture beyond a later SetTexture.
const std::shared_ptr<Texture>& Material::GetTexture(std::string_view property) const {
    static const std::shared_ptr<Texture> none;
    const TextureEntry* entry = FindTexture(property);
    return entry ? entry->texture : none;
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    TextureSlot(property).offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    const TextureEntry* entry = FindTexture(property);
    return entry ? entry->offset : Vector2{0.0f, 0.0f};
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) {
    TextureSlot(property).scale = scale;
}

// Falls back to one, not zero, so that a texture without an entry counts as unscaled.
Vector2 Material::GetTextureScale(std::string_view property) const {
    const TextureEntry* entry = FindTexture(property);
    return entry ? entry->scale : Vector2{1.0f, 1.0f};
}

} // namespace engine
