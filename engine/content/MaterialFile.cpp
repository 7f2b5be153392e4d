// Reading material files.
#include "engine/content/MaterialFile.h"

#include "engine/platform/Log.h"

#include <nlohmann/json.hpp>

namespace engine::MaterialFile {

namespace {

using Json = nlohmann::json;

// Builds a Material from JSON text, taking each key only when it has the expected type. Parse
// rejects text that is not an object, picks the shader, then applies the optional settings one by
// one, so a bad entry costs only itself. The small readers above it check shapes through IsNumbers
// before converting. The JSON is read as const, where indexing a missing key is undefined, so each
// lookup is guarded by contains.
bool IsNumbers(const Json& value, std::size_t count) {
    if (!value.is_array() || value.size() < count) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!value[i].is_number()) return false;
    return true;
}

Color ColorOf(const Json& value, Color fallback) {
    if (!IsNumbers(value, 3)) return fallback;
    // A missing or non-numeric fourth element means opaque: [1, 0.5, 0] gets alpha 1.
    const float alpha = IsNumbers(value, 4) ? value[3].get<float>() : 1.0f;
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), alpha};
}

Vector2 PairOf(const Json& value, Vector2 fallback) {
    return IsNumbers(value, 2) ? Vector2(value[0].get<float>(), value[1].get<float>()) : fallback;
}

const Shader* ShaderOf(const Json& file, const std::string& label) {
    const std::string name = file.contains("shader") && file["shader"].is_string()
                                 ? file["shader"].get<std::string>()
                                 : std::string("Wildkart/Lit");
    if (const Shader* shader = Shader::Find(name)) return shader;
    Log::Warning("Material '" + label + "': no shader '" + name + "', using Wildkart/Lit");
    return Shader::Find("Wildkart/Lit");
}

} // namespace

std::shared_ptr<Material> Parse(std::string_view text, const std::string& name, const std::string& label,
                                const TextureLookup& textures) {
    // The false turns exceptions off: broken text gives a discarded value, tested next, instead of
    // throwing.
    const Json file = Json::parse(text, nullptr, false);
    if (file.is_discarded() || !file.is_object()) {
        Log::Error("Material '" + label + "' is not a readable material file");
        return nullptr;
    }
    auto material = std::make_shared<Material>(ShaderOf(file, label));
    material->name = name;
    // An absent key leaves the new material's own colour, while a malformed value sets white.
    if (file.contains("color")) material->setColor(ColorOf(file["color"], Color::white()));
    // `textures` may be an empty function, and calling one would throw.
    if (file.contains("mainTexture") && file["mainTexture"].is_string() && textures) {
        if (auto texture = textures(file["mainTexture"].get<std::string>()))
            material->setMainTexture(texture);
    }
    if (file.contains("mainTextureScale"))
        material->setMainTextureScale(PairOf(file["mainTextureScale"], {1.0f, 1.0f}));
    if (file.contains("mainTextureOffset"))
        material->setMainTextureOffset(PairOf(file["mainTextureOffset"], {0.0f, 0.0f}));
    if (file.contains("floats") && file["floats"].is_object())
        for (const auto& [property, value] : file["floats"].items())
            if (value.is_number()) material->SetFloat(property, value.get<float>());
    if (file.contains("colors") && file["colors"].is_object())
        for (const auto& [property, value] : file["colors"].items())
            if (IsNumbers(value, 3)) material->SetColor(property, ColorOf(value, Color::white()));
    // Only a number written as an integer counts: 2000 is taken, 2000.0 is ignored.
    if (file.contains("renderQueue") && file["renderQueue"].is_number_integer())
        material->setRenderQueue(file["renderQueue"].get<int>());
    return material;
}

} // namespace engine::MaterialFile
