// glTF 2.0 output: one buffer, tightly packed accessors per mesh, one primitive per sub-mesh.
#include "tools/models/GltfWriter.h"

#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>

namespace models {

namespace {

constexpr int kFloat = 5126;
constexpr int kUnsignedInt = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

Vector3 Mirror(Vector3 v) {
    return {-v.x, v.y, v.z};
}
Quaternion Mirror(Quaternion q) {
    return {q.x, -q.y, -q.z, q.w};
}

std::string Base64(const std::vector<unsigned char>& data) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < data.size(); i += 3) {
        const unsigned v = static_cast<unsigned>(data[i]) << 16 |
                           (i + 1 < data.size() ? static_cast<unsigned>(data[i + 1]) << 8 : 0u) |
                           (i + 2 < data.size() ? static_cast<unsigned>(data[i + 2]) : 0u);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += i + 1 < data.size() ? table[(v >> 6) & 63] : '=';
        out += i + 2 < data.size() ? table[v & 63] : '=';
    }
    return out;
}

// Collects the buffer, buffer views, accessors, meshes and materials while the nodes are walked.
class Builder {
public:
    Builder(const MaterialLibrary& materials, const std::filesystem::path& texturesRoot,
            const std::filesystem::path& fileDir)
        : materials_(materials), texturesRoot_(texturesRoot), fileDir_(fileDir) {}

    Json gltf = Json::object();
    std::vector<unsigned char> buffer;

    int AddNode(const SceneNode& node) {
        const int index = static_cast<int>(gltf["nodes"].size());
        gltf["nodes"].push_back(Json::object());
        Json j = Json::object();
        j["name"] = node.name;
        if (!(node.position == Vector3::zero())) {
            const Vector3 p = Mirror(node.position);
            j["translation"] = {p.x, p.y, p.z};
        }
        if (!(node.rotation == Quaternion::identity())) {
            const Quaternion q = Mirror(node.rotation.normalized());
            j["rotation"] = {q.x, q.y, q.z, q.w};
        }
        if (!(node.scale == Vector3::one())) j["scale"] = {node.scale.x, node.scale.y, node.scale.z};
        if (node.mesh && !node.mesh->empty()) j["mesh"] = AddMesh(*node.mesh, node.name);
        if (!node.extras.empty()) j["extras"] = node.extras;
        for (const SceneNode& child : node.children)
            j["children"].push_back(AddNode(child));
        nodeIndex_.emplace(node.name, index);
        gltf["nodes"][static_cast<std::size_t>(index)] = std::move(j);
        return index;
    }

    void AddAnimation(const AnimationClip& clip) {
        Json animation = Json::object();
        animation["name"] = clip.name;
        for (const AnimationChannel& c : clip.channels) {
            auto it = nodeIndex_.find(c.node);
            if (it == nodeIndex_.end())
                throw std::runtime_error("clip " + clip.name + " animates unknown " + c.node);
            const int input = AddFloats(c.times.data(), c.times.size(), 1, true, 0);
            int output;
            const char* path;
            if (c.path == AnimationChannel::Path::Rotation) {
                std::vector<float> values;
                for (const Quaternion& q0 : c.rotations) {
                    const Quaternion q = Mirror(q0.normalized());
                    values.insert(values.end(), {q.x, q.y, q.z, q.w});
                }
                output = AddFloats(values.data(), c.rotations.size(), 4, false, 0);
                path = "rotation";
            } else {
                std::vector<float> values;
                for (const Vector3& v0 : c.vectors) {
                    const Vector3 v = c.path == AnimationChannel::Path::Translation ? Mirror(v0) : v0;
                    values.insert(values.end(), {v.x, v.y, v.z});
                }
                output = AddFloats(values.data(), c.vectors.size(), 3, false, 0);
                path = c.path == AnimationChannel::Path::Translation ? "translation" : "scale";
            }
            const int sampler = static_cast<int>(animation["samplers"].size());
            animation["samplers"].push_back(
                {{"input", input}, {"output", output}, {"interpolation", "LINEAR"}});
            animation["channels"].push_back(
                {{"sampler", sampler}, {"target", {{"node", it->second}, {"path", path}}}});
        }
        gltf["animations"].push_back(std::move(animation));
    }

private:
    void Align() {
        while (buffer.size() % 4 != 0)
            buffer.push_back(0);
    }

