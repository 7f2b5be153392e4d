// Material descriptions in the engine's material file form.
#include "tools/models/MaterialLibrary.h"

namespace models {

// Turns a material's settings into JSON and keeps materials by name. The texture's scale and
// offset are written only along with a texture, and path and doubleSided are not written at all.
nlohmann::json MaterialInfo::ToJson() const {
    nlohmann::json j;
    j["shader"] = shader;
    j["color"] = {color.r, color.g, color.b, color.a};
    if (!mainTexture.empty()) {
        j["mainTexture"] = mainTexture;
        j["mainTextureScale"] = {mainTextureScale.x, mainTextureScale.y};
        j["mainTextureOffset"] = {mainTextureOffset.x, mainTextureOffset.y};
    }
    j["floats"] = floats;
    if (!colors.empty()) j["colors"] = colors;
    j["renderQueue"] = renderQueue;
    return j;
}

// Defining a name again replaces its material. The returned reference survives later additions,
// since a std::map does not move its entries.
MaterialInfo& MaterialLibrary::Define(const std::string& name, MaterialInfo info) {
    return materials_.insert_or_assign(name, std::move(info)).first->second;
}

const MaterialInfo* MaterialLibrary::Find(const std::string& name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : &it->second;
}

} // namespace models
