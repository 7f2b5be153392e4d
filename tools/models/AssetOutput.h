// Where generated files go ("BundleAssets/Shared/<kind>/<path>" under the asset root, scenes under
// "Scenes/"), and the record of every file written.
#pragma once

#include "tools/common/image/Image.h"
#include "tools/models/GltfWriter.h"
#include "tools/models/MaterialLibrary.h"

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace models {

class AssetOutput {
public:
    explicit AssetOutput(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path shared() const { return root_ / "BundleAssets" / "Shared"; }
    std::filesystem::path textures() const { return shared() / "Textures"; }

    // `path` is the resource path the game loads, e.g. "Items/ItemRocket_Prefab".
    void WritePrefab(const std::string& path, const GltfDocument& doc, const MaterialLibrary& materials);
    void WriteScene(const std::string& name, const GltfDocument& doc, const MaterialLibrary& materials);
    void WriteTexture(const std::string& path, const tools::Image& image);
    void WriteMaterial(const MaterialInfo& material);
    // A template outside the bundle, loaded by the engine's own resource loader ("Prefabs/Fade").
    void WriteResource(const std::string& path, const GltfDocument& doc, const MaterialLibrary& materials);

    struct Written {
        std::string file;
        std::uintmax_t bytes;
    };
    std::vector<Written> written() const;

private:
    void Record(const std::filesystem::path& file, std::uintmax_t bytes);
    // Textures and materials shared by several tracks are written once: the first writer claims the file.
    bool Claim(const std::filesystem::path& file);

    std::filesystem::path root_;
    mutable std::mutex mutex_;
    std::vector<Written> written_;
    std::set<std::string> claimed_;
};

} // namespace models
