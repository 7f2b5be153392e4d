// File output for the generator; safe to call from the track threads.
#include "tools/models/AssetOutput.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace models {

// Places each kind of asset under the root, hands scene, prefab and resource documents to
// GltfWriter, and keeps a list of what was written. Textures and materials pass through Claim
// first, so a second request for the same file returns without writing. The mutex guards only the
// list and the claims; the slow encoding and disk work run outside it, so threads don't wait on
// each other's files.
AssetOutput::AssetOutput(std::filesystem::path root) : root_(std::move(root)) {}

void AssetOutput::Record(const std::filesystem::path& file, std::uintmax_t bytes) {
    std::lock_guard lock(mutex_);
    // Stored relative to the root with forward slashes, so the list reads the same on every
    // platform.
    written_.push_back({file.lexically_relative(root_).generic_string(), bytes});
}

void AssetOutput::WritePrefab(const std::string& path, const GltfDocument& doc,
                              const MaterialLibrary& materials) {
    const std::filesystem::path file = shared() / "Prefabs" / (path + ".gltf");
    Record(file, GltfWriter(materials, textures()).Write(doc, file));
}

void AssetOutput::WriteResource(const std::string& path, const GltfDocument& doc,
                                const MaterialLibrary& materials) {
    const std::filesystem::path file = root_ / (path + ".gltf");
    Record(file, GltfWriter(materials, textures()).Write(doc, file));
}

void AssetOutput::WriteScene(const std::string& name, const GltfDocument& doc,
                             const MaterialLibrary& materials) {
    const std::filesystem::path file = root_ / "Scenes" / (name + ".gltf");
    Record(file, GltfWriter(materials, textures()).Write(doc, file));
}

bool AssetOutput::Claim(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    // insert reports true only for a new path; test and insertion share one lock, so two threads
    // can't both win.
    return claimed_.insert(file.generic_string()).second;
}

void AssetOutput::WriteTexture(const std::string& path, const tools::Image& image) {
    const std::filesystem::path file = textures() / (path + ".png");
    if (!Claim(file)) return;
    Record(file, image.SavePng(file));
}

void AssetOutput::WriteMaterial(const MaterialInfo& material) {
    const std::filesystem::path file = shared() / "Materials" / (material.path + ".json");
    if (!Claim(file)) return;
    std::filesystem::create_directories(file.parent_path());
    const std::string text = material.ToJson().dump(2) + "\n";
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
    Record(file, text.size());
}

std::vector<AssetOutput::Written> AssetOutput::written() const {
    std::lock_guard lock(mutex_);
    // Sorts a copy, because threads finish in varying order and the record itself should stay as
    // it was filled.
    std::vector<Written> sorted = written_;
    std::sort(sorted.begin(), sorted.end(),
              [](const Written& a, const Written& b) { return a.file < b.file; });
    return sorted;
}

} // namespace models
