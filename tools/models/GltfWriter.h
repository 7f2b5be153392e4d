// Writes generated nodes, meshes and clips as standard glTF 2.0 (right-handed): every position, direction and
// rotation is mirrored across X on the way out (and every triangle's winding reversed), which the engine's
// loader undoes. Vectors inside extras are
// mirrored the same way through the helpers below.
#pragma once

#include "tools/models/MaterialLibrary.h"
#include "tools/models/SceneNode.h"

#include <filesystem>
#include <vector>

namespace models {

// Extras values in glTF space.
Json PositionJson(Vector3 v);
Json SizeJson(Vector3 v);
Json ColorJson(Color c);

struct GltfDocument {
    std::vector<SceneNode> roots;
    std::vector<AnimationClip> animations;
};

class GltfWriter {
public:
    // `texturesRoot` is the folder the materials' texture paths are relative to.
    GltfWriter(const MaterialLibrary& materials, std::filesystem::path texturesRoot)
        : materials_(materials), texturesRoot_(std::move(texturesRoot)) {}

    // Writes `file` (.gltf) and its binary data beside it as a .bin of the same stem: read as bytes, not
    // decoded from base64 text, so models load faster. Returns the bytes written.
    std::uintmax_t Write(const GltfDocument& document, const std::filesystem::path& file) const;

private:
    const MaterialLibrary& materials_;
    std::filesystem::path texturesRoot_;
};

} // namespace models
