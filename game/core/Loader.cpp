// Templates, materials and textures by bundle and path from the built-in resource store.
#include "game/core/Loader.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/MaterialFile.h"
#include "engine/content/SceneContent.h"
#include "engine/platform/Resources.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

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

// The templates the active scene has made instances of, by bundle and path: a spawn in the middle of a race
// is made from memory, with no file lookup. Emptied when another scene makes its first instance.
struct KeptTemplate {
    std::shared_ptr<const engine::ModelAsset> model;
    std::string cloneName;
};
struct KeptTemplates {
    std::uint64_t scene = 0;
    std::map<std::string, std::map<std::string, KeptTemplate, std::less<>>, std::less<>> byBundle;
};

KeptTemplates& keptTemplates() {
    static KeptTemplates kept;
    return kept;
}

// The resource's own name: the last part of its path.
std::string NameOf(const std::string& aPath) {
    const std::size_t slash = aPath.rfind('/');
    return slash == std::string::npos ? aPath : aPath.substr(slash + 1);
}

// The kept template of bundle and path, read from its file the first time the active scene asks for it;
// null when there is no such template or its file is refused (asked again, it is looked for again).
const KeptTemplate* KeepTemplate(const std::string& aBundle, const std::string& aPath) {
    KeptTemplates& kept = keptTemplates();
    // Instances go to the active scene, or to the kept-objects scene when there is none.
    engine::SceneManager& scenes = engine::Runtime::Current().sceneManager();
    const engine::Scene* active = scenes.GetActiveScene();
    const std::uint64_t scene = (active ? *active : scenes.dontDestroyOnLoadScene()).serial();
    if (kept.scene != scene) kept = {scene, {}};
    if (auto bundle = kept.byBundle.find(aBundle); bundle != kept.byBundle.end())
        if (auto found = bundle->second.find(aPath); found != bundle->second.end()) return &found->second;
    const auto file =
        engine::Resources::ResolvePath(Loader::ResourcePath(aBundle, "Prefabs", aPath) + ".gltf");
    if (!file) return nullptr;
    auto model = engine::GltfLoader::Load(*file);
    if (!model) return nullptr;
    return &(kept.byBundle[aBundle][aPath] = {std::move(model), NameOf(aPath) + "(Clone)"});
}

} // namespace

std::string Loader::ResourcePath(const std::string& aBundle, const std::string& aKind,
                                 const std::string& aPath) {
    return "BundleAssets/" + aBundle + "/" + aKind + "/" + aPath;
}

engine::GameObject* Loader::LoadInstance(const std::string& aBundle, const std::string& aPath) {
    const KeptTemplate* kept = KeepTemplate(aBundle, aPath);
    if (!kept) return nullptr;
    engine::GameObject* instance = engine::SceneContent::InstantiateTemplate(*kept->model);
    instance->setName(kept->cloneName);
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
    auto texture = engine::Texture2D::LoadForDrawing(*file);
    if (!texture) return nullptr;
    texture->name = NameOf(aPath);
    textures()[resource] = texture;
    return texture;
}

std::shared_ptr<engine::AudioClip> Loader::LoadAudio(const std::string& aBundle, const std::string& aPath) {
    return engine::AudioClip::LoadResource(ResourcePath(aBundle, "Audio", aPath));
}

void Loader::ClearCache() {
    keptTemplates() = {};
    materials().clear();
    textures().clear();
    engine::AudioClip::UnloadResources();
}

} // namespace game
