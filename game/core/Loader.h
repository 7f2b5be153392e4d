// Turns a bundle name and a path into a resource of the game: a new instance of a template, a shared
// material, a texture, an audio clip. Everything comes from the built-in resource store under
// "BundleAssets/" + bundle + "/" + kind folder + "/" + path; a resource of the right name but another kind
// counts as absent, and a missing one is nothing (the caller decides; the loader logs nothing).
#pragma once

#include <memory>
#include <string>

namespace engine {
class AudioClip;
class GameObject;
class Material;
class Texture2D;
} // namespace engine

namespace game {

class Loader {
public:
    Loader() = delete;

    // A new instance of "Prefabs/" + path (a .gltf template), active in the current scene at the template's
    // own pose and named after it with "(Clone)"; null when there is no such template. The template is read
    // once for the active scene and kept while it stays active, so later instances are made from memory.
    static engine::GameObject* LoadInstance(const std::string& aBundle, const std::string& aPath);
    // The shared material "Materials/" + path (a .json material file) itself, not a copy; loaded once.
    static std::shared_ptr<engine::Material> LoadMaterial(const std::string& aBundle,
                                                          const std::string& aPath);
    // "Audio/" + path (.ogg or .wav), decoded anew on each call.
    static std::shared_ptr<engine::AudioClip> LoadAudio(const std::string& aBundle, const std::string& aPath);
    // "Textures/" + path (.png); loaded once.
    static std::shared_ptr<engine::Texture2D> LoadTexture(const std::string& aBundle,
                                                          const std::string& aPath);

    // The resource path of a kind folder: "BundleAssets/<bundle>/<kind>/<path>".
    static std::string ResourcePath(const std::string& aBundle, const std::string& aKind,
                                    const std::string& aPath);
    // Forgets the kept templates, loaded materials and textures (a new run in the same process, such as a
    // test).
    static void ClearCache();
};

} // namespace game
