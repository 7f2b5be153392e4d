// The engine's material file: a JSON description of a material, as the content generator writes it.
//
//   {"shader": "Wildkart/VertexColor", "color": [r, g, b, a], "mainTexture": "Tracks/Road_Texture",
//    "mainTextureScale": [x, y], "mainTextureOffset": [x, y], "floats": {"_VertexIntensity": 1},
//    "colors": {"_RimColor": [r, g, b, a]}, "renderQueue": 2000}
//
// Every key is optional. An unknown shader falls back to "Wildkart/Lit" (logged); a texture that cannot
// be found leaves the slot empty.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine::MaterialFile {

// Texture paths as the file names them; null when there is none.
using TextureLookup = std::function<std::shared_ptr<Texture2D>(const std::string& path)>;

// A new material named `name`, or null (with a logged error naming `label`) when the text is not a
// JSON object.
std::shared_ptr<Material> Parse(std::string_view text, const std::string& name, const std::string& label,
                                const TextureLookup& textures);

} // namespace engine::MaterialFile