    int AddView(const void* data, std::size_t bytes, int target) {
        Align();
        const std::size_t offset = buffer.size();
        buffer.resize(offset + bytes);
        std::memcpy(buffer.data() + offset, data, bytes);
        Json view = {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}};
        if (target != 0) view["target"] = target;
        gltf["bufferViews"].push_back(std::move(view));
        return static_cast<int>(gltf["bufferViews"].size() - 1);
    }

    int AddFloats(const float* data, std::size_t count, int components, bool withBounds, int target) {
        static const char* types[] = {"", "SCALAR", "VEC2", "VEC3", "VEC4"};
        const int view = AddView(data, count * static_cast<std::size_t>(components) * sizeof(float), target);
        Json accessor = {
            {"bufferView", view}, {"componentType", kFloat}, {"count", count}, {"type", types[components]}};
        if (withBounds && count > 0) {
            std::vector<float> lo(data, data + components), hi(data, data + components);
            for (std::size_t i = 0; i < count; ++i)
                for (int k = 0; k < components; ++k) {
                    const float v =
                        data[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(k)];
                    lo[static_cast<std::size_t>(k)] = std::min(lo[static_cast<std::size_t>(k)], v);
                    hi[static_cast<std::size_t>(k)] = std::max(hi[static_cast<std::size_t>(k)], v);
                }
            accessor["min"] = lo;
            accessor["max"] = hi;
        }
        gltf["accessors"].push_back(std::move(accessor));
        return static_cast<int>(gltf["accessors"].size() - 1);
    }

    int AddMesh(const MeshData& mesh, const std::string& name) {
        std::vector<float> positions, normals, uvs, colors;
        for (std::uint32_t i = 0; i < mesh.vertexCount(); ++i) {
            const Vector3 p = Mirror(mesh.positions[i]), n = Mirror(mesh.normals[i]);
            positions.insert(positions.end(), {p.x, p.y, p.z});
            normals.insert(normals.end(), {n.x, n.y, n.z});
            uvs.insert(uvs.end(), {mesh.uvs[i].x, mesh.uvs[i].y});
            const Color& c = mesh.colors[i];
            colors.insert(colors.end(), {c.r, c.g, c.b, c.a});
        }
        const std::size_t n = mesh.vertexCount();
        Json attributes = {{"POSITION", AddFloats(positions.data(), n, 3, true, kArrayBuffer)},
                           {"NORMAL", AddFloats(normals.data(), n, 3, false, kArrayBuffer)},
                           {"TEXCOORD_0", AddFloats(uvs.data(), n, 2, false, kArrayBuffer)},
                           {"COLOR_0", AddFloats(colors.data(), n, 4, false, kArrayBuffer)}};
        if (mesh.light.size() == n) {
            std::vector<float> light;
            for (const Color& c : mesh.light)
                light.insert(light.end(), {c.r, c.g, c.b, c.a});
            attributes["COLOR_1"] = AddFloats(light.data(), n, 4, false, kArrayBuffer);
        }
        Json primitives = Json::array();
        for (const SubMesh& sub : mesh.subMeshes) {
            // Mirroring across X turns the engine's clockwise front faces into clockwise ones in glTF's
            // space, where front faces wind counter-clockwise: every triangle goes out reversed.
            std::vector<std::uint32_t> reversed(sub.indices.size());
            for (std::size_t k = 0; k + 2 < sub.indices.size(); k += 3) {
                reversed[k] = sub.indices[k];
                reversed[k + 1] = sub.indices[k + 2];
                reversed[k + 2] = sub.indices[k + 1];
            }
            const int view =
                AddView(reversed.data(), reversed.size() * sizeof(std::uint32_t), kElementArrayBuffer);
            gltf["accessors"].push_back({{"bufferView", view},
                                         {"componentType", kUnsignedInt},
                                         {"count", sub.indices.size()},
                                         {"type", "SCALAR"}});
            primitives.push_back({{"attributes", attributes},
                                  {"indices", static_cast<int>(gltf["accessors"].size() - 1)},
                                  {"material", MaterialIndex(sub.material)},
                                  {"mode", 4}});
        }
        gltf["meshes"].push_back({{"name", name}, {"primitives", primitives}});
        return static_cast<int>(gltf["meshes"].size() - 1);
    }

    int MaterialIndex(const std::string& name) {
        auto it = materialIndex_.find(name);
        if (it != materialIndex_.end()) return it->second;
        const MaterialInfo* info = materials_.Find(name);
        Json m = {{"name", name}};
        Json pbr = {{"metallicFactor", 0.0}, {"roughnessFactor", 1.0}};
        if (info) {
            pbr["baseColorFactor"] = {info->color.r, info->color.g, info->color.b, info->color.a};
            if (!info->mainTexture.empty())
                pbr["baseColorTexture"] = {{"index", TextureIndex(info->mainTexture)}};
            if (info->transparent()) m["alphaMode"] = "BLEND";
            if (info->doubleSided) m["doubleSided"] = true;
            m["extras"] = {{"material", info->path}, {"shader", info->shader}, {"floats", info->floats}};
        }
        m["pbrMetallicRoughness"] = pbr;
        gltf["materials"].push_back(std::move(m));
        const int index = static_cast<int>(gltf["materials"].size() - 1);
        materialIndex_.emplace(name, index);
        return index;
    }

    int TextureIndex(const std::string& texturePath) {
        auto it = textureIndex_.find(texturePath);
        if (it != textureIndex_.end()) return it->second;
        if (gltf["samplers"].empty())
            gltf["samplers"].push_back(
                {{"magFilter", 9729}, {"minFilter", 9987}, {"wrapS", 10497}, {"wrapT", 10497}});
        const std::filesystem::path png = texturesRoot_ / (texturePath + ".png");
        gltf["images"].push_back({{"uri", png.lexically_relative(fileDir_).generic_string()}});
        // The texture is known in the game by its file's name ("CityAsphalt_Texture"): the wheel smoke
        // of a road is looked up by it.
        gltf["textures"].push_back({{"sampler", 0},
                                    {"source", static_cast<int>(gltf["images"].size() - 1)},
                                    {"name", std::filesystem::path(texturePath).filename().string()}});
        const int index = static_cast<int>(gltf["textures"].size() - 1);
        textureIndex_.emplace(texturePath, index);
        return index;
    }

    const MaterialLibrary& materials_;
    std::filesystem::path texturesRoot_;
    std::filesystem::path fileDir_;
    std::map<std::string, int> materialIndex_;
    std::map<std::string, int> textureIndex_;
    std::map<std::string, int> nodeIndex_;
};

} // namespace

