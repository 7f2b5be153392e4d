// Templates, materials and textures by bundle and path from the built-in resource store.
#include "game/core/Loader.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/MaterialFile.h"
#include "engine/content/SceneContent.h"
#include "engine/platform/Resources.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"

#include <map>

namespace game {

namespace {

std::map<std::string, std::shared_ptr<engine::Material>>& materials() {
    static std::map<std::string, std::shared_ptr<engine::Material>> cache;
    return cache;
}

std::map<std::string, std::shared_ptr<engine::Texture2D>>& textures() {
    static std::map<std::string, std::shared_ptr<engine::Texture2D>> cache;
    return cache;
}

// The resource's own name: the last part of its path.
std::string NameOf(const std::string& aPath) {
    const std::size_t slash = aPath.rfind('/');
    return slash == std::string::npos ? aPath : aPath.substr(slash + 1);
}

} // namespace

std::string Loader::ResourcePath(const std::string& aBundle, const std::string& aKind,
                                 const std::string& aPath) {
    return "BundleAssets/" + aBundle + "/" + aKind + "/" + aPath;
}

engine::GameObject* Loader::LoadInstance(const std::string& aBundle, const std::string& aPath) {
    const auto file = engine::Resources::ResolvePath(ResourcePath(aBundle, "Prefabs", aPath) + ".gltf");
    if (!file) return nullptr;
    const auto model = engine::GltfLoader::Load(*file);
    if (!model) return nullptr;
    engine::GameObject* instance = engine::SceneContent::InstantiateTemplate(*model);
    instance->setName(NameOf(aPath) + "(Clone)");
    return instance;
}

std::shared_ptr<engine::Material> Loader::LoadMaterial(const std::string& aBundle, const std::string& aPath) {
    const std::string resource = ResourcePath(aBundle, "Materials", aPath) + ".json";
    if (auto it = materials().find(resource); it != materials().end()) return it->second;
    const auto text = engine::Resources::LoadText(resource);
    if (!text) return nullptr;
    auto material =
        engine::MaterialFile::Parse(*text, NameOf(aPath), resource, [&](const std::string& texture) {
            return LoadTexture(aBundle, texture);
        });
    if (material) materials()[resource] = material;
    return material;
}

std::shared_ptr<engine::Texture2D> Loader::LoadTexture(const std::string& aBundle, const std::string& aPath) {
    const std::string resource = ResourcePath(aBundle, "Textures", aPath) + ".png";
    if (auto it = textures().find(resource); it != textures().end()) return it->second;
    const auto file = engine::Resources::ResolvePath(resource);
    if (!file) return nullptr;
    auto texture = engine::Texture2D::Load(*file);
    if (!texture) return nullptr;
    texture->name = NameOf(aPath);
    textures()[resource] = texture;
    return texture;
}

std::shared_ptr<engine::AudioClip> Loader::LoadAudio(const std::string& aBundle, const std::string& aPath) {
    return engine::AudioClip::LoadResource(ResourcePath(aBundle, "Audio", aPath));
}

void Loader::ClearCache() {
    materials().clear();
    textures().clear();
    engine::AudioClip::UnloadResources();
}

} // namespace game
