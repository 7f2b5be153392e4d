// glTF 2.0 output through tinygltf's writer: one buffer, tightly packed accessors per mesh, one primitive
// per sub-mesh.
#include "tools/models/GltfWriter.h"

#include "tools/models/gltf/TinyGltf.h"

#include <cstring>
#include <map>
#include <stdexcept>

namespace models {

namespace {

// Turns scene nodes, meshes and clips into a glTF file with a .bin beside it, moving from the
// engine's axes to glTF's by negating X. Write makes one Builder per file and adds the node trees
// first, which pull in their meshes, materials and textures, and then the clips, which look up
// nodes by name. The Builder's methods append to the model and return the new entry's index, so
// entries must not be removed or reordered while others refer to them. Positions, normals and
// rotations are all mirrored; leaving one out would bend the model.
Vector3 Mirror(Vector3 v) {
    return {-v.x, v.y, v.z};
}
// Mirroring across X keeps turns about X and reverses those about Y and Z, so 90 degrees about Y
// becomes -90. The length is unchanged.
Quaternion Mirror(Quaternion q) {
    return {q.x, -q.y, -q.z, q.w};
}

// Extras keep their JSON types: whole numbers stay integers, the rest doubles.
tinygltf::Value ToValue(const Json& json) {
    // Arrays and objects recurse, so nested extras keep their shape. A JSON null falls to the
    // default and becomes an empty value.
    switch (json.type()) {
    case Json::value_t::boolean:
        return tinygltf::Value(json.get<bool>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return tinygltf::Value(json.get<int>());
    case Json::value_t::number_float:
        return tinygltf::Value(json.get<double>());
    case Json::value_t::string:
        return tinygltf::Value(json.get<std::string>());
    case Json::value_t::array: {
        tinygltf::Value::Array items;
        for (const Json& item : json)
            items.push_back(ToValue(item));
        return tinygltf::Value(std::move(items));
    }
    case Json::value_t::object: {
        tinygltf::Value::Object members;
        for (const auto& [key, value] : json.items())
            members.emplace(key, ToValue(value));
        return tinygltf::Value(std::move(members));
    }
    default:
        return {};
    }
}

// tinygltf keeps these numbers as doubles. Widening a float is exact, so 0.1f goes out as about
// 0.1000000015 and not as 0.1.
std::vector<double> Doubles(std::initializer_list<float> values) {
    return {values.begin(), values.end()};
}

// Collects the buffer, buffer views, accessors, meshes and materials while the nodes are walked.
class Builder {
public:
    // Keeps a reference to the library, which must outlive the Builder, but copies of both paths.
    // Buffer 0 is made at once because bytes() refers to it.
    Builder(const MaterialLibrary& materials, const std::filesystem::path& texturesRoot,
            const std::filesystem::path& fileDir)
        : materials_(materials), texturesRoot_(texturesRoot), fileDir_(fileDir) {
        model.buffers.emplace_back();
    }

    tinygltf::Model model;

    // Takes its index before visiting the children, so a parent comes before them. A driver gives
    // root 0, holder 1, Body 2, Head 3, ArmL 4 and ArmR 5. The node is filled in a local variable,
    // since the recursion grows model.nodes and would invalidate a reference into it.
    int AddNode(const SceneNode& node) {
        const int index = static_cast<int>(model.nodes.size());
        model.nodes.emplace_back();
        tinygltf::Node out;
        out.name = node.name;
        // Default transforms are left out; glTF reads a missing one as zero, identity or one.
        if (!(node.position == Vector3::zero())) {
            const Vector3 p = Mirror(node.position);
            out.translation = Doubles({p.x, p.y, p.z});
        }
        if (!(node.rotation == Quaternion::identity())) {
            // glTF requires unit quaternions, so the length is corrected before writing.
            const Quaternion q = Mirror(node.rotation.normalized());
            out.rotation = Doubles({q.x, q.y, q.z, q.w});
        }
        // Scale is not mirrored: a factor along X is the same in both directions, and a negated
        // one would turn the mesh inside out.
        if (!(node.scale == Vector3::one())) out.scale = Doubles({node.scale.x, node.scale.y, node.scale.z});
        if (node.mesh && !node.mesh->empty()) out.mesh = AddMesh(*node.mesh, node.name);
        if (!node.extras.empty()) out.extras = ToValue(node.extras);
        for (const SceneNode& child : node.children)
            out.children.push_back(AddNode(child));
        // emplace keeps the first node of a given name, and children register before their parent.
        // If a name occurs twice, clips drive the one registered first.
        nodeIndex_.emplace(node.name, index);
        model.nodes[static_cast<std::size_t>(index)] = std::move(out);
        return index;
    }

    // Needs the node trees to be added already, because channels are tied to nodes by index. An
    // unknown name throws instead of leaving a part silently still.
    void AddAnimation(const AnimationClip& clip) {
        tinygltf::Animation animation;
        animation.name = clip.name;
        for (const AnimationChannel& c : clip.channels) {
            auto it = nodeIndex_.find(c.node);
            if (it == nodeIndex_.end())
                throw std::runtime_error("clip " + clip.name + " animates unknown " + c.node);
            tinygltf::AnimationSampler sampler;
            // glTF requires bounds on key times, hence true here and false for the values. Target
            // 0 marks the data as neither vertices nor indices.
            sampler.input = AddFloats(c.times.data(), c.times.size(), TINYGLTF_TYPE_SCALAR, true, 0);
            sampler.interpolation = "LINEAR";
            tinygltf::AnimationChannel channel;
            std::vector<float> values;
            if (c.path == AnimationChannel::Path::Rotation) {
                for (const Quaternion& q0 : c.rotations) {
                    // Must be treated just like the rotation in AddNode, or an animated node would
                    // disagree with its rest pose.
                    const Quaternion q = Mirror(q0.normalized());
                    values.insert(values.end(), {q.x, q.y, q.z, q.w});
                }
                sampler.output = AddFloats(values.data(), c.rotations.size(), TINYGLTF_TYPE_VEC4, false, 0);
                channel.target_path = "rotation";
            } else {
                // Translations and scales both come in vectors, but only translations are
                // mirrored: (1, 2, 3) becomes (-1, 2, 3), while a scale stays as it is.
                const bool translation = c.path == AnimationChannel::Path::Translation;
                for (const Vector3& v0 : c.vectors) {
                    const Vector3 v = translation ? Mirror(v0) : v0;
                    values.insert(values.end(), {v.x, v.y, v.z});
                }
                sampler.output = AddFloats(values.data(), c.vectors.size(), TINYGLTF_TYPE_VEC3, false, 0);
                channel.target_path = translation ? "translation" : "scale";
            }
            // The size before the push is the index the sampler is about to get.
            channel.sampler = static_cast<int>(animation.samplers.size());
            channel.target_node = it->second;
            animation.samplers.push_back(std::move(sampler));
            animation.channels.push_back(std::move(channel));
        }
        model.animations.push_back(std::move(animation));
    }

private:
    std::vector<unsigned char>& bytes() { return model.buffers[0].data; }

    // Appends the bytes and describes them with a view. data must not point into the buffer
    // itself, since the resize may move it.
    int AddView(const void* data, std::size_t size, int target) {
        // Floats and 32-bit indices must start on a multiple of 4. A buffer of 6 bytes would get 2
        // zeros, putting the next view at 8; the padding isn't part of a view's length.
        while (bytes().size() % 4 != 0)
            bytes().push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = bytes().size();
        view.byteLength = size;
        view.target = target;
        bytes().resize(view.byteOffset + size);
        std::memcpy(bytes().data() + view.byteOffset, data, size);
        model.bufferViews.push_back(std::move(view));
        return static_cast<int>(model.bufferViews.size() - 1);
    }

    // count is in elements, not floats: 24 vertices of VEC3 read 72 floats and make 288 bytes. The
    // caller must supply that many.
    int AddFloats(const float* data, std::size_t count, int type, bool withBounds, int target) {
        const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(type));
        const std::size_t width = static_cast<std::size_t>(components);
        tinygltf::Accessor accessor;
        accessor.bufferView = AddView(data, count * width * sizeof(float), target);
        accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        accessor.count = count;
        accessor.type = type;
        if (withBounds && count > 0) {
            // Bounds start from the first element and not from zero, or data lying wholly above or
            // below zero would get a false limit. Each component is tracked alone: (1, 5, 0) and
            // (-2, 7, 0) give a minimum of (-2, 5, 0) and a maximum of (1, 7, 0).
            accessor.minValues.assign(data, data + components);
            accessor.maxValues.assign(data, data + components);
            for (std::size_t i = 0; i < count; ++i)
                for (std::size_t k = 0; k < width; ++k) {
                    const double v = data[i * width + k];
                    accessor.minValues[k] = std::min(accessor.minValues[k], v);
                    accessor.maxValues[k] = std::max(accessor.maxValues[k], v);
                }
        }
        model.accessors.push_back(std::move(accessor));
        return static_cast<int>(model.accessors.size() - 1);
    }

    // Writes the vertices once and lets the sub-meshes share them, each with its own indices and
    // material. Normals, uvs and colours are read by vertex index without a check, so they must be
    // as long as the positions.
    int AddMesh(const MeshData& mesh, const std::string& name) {
        std::vector<float> positions, normals, uvs, colors;
        for (std::uint32_t i = 0; i < mesh.vertexCount(); ++i) {
            // Mirrored before the accessors are made, so the position bounds describe the mirrored
            // mesh.
            const Vector3 p = Mirror(mesh.positions[i]), n = Mirror(mesh.normals[i]);
            positions.insert(positions.end(), {p.x, p.y, p.z});
            normals.insert(normals.end(), {n.x, n.y, n.z});
            uvs.insert(uvs.end(), {mesh.uvs[i].x, mesh.uvs[i].y});
            const Color& c = mesh.colors[i];
            colors.insert(colors.end(), {c.r, c.g, c.b, c.a});
        }
        const std::size_t n = mesh.vertexCount();
        const int vertices = TINYGLTF_TARGET_ARRAY_BUFFER;
        std::map<std::string, int> attributes = {
            {"POSITION", AddFloats(positions.data(), n, TINYGLTF_TYPE_VEC3, true, vertices)},
            {"NORMAL", AddFloats(normals.data(), n, TINYGLTF_TYPE_VEC3, false, vertices)},
            {"TEXCOORD_0", AddFloats(uvs.data(), n, TINYGLTF_TYPE_VEC2, false, vertices)},
            {"COLOR_0", AddFloats(colors.data(), n, TINYGLTF_TYPE_VEC4, false, vertices)}};
        // The baked light goes as the second colour set, apart from the albedo.
        if (mesh.light.size() == n) {
            // Reached only with one light value per vertex, since a primitive's attributes must
            // have equal counts. A mesh without baked light simply has no COLOR_1.
            std::vector<float> light;
            for (const Color& c : mesh.light)
                light.insert(light.end(), {c.r, c.g, c.b, c.a});
            attributes["COLOR_1"] = AddFloats(light.data(), n, TINYGLTF_TYPE_VEC4, false, vertices);
        }
        tinygltf::Mesh out;
        out.name = name;
        for (const SubMesh& sub : mesh.subMeshes) {
            // Mirroring across X turns the engine's clockwise front faces into clockwise ones in glTF's
            // space, where front faces wind counter-clockwise: every triangle goes out reversed.
            std::vector<std::uint32_t> reversed(sub.indices.size());
            // Keeps the first corner and swaps the other two, so 0, 1, 2 becomes 0, 2, 1. Index
            // counts must be multiples of three.
            for (std::size_t k = 0; k + 2 < sub.indices.size(); k += 3) {
                reversed[k] = sub.indices[k];
                reversed[k + 1] = sub.indices[k + 2];
                reversed[k + 2] = sub.indices[k + 1];
            }
            tinygltf::Accessor indices;
            indices.bufferView = AddView(reversed.data(), reversed.size() * sizeof(std::uint32_t),
                                         TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
            indices.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
            indices.count = sub.indices.size();
            indices.type = TINYGLTF_TYPE_SCALAR;
            model.accessors.push_back(std::move(indices));
            tinygltf::Primitive primitive;
            primitive.attributes = attributes;
            primitive.indices = static_cast<int>(model.accessors.size() - 1);
            primitive.material = MaterialIndex(sub.material);
            primitive.mode = TINYGLTF_MODE_TRIANGLES;
            out.primitives.push_back(std::move(primitive));
        }
        model.meshes.push_back(std::move(out));
        return static_cast<int>(model.meshes.size() - 1);
    }

    // Returns the material's index, adding it on first use, so each name occurs once in a file. A
    // name the library doesn't know still gets a plain material carrying that name.
    int MaterialIndex(const std::string& name) {
        auto it = materialIndex_.find(name);
        if (it != materialIndex_.end()) return it->second;
        tinygltf::Material material;
        material.name = name;
        // glTF takes a missing metallic factor as 1, which would make surfaces look like metal.
        material.pbrMetallicRoughness.metallicFactor = 0.0;
        material.pbrMetallicRoughness.roughnessFactor = 1.0;
        if (const MaterialInfo* info = materials_.Find(name)) {
            material.pbrMetallicRoughness.baseColorFactor =
                Doubles({info->color.r, info->color.g, info->color.b, info->color.a});
            if (!info->mainTexture.empty())
                material.pbrMetallicRoughness.baseColorTexture.index = TextureIndex(info->mainTexture);
            if (info->transparent()) material.alphaMode = "BLEND";
            material.doubleSided = info->doubleSided;
            // The engine's own path, shader and float settings have no place in core glTF, so they
            // travel as extras.
            material.extras =
                ToValue({{"material", info->path}, {"shader", info->shader}, {"floats", info->floats}});
        }
        model.materials.push_back(std::move(material));
        const int index = static_cast<int>(model.materials.size() - 1);
        materialIndex_.emplace(name, index);
        return index;
    }

    // Works like MaterialIndex, by texture path. It only writes a reference and doesn't look for
    // the image on disk, so textures may be saved before or after the model.
    int TextureIndex(const std::string& texturePath) {
        auto it = textureIndex_.find(texturePath);
        if (it != textureIndex_.end()) return it->second;
        // One sampler serves the whole file and is made with the first texture; that is why the
        // sampler index below is 0.
        if (model.samplers.empty()) {
            tinygltf::Sampler sampler;
            sampler.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
            sampler.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
            sampler.wrapS = TINYGLTF_TEXTURE_WRAP_REPEAT;
            sampler.wrapT = TINYGLTF_TEXTURE_WRAP_REPEAT;
            model.samplers.push_back(std::move(sampler));
        }
        tinygltf::Image image;
        // Image paths are relative to the glTF file's folder. From Shared/Prefabs/Items, a texture
        // City/A becomes "../../Textures/City/A.png". The comparison is by text alone, so both
        // paths must start from the same root.
        image.uri = (texturesRoot_ / (texturePath + ".png")).lexically_relative(fileDir_).generic_string();
        model.images.push_back(std::move(image));
        tinygltf::Texture texture;
        // The texture is known in the game by its file's name ("CityAsphalt_Texture"): the wheel smoke of a
        // road is looked up by it.
        texture.name = std::filesystem::path(texturePath).filename().string();
        texture.sampler = 0;
        texture.source = static_cast<int>(model.images.size() - 1);
        model.textures.push_back(std::move(texture));
        const int index = static_cast<int>(model.textures.size() - 1);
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

// Positions stored in component data must be mirrored like the nodes, or they would land on the
// wrong side: (1, 2, 3) gives [-1, 2, 3].
Json PositionJson(Vector3 v) {
    const Vector3 m = Mirror(v);
    return {m.x, m.y, m.z};
}
// Sizes are lengths, so X keeps its sign.
Json SizeJson(Vector3 v) {
    return {v.x, v.y, v.z};
}
Json ColorJson(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// Returns the size of the glTF file plus its .bin, and throws if tinygltf can't write them. Files
// that differ only in extension would share one .bin name.
std::uintmax_t GltfWriter::Write(const GltfDocument& document, const std::filesystem::path& file) const {
    std::filesystem::create_directories(file.parent_path());
    Builder b(materials_, texturesRoot_, file.parent_path());
    tinygltf::Model& model = b.model;
    model.asset.version = "2.0";
    model.asset.generator = "Wildkart wk_models_gen";
    tinygltf::Scene scene;
    for (const SceneNode& root : document.roots)
        scene.nodes.push_back(b.AddNode(root));
    for (const AnimationClip& clip : document.animations)
        b.AddAnimation(clip);
    model.scenes.push_back(std::move(scene));
    model.defaultScene = 0;
    std::filesystem::path bin = file;
    bin.replace_extension(".bin");
    // glTF doesn't allow an empty buffer, so a document without meshes or clips drops it and gets
    // no .bin. bytes() must not be used after this.
    if (model.buffers[0].data.empty())
        model.buffers.clear();
    else
        model.buffers[0].uri = bin.filename().string();
    tinygltf::TinyGLTF writer;
    // The flags turn off embedded images, embedded buffers, pretty printing and binary output,
    // which leaves compact JSON with its data in the .bin.
    if (!writer.WriteGltfSceneToFile(&model, file.string(), false, false, false, false))
        throw std::runtime_error("cannot write " + file.string());
    std::uintmax_t written = std::filesystem::file_size(file);
    if (!model.buffers.empty()) written += std::filesystem::file_size(bin);
    return written;
}

} // namespace models