Json PositionJson(Vector3 v) {
    const Vector3 m = Mirror(v);
    return {m.x, m.y, m.z};
}
Json SizeJson(Vector3 v) {
    return {v.x, v.y, v.z};
}
Json ColorJson(Color c) {
    return {c.r, c.g, c.b, c.a};
}

std::uintmax_t GltfWriter::Write(const GltfDocument& document, const std::filesystem::path& file,
                                 bool embedBuffer) const {
    std::filesystem::create_directories(file.parent_path());
    Builder b(materials_, texturesRoot_, file.parent_path());
    b.gltf["asset"] = {{"version", "2.0"}, {"generator", "Wildkart wk_models_gen"}};
    Json sceneNodes = Json::array();
    for (const SceneNode& root : document.roots)
        sceneNodes.push_back(b.AddNode(root));
    for (const AnimationClip& clip : document.animations)
        b.AddAnimation(clip);
    b.gltf["scenes"] = Json::array({{{"nodes", sceneNodes}}});
    b.gltf["scene"] = 0;
    std::uintmax_t written = 0;
    if (!b.buffer.empty()) {
        Json buffer = {{"byteLength", b.buffer.size()}};
        if (embedBuffer) {
            buffer["uri"] = "data:application/octet-stream;base64," + Base64(b.buffer);
        } else {
            std::filesystem::path bin = file;
            bin.replace_extension(".bin");
            std::ofstream out(bin, std::ios::binary);
            out.write(reinterpret_cast<const char*>(b.buffer.data()),
                      static_cast<std::streamsize>(b.buffer.size()));
            if (!out) throw std::runtime_error("cannot write " + bin.string());
            buffer["uri"] = bin.filename().string();
            written += b.buffer.size();
        }
        b.gltf["buffers"] = Json::array({buffer});
    }
    const std::string text = b.gltf.dump();
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return written + text.size();
}

} // namespace models
