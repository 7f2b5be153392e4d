// The materials of the generated content: their engine description (written as Materials/<path>.json) and
// the look the glTF files give them.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace models {

struct MaterialInfo {
    // Path under Materials/ without extension, e.g. "Tracks/CityTrack1/CityRoad".
    std::string path;
    std::string shader = "Wildkart/VertexColor";
    engine::Color color = engine::Color::white();
    // Path under Textures/ without extension; empty for none.
    std::string mainTexture;
    engine::Vector2 mainTextureScale{1, 1};
    engine::Vector2 mainTextureOffset{0, 0};
    nlohmann::json floats = nlohmann::json::object();
    nlohmann::json colors = nlohmann::json::object();
    int renderQueue = 2000;
    bool doubleSided = false;

    bool transparent() const { return shader == "Wildkart/Transparent" || shader == "Wildkart/Additive"; }
    nlohmann::json ToJson() const;
};

// Materials by the name the meshes use for their sub-meshes.
class MaterialLibrary {
public:
    MaterialInfo& Define(const std::string& name, MaterialInfo info);
    const MaterialInfo* Find(const std::string& name) const;
    const std::map<std::string, MaterialInfo>& all() const { return materials_; }

private:
    std::map<std::string, MaterialInfo> materials_;
};

} // namespace models
