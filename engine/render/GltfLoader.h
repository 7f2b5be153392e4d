// Loads glTF 2.0 files (.gltf with embedded or neighbouring buffers and images, or .glb) into model
// assets, cached by path so that instantiating a model again is cheap. Without a window, images are decoded
// only when something reads them.
//
// Space: glTF is right-handed (+Y up, +Z forward, +X left); the engine is left-handed (+X right). The
// loader mirrors X: positions, normals and translations have x negated, rotations (x, y, z, w) become
// (x, -y, -z, w), and every triangle's winding is reversed so that front faces stay front faces.
// Texture coordinates flip vertically (glTF counts rows from the top). glTF cameras and lights look
// along -Z; their nodes are turned half a turn about Y (children keep their poses) so that they look
// along the engine's +Z.
//
// Materials: base colour factor and texture give "_Color" and "_MainTex"; alphaMode BLEND gives
// "Wildkart/Transparent", MASK "Wildkart/Cutout" (with "_Cutoff"), OPAQUE "Wildkart/Lit", and
// KHR_materials_unlit "Unlit/VertexColor". A material's extras may name a shader ({"shader": "..."}), set
// properties ({"properties" | "floats" | "colors": {"_VertexIntensity": 1, "_RimColor": [1, 1, 1, 0.3]}})
// and a render queue ({"renderQueue": 2450}).
//
// Node extras: "layer" (number or layer name), "tag" (string), "active" (bool) and "cameraEnabled"
// (bool) are applied by the loader; every other key goes to the handler registered for it, so physics
// colliders and game components attach themselves without the loader knowing them. Animations become
// AnimationClips (translation, rotation and scale channels; step keys are kept, cubic splines use their
// key values); an animation's extras may set {"wrapMode": "Loop" | "Once" | "PingPong" |
// "ClampForever"}.
//
// A missing, truncated or corrupt file is refused with a logged error naming the file, and the caller
// gets null. Buffer and image files must lie inside the model's folder or an asset root (Resources);
// models read from memory read no files at all. Main thread only.
#pragma once

#include "engine/render/ExtrasValue.h"
#include "engine/render/ModelAsset.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace engine {

class GameObject;

class GltfLoader {
public:
    using ExtrasHandler = std::function<void(GameObject& object, const ExtrasValue& value)>;
    // Called at instantiation for every node whose extras hold `key`; a later registration replaces it.
    static void RegisterExtrasHandler(std::string key, ExtrasHandler handler);
    static void UnregisterExtrasHandler(const std::string& key);
    // Called at instantiation on the new root object when the model has animation clips (the animation
    // component attaches itself here).
    using AnimationHandler =
        std::function<void(GameObject& root, const std::vector<std::shared_ptr<const AnimationClip>>& clips)>;
    static void SetAnimationHandler(AnimationHandler handler);

    // The model in `file`, parsed once and then served from the cache for the whole run: templates made
    // again and again (karts, items). A file refused once stays refused (null) without being read again.
    static std::shared_ptr<const ModelAsset> Load(const std::filesystem::path& file);
    // A scene's model, kept only until another scene's model is loaded: a track raced again is built from
    // memory, while a track left for another lets its model go once its objects are gone.
    static std::shared_ptr<const ModelAsset> LoadScene(const std::filesystem::path& file);
    // Parses bytes (glTF JSON or binary .glb) without caching; `label` names them in the log. Buffers and
    // images referred to by file name are looked for in `baseFolder` (none when empty).
    static std::shared_ptr<const ModelAsset> LoadFromMemory(std::span<const std::uint8_t> bytes,
                                                            const std::string& label,
                                                            const std::filesystem::path& baseFolder = {});
    static void ClearCache();

    // Used by ModelAsset::Instantiate.
    static void ApplyExtras(GameObject& object, const ExtrasValue& extras);
    static void ApplyAnimations(GameObject& root,
                                const std::vector<std::shared_ptr<const AnimationClip>>& clips);
};

} // namespace engine
