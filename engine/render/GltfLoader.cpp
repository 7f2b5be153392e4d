// glTF 2.0 parsing (tinygltf) and conversion into the engine's space, with safe accessor reads.
#include "engine/render/GltfLoader.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wnull-dereference"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wcast-align"
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// =========================================================================================================
// Registries
// =========================================================================================================

struct Registry {
    // The transparent comparator std::less<> lets a lookup use other string types without building
    // a std::string.
    std::map<std::string, GltfLoader::ExtrasHandler, std::less<>> handlers;
    GltfLoader::AnimationHandler animationHandler;
    // A null entry is a file that was refused; it counts as a cache hit like any other.
    std::map<std::string, std::shared_ptr<const ModelAsset>> cache;
    // The latest scene's model, by its cache key.
    std::string sceneKey;
    // Kept apart from the cache so that loading another scene can let go of this one, while cached
    // models stay until ClearCache.
    std::shared_ptr<const ModelAsset> scene;
};

// The instance is built on the first call, so registering a handler works even while other static
// objects are still being set up.
Registry& registry() {
    static Registry instance;
    return instance;
}

// A failure while converting; the whole file is refused with its message.
struct LoadError {
    // Thrown by value from View and Converter, and caught in LoadFromMemory, which logs the
    // message and returns null.
    std::string message;
};

// =========================================================================================================
// Accessors
// =========================================================================================================

struct AccessorView {
    // Points into the tinygltf model's buffer, so the view is valid only as long as that model
    // lives and its buffer is not changed. It stays null for an accessor without elements.
    const std::uint8_t* data = nullptr;
    std::size_t count = 0;
    // Bytes from the start of one element to the start of the next. View makes sure it is at least
    // the size of one element; it is larger when attributes are interleaved.
    std::size_t stride = 0;
    int componentType = 0;
    int components = 0;
    bool normalized = false;

    // Reads one component as a float, whatever its stored type. Neither argument is checked here:
    // element must be below count and component below components, which View has shown to lie
    // inside the buffer.
    float Float(std::size_t element, int component) const {
        const std::uint8_t* p = data + element * stride;
        switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float v;
            // Copied byte by byte because a file may place its data at an address that is not
            // aligned for a float.
            std::memcpy(&v, p + component * 4, 4);
            return std::isfinite(v) ? v : 0.0f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
            float v = p[component];
            return normalized ? v / 255.0f : v;
        }
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            float v = static_cast<std::int8_t>(p[component]);
            // Signed bytes run from -128 to 127, so -128 / 127 would come out at about -1.008; the
            // clamp brings it back to -1. The 16-bit case below does the same for -32768.
            return normalized ? std::max(v / 127.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t raw;
            std::memcpy(&raw, p + component * 2, 2);
            return normalized ? raw / 65535.0f : static_cast<float>(raw);
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            std::int16_t raw;
            std::memcpy(&raw, p + component * 2, 2);
            return normalized ? std::max(raw / 32767.0f, -1.0f) : static_cast<float>(raw);
        }
        // Unsigned 32-bit integers pass View but have no float reading here, so they come out as
        // 0.
        default:
            return 0.0f;
        }
    }

    // The first `N` components of a float accessor copied at once (the usual case, every vertex of a
    // track), else read one by one; a value that is not a finite number reads as 0 either way.
    template <int N>
    std::array<float, N> Floats(std::size_t element) const {
        std::array<float, N> values;
        // The copy takes N floats from one element, so the accessor must have at least N
        // components. Callers ensure this by passing the same number to View as wantComponents.
        if (componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
            std::memcpy(values.data(), data + element * stride, sizeof values);
            for (float& v : values)
                v = std::isfinite(v) ? v : 0.0f;
        } else {
            for (int c = 0; c < N; ++c)
                values[static_cast<std::size_t>(c)] = Float(element, c);
        }
        return values;
    }

    // Reads an unsigned index of 1, 2 or 4 bytes, widened to 32 bits. The type must have been
    // checked before the call, because every other type falls into the 4-byte case, which would
    // read too far for a signed byte or short.
    std::uint32_t Index(std::size_t element) const {
        const std::uint8_t* p = data + element * stride;
        switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return p[0];
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t v;
            std::memcpy(&v, p, 2);
            return v;
        }
        default: {
            std::uint32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
        }
    }
};

// Bytes in one component. 0 marks a type the loader does not take, and View refuses the accessor
// on it.
int ComponentSize(int type) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return 4;
    default:
        return 0;
    }
}

// Components in one element. Matrix types give 0 and so are refused by View; nothing converted
// here needs them.
int ComponentCount(int type) {
    switch (type) {
    case TINYGLTF_TYPE_SCALAR:
        return 1;
    case TINYGLTF_TYPE_VEC2:
        return 2;
    case TINYGLTF_TYPE_VEC3:
        return 3;
    case TINYGLTF_TYPE_VEC4:
        return 4;
    default:
        return 0;
    }
}

// Checks that every element of the accessor lies inside its buffer view and buffer.
AccessorView View(const tinygltf::Model& model, int index, int wantComponents, const char* what) {
    // Builds the error but leaves the throw to the caller, so each check below plainly ends the
    // function.
    auto fail = [&](const std::string& why) {
        return LoadError{std::string(what) + " accessor " + std::to_string(index) + ": " + why};
    };
    if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) throw fail("does not exist");
    const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
    // A sparse accessor replaces some elements with values stored elsewhere. Reading only its base
    // data would give wrong values without a word, so it is refused.
    if (accessor.sparse.isSparse) throw fail("sparse accessors are not supported");
    const int size = ComponentSize(accessor.componentType);
    const int components = ComponentCount(accessor.type);
    if (size == 0 || components == 0) throw fail("unsupported element type");
    // More components than asked for are fine: a four-component colour passes a request for three,
    // and the caller looks at components to find the fourth.
    if (wantComponents > 0 && components < wantComponents) throw fail("too few components");
    if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= model.bufferViews.size())
        throw fail("has no buffer view");
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size())
        throw fail("has no buffer");
    const std::vector<unsigned char>& buffer = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    const std::size_t elementSize = static_cast<std::size_t>(size) * static_cast<std::size_t>(components);
    // A byteStride of 0 means the elements are packed: three floats then give a stride of 12.
    const std::size_t stride = view.byteStride ? view.byteStride : elementSize;
    if (stride < elementSize) throw fail("stride is shorter than an element");
    // Used only after the next check has shown that offset and length both fit in the buffer, so
    // the sum cannot have wrapped by then.
    const std::size_t viewEnd = view.byteOffset + view.byteLength;
    // Compares the length with what remains after the offset instead of adding the two, since a
    // sum of huge values could wrap round and look small.
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
        throw fail("buffer view reaches past its buffer");
    AccessorView result;
    result.count = accessor.count;
    // With no elements there is nothing to bound, and data stays null. Loops up to count then
    // never touch it.
    if (accessor.count > 0) {
        const std::size_t start = view.byteOffset + accessor.byteOffset;
        // Has to come before the next check: it guarantees start <= viewEnd, without which the
        // unsigned viewEnd - start would wrap to a huge number.
        if (accessor.byteOffset > view.byteLength) throw fail("starts past its buffer view");
        // The division comes first so that the multiplication in the next check cannot overflow.
        // It is not enough alone: in a view of 100 bytes with 12-byte elements, a count of 9
        // passes here (8 <= 8), and then fails below because 8 * 12 + 12 = 108 is past 100.
        if (accessor.count - 1 > (viewEnd - start) / stride) throw fail("reaches past its buffer view");
        if (start + (accessor.count - 1) * stride + elementSize > viewEnd)
            throw fail("reaches past its buffer view");
        result.data = buffer.data() + start;
    }
    result.stride = stride;
    result.componentType = accessor.componentType;
    result.components = components;
    result.normalized = accessor.normalized;
    return result;
}

// =========================================================================================================
// Conversions
// =========================================================================================================

Vector3 MirrorPoint(float x, float y, float z) {
    // glTF is right-handed; negating X gives the left-handed space of the engine. Every position,
    // normal and rotation has to go through the same mirror, or the parts of a model no longer fit
    // together.
    return {-x, y, z};
}

// Mirroring X keeps turns about the X axis and reverses those about Y and Z. A quarter turn about
// Y takes +Z to +X; seen in the mirror it takes +Z to -X, which is the opposite quarter turn,
// hence the negated y and z. Normalizing evens out rounding in the file.
Quaternion MirrorRotation(double x, double y, double z, double w) {
    return Quaternion::Normalize(
        {static_cast<float>(x), static_cast<float>(-y), static_cast<float>(-z), static_cast<float>(w)});
}

ExtrasValue ConvertExtras(const tinygltf::Value& value, int depth = 0) {
    // Bounds the recursion, since the nesting comes from the file. Values at depth 0 to 32 are
    // converted; anything deeper becomes a default ExtrasValue, and the rest of the tree is kept.
    if (depth > 32) return {};
    if (value.IsBool()) return ExtrasValue::Bool(value.Get<bool>());
    if (value.IsNumber()) return ExtrasValue::Number(value.GetNumberAsDouble());
    if (value.IsString()) return ExtrasValue::String(value.Get<std::string>());
    if (value.IsArray()) {
        std::vector<ExtrasValue> items;
        for (std::size_t i = 0; i < value.ArrayLen(); ++i)
            items.push_back(ConvertExtras(value.Get(static_cast<int>(i)), depth + 1));
        return ExtrasValue::Array(std::move(items));
    }
    if (value.IsObject()) {
        std::vector<std::pair<std::string, ExtrasValue>> members;
        for (const std::string& key : value.Keys())
            members.emplace_back(key, ConvertExtras(value.Get(key), depth + 1));
        return ExtrasValue::Object(std::move(members));
    }
    return {};
}

// Fewer than three values give the fallback whole, not a partly filled colour. With exactly three,
// alpha is 1.
Color ColorFrom(const std::vector<double>& values, Color fallback) {
    if (values.size() < 3) return fallback;
    return {static_cast<float>(values[0]), static_cast<float>(values[1]), static_cast<float>(values[2]),
            values.size() > 3 ? static_cast<float>(values[3]) : 1.0f};
}

// Translation, rotation and scale of a node, from its matrix when it has one.
void NodePose(const tinygltf::Node& node, ModelAsset::Node& out) {
    // The matrix is stored column by column, so elements 12 to 14 are the translation and 0-2, 4-6
    // and 8-10 are the three axes. A node with a matrix ignores its separate translation, rotation
    // and scale.
    if (node.matrix.size() == 16) {
        double m[16];
        std::copy(node.matrix.begin(), node.matrix.end(), m);
        Vector3 t{static_cast<float>(m[12]), static_cast<float>(m[13]), static_cast<float>(m[14])};
        Vector3 columns[3];
        for (int c = 0; c < 3; ++c)
            columns[c] = {static_cast<float>(m[c * 4]), static_cast<float>(m[c * 4 + 1]),
                          static_cast<float>(m[c * 4 + 2])};
        // Each axis is a unit vector of the rotation times the scale on that axis, so its length
        // is the size of the scale. The sign is lost here and is settled on the next line.
        Vector3 s{columns[0].magnitude(), columns[1].magnitude(), columns[2].magnitude()};
        // A negative determinant means the matrix mirrors, which no quaternion can express, so the
        // mirror goes into the X scale. Axes (1,0,0), (0,1,0), (0,0,-2) first give scale (1,1,2);
        // flipping X gives (-1,1,2) and leaves a half turn about Y as the rotation, and the two
        // multiplied return the matrix.
        if (Vector3::Dot(Vector3::Cross(columns[0], columns[1]), columns[2]) < 0.0f) s.x = -s.x;
        // An axis scaled to nearly nothing is left undivided, which avoids dividing by zero; its
        // direction is then not restored to unit length.
        for (int c = 0; c < 3; ++c)
            if (Mathf::Abs(s[c]) > 1e-8f) columns[c] = columns[c] / s[c];
        // Rotation matrix (columns) to quaternion, in glTF space.
        const float m00 = columns[0].x, m11 = columns[1].y, m22 = columns[2].z;
        // Each branch takes the square root for the component that is large in its case and
        // divides the others by it. Using one formula throughout would divide by almost zero for
        // some rotations: a half turn has qw = 0, so the first branch cannot serve it.
        const float trace = m00 + m11 + m22;
        double qx, qy, qz, qw;
        if (trace > 0.0f) {
            double r = std::sqrt(1.0 + trace) * 2.0;
            qw = 0.25 * r;
            qx = (columns[1].z - columns[2].y) / r;
            qy = (columns[2].x - columns[0].z) / r;
            qz = (columns[0].y - columns[1].x) / r;
        } else if (m00 > m11 && m00 > m22) {
            double r = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
            qw = (columns[1].z - columns[2].y) / r;
            qx = 0.25 * r;
            qy = (columns[1].x + columns[0].y) / r;
            qz = (columns[2].x + columns[0].z) / r;
        } else if (m11 > m22) {
            // The half turn about Y from above lands here: diagonal -1, 1, -1 gives r = sqrt(4) *
            // 2 = 4, so qy = 1 and the others are 0.
            double r = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
            qw = (columns[2].x - columns[0].z) / r;
            qx = (columns[1].x + columns[0].y) / r;
            qy = 0.25 * r;
            qz = (columns[2].y + columns[1].z) / r;
        } else {
            double r = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
            qw = (columns[0].y - columns[1].x) / r;
            qx = (columns[2].x + columns[0].z) / r;
            qy = (columns[2].y + columns[1].z) / r;
            qz = 0.25 * r;
        }
        out.position = MirrorPoint(t.x, t.y, t.z);
        out.rotation = MirrorRotation(qx, qy, qz, qw);
        // The scale needs no mirroring: negating X on both sides of a diagonal matrix leaves it as
        // it was.
        out.scale = s;
        return;
    }
    // Each part is taken only when the file gives it in full; otherwise the value already in out
    // stays.
    if (node.translation.size() == 3)
        out.position =
            MirrorPoint(static_cast<float>(node.translation[0]), static_cast<float>(node.translation[1]),
                        static_cast<float>(node.translation[2]));
    if (node.rotation.size() == 4)
        out.rotation = MirrorRotation(node.rotation[0], node.rotation[1], node.rotation[2], node.rotation[3]);
    if (node.scale.size() == 3)
        out.scale = {static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]),
                     static_cast<float>(node.scale[2])};
}

// Carries out one conversion of a parsed model. The Convert steps share the asset as their only
// common state, and each list in it keeps the file's own indices, so an index in the file can be
// used directly on the converted list.
class Converter {
public:
    Converter(const tinygltf::Model& model, std::string label) : model_(model), label_(std::move(label)) {}

    // The order matters. Materials look up textures, meshes look up materials, nodes check their
    // indices against the finished meshes, cameras and lights, and animations need the nodes'
    // names and children. A LoadError from a step abandons the asset.
    std::shared_ptr<ModelAsset> Convert(const std::string& name) {
        auto asset = std::make_shared<ModelAsset>();
        asset->name = name;
        ConvertTextures(*asset);
        ConvertMaterials(*asset);
        ConvertMeshes(*asset);
        ConvertCameras(*asset);
        ConvertLights(*asset);
        ConvertNodes(*asset);
        ConvertAnimations(*asset);
        return asset;
    }

private:
    // A texture that has no image or cannot be decoded is stored as null, not left out, so the
    // indices in materials still match. An image used by two textures is decoded twice, which lets
    // each have its own wrap and filter settings.
    void ConvertTextures(ModelAsset& asset) {
        for (std::size_t i = 0; i < model_.textures.size(); ++i) {
            const tinygltf::Texture& texture = model_.textures[i];
            std::shared_ptr<Texture2D> decoded;
            if (texture.source >= 0 && static_cast<std::size_t>(texture.source) < model_.images.size()) {
                const tinygltf::Image& image = model_.images[static_cast<std::size_t>(texture.source)];
                // Names the image in messages. A data URI holds the whole encoded image, so its
                // index is used in place of the text.
                const std::string imageLabel =
                    label_ + " image " +
                    (image.uri.empty() || image.uri.rfind("data:", 0) == 0 ? std::to_string(texture.source)
                                                                           : image.uri);
                if (image.image.empty())
                    Log::Error("Model '" + label_ + "': " + imageLabel + " has no data");
                else
                    decoded = Texture2D::DecodeForDrawing(image.image, imageLabel);
            }
            // Only clamping and nearest filtering are carried over; any other sampler setting
            // leaves the texture as decoded. The horizontal wrap mode decides for the whole
            // texture.
            if (decoded && texture.sampler >= 0 &&
                static_cast<std::size_t>(texture.sampler) < model_.samplers.size()) {
                const tinygltf::Sampler& sampler = model_.samplers[static_cast<std::size_t>(texture.sampler)];
                if (sampler.wrapS == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE)
                    decoded->setWrapMode(TextureWrapMode::Clamp);
                if (sampler.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST)
                    decoded->setFilterMode(FilterMode::Point);
            }
            if (decoded && !texture.name.empty()) decoded->name = texture.name;
            asset.textures.push_back(decoded);
        }
    }

    // Converts materials one for one. Values are applied from general to specific: first what glTF
    // itself says, then what the extras say, so that the extras win where both set the same thing.
    void ConvertMaterials(ModelAsset& asset) {
        for (const tinygltf::Material& source : model_.materials) {
            const ExtrasValue extras = ConvertExtras(source.extras);
            // Later choices override earlier ones: the alpha mode picks a shader, the unlit
            // extension replaces it, and a name in the extras replaces both.
            std::string shaderName = source.alphaMode == "BLEND"  ? "Wildkart/Transparent"
                                     : source.alphaMode == "MASK" ? "Wildkart/Cutout"
                                                                  : "Wildkart/Lit";
            if (source.extensions.count("KHR_materials_unlit")) shaderName = "Unlit/VertexColor";
            if (const ExtrasValue* named = extras.Find("shader"); named && named->isString())
                shaderName = named->AsString();
            const Shader* shader = Shader::Find(shaderName);
            // An unknown shader name falls back to the lit shader instead of refusing the model.
            auto material = std::make_shared<Material>(shader ? shader : Shader::Find("Wildkart/Lit"));
            material->name = source.name;
            material->setColor(ColorFrom(source.pbrMetallicRoughness.baseColorFactor, Color::white()));
            const int textureIndex = source.pbrMetallicRoughness.baseColorTexture.index;
            // A missing texture has index -1, and one that failed to decode is null in the list.
            // Both leave the material without a main texture.
            if (textureIndex >= 0 && static_cast<std::size_t>(textureIndex) < asset.textures.size() &&
                asset.textures[static_cast<std::size_t>(textureIndex)])
                material->setMainTexture(asset.textures[static_cast<std::size_t>(textureIndex)]);
            // Set before the extras are applied, so a "_Cutoff" given there replaces this one.
            if (source.alphaMode == "MASK")
                material->SetFloat("_Cutoff", static_cast<float>(source.alphaCutoff));
            // The three groups are treated alike, whatever their names suggest: each may hold
            // numbers and colours. They are applied in this order, so for a name found in two
            // groups the later group wins.
            for (const char* group : {"properties", "floats", "colors"})
                if (const ExtrasValue* properties = extras.Find(group); properties && properties->isObject())
                    ApplyProperties(*material, *properties);
            if (const ExtrasValue* queue = extras.Find("renderQueue"); queue && queue->isNumber())
                material->setRenderQueue(queue->AsInt(-1));
            asset.materials.push_back(std::move(material));
        }
    }

    // The kind of value decides what is set: a number becomes a float property, an array of three
    // or more a colour with alpha 1 unless a fourth value is given. Anything else is passed over.
    static void ApplyProperties(Material& material, const ExtrasValue& properties) {
        for (const auto& [name, value] : properties.members()) {
            if (value.isNumber()) {
                material.SetFloat(name, value.AsFloat());
            } else if (value.isArray() && value.items().size() >= 3) {
                const auto& c = value.items();
                material.SetColor(name, Color(c[0].AsFloat(), c[1].AsFloat(), c[2].AsFloat(),
                                              c.size() > 3 ? c[3].AsFloat(1.0f) : 1.0f));
            }
        }
    }

    // Joins all triangle primitives of a glTF mesh into one mesh with shared vertex arrays and one
    // submesh for each primitive kept. Bad data throws and refuses the model; a primitive of
    // another kind is only skipped.
    void ConvertMeshes(ModelAsset& asset) {
        std::shared_ptr<Material> fallback;
        for (const tinygltf::Mesh& source : model_.meshes) {
            std::vector<Vector3> positions, normals;
            std::vector<Vector2> uvs;
            std::vector<Color> colors;
            std::vector<std::vector<int>> subMeshes;
            std::vector<std::shared_ptr<Material>> materials;
            // Normals and texture coordinates are used only if every kept primitive has them;
            // colours and light colours are used as soon as one has them, with white filling the
            // rest.
            bool allNormals = true, allUv = true, anyColors = false, anyLight = false;
            std::vector<Color> lights;
            for (const tinygltf::Primitive& primitive : source.primitives) {
                if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) {
                    Log::Warning("Model '" + label_ + "': mesh '" + source.name +
                                 "' has a primitive that is not triangles; skipped");
                    // Skipping happens before anything is added, so submesh and material lists
                    // stay in step.
                    continue;
                }
                auto position = primitive.attributes.find("POSITION");
                if (position == primitive.attributes.end())
                    throw LoadError{"mesh '" + source.name + "' has a primitive without positions"};
                const AccessorView p = View(model_, position->second, 3, "position");
                // Vertices gathered from earlier primitives. This primitive's own indices start at
                // 0 and are shifted by this amount further down.
                const std::size_t base = positions.size();
                const std::size_t count = p.count;
                // Triangle corners are stored as int, so the vertex total has to fit in one;
                // otherwise the casts below would give wrong indices.
                if (base + count > static_cast<std::size_t>(INT32_MAX)) throw LoadError{"mesh is too large"};
                for (std::size_t i = 0; i < count; ++i) {
                    const auto [x, y, z] = p.Floats<3>(i);
                    positions.push_back(MirrorPoint(x, y, z));
                }

                // Tells an absent attribute from a broken one: absent gives nullopt, while one
                // whose count differs from the positions throws. The vertex loop relies on this,
                // as it reads every attribute with the position's index.
                auto readOptional = [&](const char* attribute, int components,
                                        const char* what) -> std::optional<AccessorView> {
                    auto it = primitive.attributes.find(attribute);
                    if (it == primitive.attributes.end()) return std::nullopt;
                    AccessorView v = View(model_, it->second, components, what);
                    if (v.count != count)
                        throw LoadError{std::string(what) + " count differs from the positions"};
                    return v;
                };
                auto n = readOptional("NORMAL", 3, "normal");
                auto uv = readOptional("TEXCOORD_0", 2, "texture coordinate");
                auto color = readOptional("COLOR_0", 3, "colour");
                auto light = readOptional("COLOR_1", 3, "light colour");
                anyLight = anyLight || light.has_value();
                lights.resize(base, Color::white());
                allNormals = allNormals && n.has_value();
                allUv = allUv && uv.has_value();
                anyColors = anyColors || color.has_value();
                normals.resize(base);
                uvs.resize(base);
                colors.resize(base, Color::white());
                // Gives white for a missing attribute, and alpha 1 when the colour has only three
                // components. Reading a fourth from such an accessor would run into the next
                // element.
                auto colorAt = [](const std::optional<AccessorView>& view, std::size_t i) {
                    if (!view) return Color::white();
                    const auto [r, g, b] = view->Floats<3>(i);
                    return Color(r, g, b, view->components > 3 ? view->Float(i, 3) : 1.0f);
                };
                // Each vertex adds one entry to every array, real or filler, so that one index
                // fits all of them whichever attributes a primitive has.
                for (std::size_t i = 0; i < count; ++i) {
                    if (n) {
                        const auto [x, y, z] = n->Floats<3>(i);
                        normals.push_back(MirrorPoint(x, y, z).normalized());
                    } else {
                        // Only a filler: a primitive without normals has cleared allNormals, so
                        // the whole array is dropped and the normals are calculated instead.
                        normals.push_back(Vector3::up());
                    }
                    if (uv) {
                        const auto [u, v] = uv->Floats<2>(i);
                        // glTF counts V from the top of the image and the engine from the bottom,
                        // so 0.25 becomes 0.75.
                        uvs.push_back(Vector2(u, 1.0f - v));
                    } else {
                        uvs.push_back(Vector2());
                    }
                    colors.push_back(colorAt(color, i));
                    lights.push_back(colorAt(light, i));
                }

                std::vector<int> triangles;
                // A primitive without indices has -1 here; its vertices then form triangles in the
                // order they are stored.
                if (primitive.indices >= 0) {
                    const AccessorView indices = View(model_, primitive.indices, 1, "index");
                    // View lets signed and float types through, but AccessorView::Index reads only
                    // unsigned ones correctly, so the type is checked before the first read.
                    if (indices.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                        indices.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                        indices.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
                        throw LoadError{"indices must be unsigned integers"};
                    triangles.reserve(indices.count);
                    for (std::size_t i = 0; i < indices.count; ++i) {
                        const std::uint32_t index = indices.Index(i);
                        // Checked against this primitive's own vertex count, before shifting.
                        // Checking the shifted value against all vertices would let an index reach
                        // into another primitive. With base 100, index 2 becomes 102.
                        if (index >= count)
                            throw LoadError{"mesh '" + source.name + "' has an index out of range"};
                        triangles.push_back(static_cast<int>(base + index));
                    }
                } else {
                    for (std::size_t i = 0; i < count; ++i)
                        triangles.push_back(static_cast<int>(base + i));
                }
                // Drops the corners left over from an incomplete last triangle: of 8 indices, 8 %
                // 3 = 2 go and two triangles remain.
                triangles.erase(triangles.end() - static_cast<std::ptrdiff_t>(triangles.size() % 3),
                                triangles.end());
                // Mirroring turns every triangle inside out: swap two corners.
                for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
                    std::swap(triangles[i + 1], triangles[i + 2]);
                subMeshes.push_back(std::move(triangles));

                std::shared_ptr<Material> material;
                // No material, or an index outside the list, gives the fallback. It is made on
                // first need and shared by all meshes of this model, so a change to it shows on
                // every part that uses it.
                if (primitive.material >= 0 &&
                    static_cast<std::size_t>(primitive.material) < asset.materials.size())
                    material = asset.materials[static_cast<std::size_t>(primitive.material)];
                if (!material) {
                    if (!fallback) {
                        fallback = std::make_shared<Material>(Shader::Find("Wildkart/Lit"));
                        fallback->name = "Default";
                    }
                    material = fallback;
                }
                materials.push_back(std::move(material));
            }
            // The second colour set goes into a mesh of its own that holds nothing but colours,
            // one for each vertex of the main mesh in the same order. It stays null when no
            // primitive has such colours.
            std::shared_ptr<Mesh> stream;
            if (anyLight) {
                stream = std::make_shared<Mesh>();
                stream->name = source.name + "Light";
                stream->setColors(std::move(lights));
            }
            auto mesh = std::make_shared<Mesh>();
            mesh->name = source.name;
            mesh->setVertices(std::move(positions));
            mesh->setSubMeshCount(static_cast<int>(subMeshes.size()));
            // Submesh s belongs to materials[s], since both lists grew together in the loop above.
            for (std::size_t s = 0; s < subMeshes.size(); ++s)
                mesh->SetTriangles(std::move(subMeshes[s]), static_cast<int>(s));
            // One primitive without texture coordinates leaves the whole mesh without them, as the
            // fillers would not be real coordinates.
            if (allUv) mesh->setUv(std::move(uvs));
            if (anyColors) mesh->setColors(std::move(colors));
            if (allNormals)
                mesh->setNormals(std::move(normals));
            else
                mesh->RecalculateNormals();
            // Comes after the normals are calculated, the last step here that works on the mesh's
            // data.
            mesh->MarkNoLongerReadable();
            // The three lists are pushed together so that one mesh index fits all of them, also
            // when the light stream is null.
            asset.meshes.push_back(std::move(mesh));
            asset.meshMaterials.push_back(std::move(materials));
            asset.lightStreams.push_back(std::move(stream));
        }
    }

    void ConvertCameras(ModelAsset& asset) {
        for (const tinygltf::Camera& source : model_.cameras) {
            ModelAsset::CameraSettings camera;
            // Every type other than "orthographic" is treated as a perspective camera.
            if (source.type == "orthographic") {
                camera.orthographic = true;
                camera.orthographicSize = static_cast<float>(source.orthographic.ymag);
                camera.nearClipPlane = static_cast<float>(source.orthographic.znear);
                camera.farClipPlane = static_cast<float>(source.orthographic.zfar);
            } else {
                // glTF gives the vertical angle in radians and the engine takes degrees: 1.0472
                // becomes about 60.
                camera.fieldOfView = static_cast<float>(source.perspective.yfov) * Mathf::Rad2Deg;
                camera.nearClipPlane = static_cast<float>(source.perspective.znear);
                // In glTF a perspective camera may leave out zfar, meaning no far limit. It then
                // reads as 0, and the camera setting's own default stays.
                if (source.perspective.zfar > 0.0)
                    camera.farClipPlane = static_cast<float>(source.perspective.zfar);
            }
            asset.cameras.push_back(camera);
        }
    }

    void ConvertLights(ModelAsset& asset) {
        for (const tinygltf::Light& source : model_.lights) {
            ModelAsset::LightSettings light;
            // An unknown type becomes a directional light.
            light.type = source.type == "point"  ? LightType::Point
                         : source.type == "spot" ? LightType::Spot
                                                 : LightType::Directional;
            light.color = ColorFrom(source.color, Color::white());
            light.intensity = static_cast<float>(source.intensity);
            // A range of 0 stands for one the file did not give, so the default stays.
            if (source.range > 0.0) light.range = static_cast<float>(source.range);
            // glTF measures the cone from its axis to its edge, in radians, while the engine takes
            // the full opening in degrees: 0.7854 becomes about 90.
            light.spotAngle = static_cast<float>(source.spot.outerConeAngle) * 2.0f * Mathf::Rad2Deg;
            asset.lights.push_back(light);
        }
    }

    // First proves that the nodes form proper trees, then fills them in, then turns cameras and
    // lights, and last picks the roots. Later code follows children and parents without checks of
    // its own and depends on the proof.
    void ConvertNodes(ModelAsset& asset) {
        const std::size_t count = model_.nodes.size();
        std::vector<int> parent(count, -1);
        for (std::size_t i = 0; i < count; ++i) {
            for (int child : model_.nodes[i].children) {
                if (child < 0 || static_cast<std::size_t>(child) >= count)
                    throw LoadError{"node " + std::to_string(i) + " has a child that does not exist"};
                // Catches a second parent, a child listed twice by the same node, and a node that
                // is its own child. After this each node has at most one parent, so walking
                // upwards has only one way to go.
                if (parent[static_cast<std::size_t>(child)] >= 0 || static_cast<std::size_t>(child) == i)
                    throw LoadError{"node " + std::to_string(child) + " has more than one parent"};
                parent[static_cast<std::size_t>(child)] = static_cast<int>(i);
            }
        }
        // A node that reaches itself through its parents makes a cycle.
        for (std::size_t i = 0; i < count; ++i) {
            // Without a cycle, a walk upwards takes fewer steps than there are nodes, so more
            // steps than nodes proves one. With two nodes that are each other's parent, the third
            // step throws. PathOf would otherwise loop for ever on such a file.
            std::size_t steps = 0;
            for (int at = parent[i]; at >= 0; at = parent[static_cast<std::size_t>(at)])
                if (++steps > count) throw LoadError{"the node tree has a cycle"};
        }
        asset.nodes.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const tinygltf::Node& source = model_.nodes[i];
            ModelAsset::Node& node = asset.nodes[i];
            // Unnamed nodes get a name from their index, such as "Node4", because animation paths
            // are built from names.
            node.name = source.name.empty() ? "Node" + std::to_string(i) : source.name;
            NodePose(source, node);
            // An index outside the converted list is dropped and the node is kept without that
            // part, unlike a bad child index, which refuses the file.
            if (source.mesh >= 0 && static_cast<std::size_t>(source.mesh) < asset.meshes.size())
                node.mesh = source.mesh;
            if (source.camera >= 0 && static_cast<std::size_t>(source.camera) < asset.cameras.size())
                node.camera = source.camera;
            auto lights = source.extensions.find("KHR_lights_punctual");
            // Lights are attached through an extension and not through a field of the node, so the
            // index has to be dug out of it and checked like the others.
            if (lights != source.extensions.end() && lights->second.Has("light")) {
                const int light = lights->second.Get("light").GetNumberAsInt();
                if (light >= 0 && static_cast<std::size_t>(light) < asset.lights.size()) node.light = light;
            }
            node.extras = ConvertExtras(source.extras);
            node.children = source.children;
        }
        // Needs a loop of its own: turning a node also changes its children, and their poses must
        // all have been filled in first, or NodePose would overwrite the change.
        for (std::size_t i = 0; i < count; ++i)
            if (asset.nodes[i].camera >= 0 || asset.nodes[i].light >= 0) TurnToEngineForward(asset, i);

        // A file that names no default scene has -1 here, and its first scene is used.
        const int sceneIndex = model_.defaultScene >= 0 ? model_.defaultScene : 0;
        // A listed root that has a parent is left out, since it is already reached through that
        // parent and would otherwise appear twice.
        if (static_cast<std::size_t>(sceneIndex) < model_.scenes.size()) {
            for (int root : model_.scenes[static_cast<std::size_t>(sceneIndex)].nodes)
                if (root >= 0 && static_cast<std::size_t>(root) < count &&
                    parent[static_cast<std::size_t>(root)] < 0)
                    asset.roots.push_back(root);
        } else {
            // A file without a usable scene still shows everything: each node without a parent
            // becomes a root.
            for (std::size_t i = 0; i < count; ++i)
                if (parent[i] < 0) asset.roots.push_back(static_cast<int>(i));
        }
    }

    // Cameras and lights look along -Z in glTF: a half turn about Y makes them look along the engine's
    // +Z; their children are turned back so they keep their poses.
    static void TurnToEngineForward(ModelAsset& asset, std::size_t index) {
        const Quaternion half = Quaternion::Euler(0.0f, 180.0f, 0.0f);
        const Quaternion back = Quaternion::Inverse(half);
        ModelAsset::Node& node = asset.nodes[index];
        // Multiplying on the right turns the node about its own Y axis, so its position and the
        // way its parent places it stay the same.
        node.rotation = node.rotation * half;
        for (int child : node.children) {
            ModelAsset::Node& c = asset.nodes[static_cast<std::size_t>(child)];
            // The child is now seen through the extra turn, so its offset is turned back: (1, 0,
            // 2) becomes (-1, 0, -2). The node's scale does not disturb this, because a half turn
            // about Y only negates X and Z. For a child that is a camera or light too, its own
            // turn multiplies on the right and this one on the left, so their order does not
            // matter.
            c.position = back * c.position;
            c.rotation = back * c.rotation;
        }
    }

    // "Child/Grandchild" from the model's root object down to the node.
    std::string PathOf(const ModelAsset& asset, int node, const std::vector<int>& parent) const {
        // Builds the path from the node upwards, putting each parent's name in front. It ends at a
        // node without a parent, which the cycle check in ConvertNodes guarantees to exist.
        std::string path = asset.nodes[static_cast<std::size_t>(node)].name;
        for (int at = parent[static_cast<std::size_t>(node)]; at >= 0;
             at = parent[static_cast<std::size_t>(at)])
            path = asset.nodes[static_cast<std::size_t>(at)].name + "/" + path;
        return path;
    }

    void ConvertAnimations(ModelAsset& asset) {
        // Parents are worked out again from the converted nodes. The child indices need no check,
        // as ConvertNodes has refused bad ones.
        std::vector<int> parent(asset.nodes.size(), -1);
        for (std::size_t i = 0; i < asset.nodes.size(); ++i)
            for (int child : asset.nodes[i].children)
                parent[static_cast<std::size_t>(child)] = static_cast<int>(i);
        for (std::size_t a = 0; a < model_.animations.size(); ++a) {
            const tinygltf::Animation& source = model_.animations[a];
            auto clip = std::make_shared<AnimationClip>();
            clip->name = source.name.empty() ? "Animation" + std::to_string(a) : source.name;
            const ExtrasValue extras = ConvertExtras(source.extras);
            // A string that is none of the known modes means Once; with no such string in the
            // extras, the clip keeps its default mode.
            if (const ExtrasValue* mode = extras.Find("wrapMode"); mode && mode->isString()) {
                const std::string& m = mode->AsString();
                clip->wrapMode = m == "Loop"           ? WrapMode::Loop
                                 : m == "PingPong"     ? WrapMode::PingPong
                                 : m == "ClampForever" ? WrapMode::ClampForever
                                                       : WrapMode::Once;
            }
            // glTF has a channel for each animated property, so position, rotation and scale of
            // one node arrive separately and are gathered here into one curve set. The map also
            // puts the clip's curves in order of node index.
            std::map<int, AnimationCurveSet> byNode;
            for (const tinygltf::AnimationChannel& channel : source.channels) {
                // A channel without a valid node or sampler is skipped and the others still play.
                // Broken accessors are treated more strictly: View throws and the model is
                // refused.
                if (channel.target_node < 0 ||
                    static_cast<std::size_t>(channel.target_node) >= asset.nodes.size())
                    continue;
                if (channel.sampler < 0 ||
                    static_cast<std::size_t>(channel.sampler) >= source.samplers.size())
                    continue;
                const tinygltf::AnimationSampler& sampler =
                    source.samplers[static_cast<std::size_t>(channel.sampler)];
                const bool rotation = channel.target_path == "rotation";
                // Other targets, such as morph weights, have no curve here and are skipped.
                if (!rotation && channel.target_path != "translation" && channel.target_path != "scale")
                    continue;
                const AccessorView times = View(model_, sampler.input, 1, "animation time");
                const AccessorView values = View(model_, sampler.output, rotation ? 4 : 3, "animation value");
                // Any interpolation other than these two gets one key for each time, like linear.
                const bool cubic = sampler.interpolation == "CUBICSPLINE";
                const bool step = sampler.interpolation == "STEP";
                // A cubic spline stores three values for each time: incoming tangent, value,
                // outgoing tangent. So 10 times need 30 values, and fewer would send the loop
                // below past the end of the accessor.
                if (values.count < times.count * (cubic ? 3 : 1))
                    throw LoadError{"animation has fewer values than times"};
                AnimationCurveSet& curve = byNode[channel.target_node];
                curve.path = PathOf(asset, channel.target_node, parent);
                for (std::size_t k = 0; k < times.count; ++k) {
                    const float t = times.Float(k, 0);
                    // Picks the middle of each group of three: key 2 owns values 6, 7 and 8 and
                    // uses 7. The tangents are not carried over, so only the key values themselves
                    // are kept.
                    const std::size_t v = cubic ? k * 3 + 1 : k;
                    // Adds the current value at a given time to the curve of this channel's
                    // target, mirrored in the same way as the nodes' rest poses. The time is a
                    // parameter because a stepped key is added twice.
                    auto key = [&](float at) {
                        if (rotation)
                            curve.rotation.push_back(
                                {at, MirrorRotation(values.Float(v, 0), values.Float(v, 1),
                                                    values.Float(v, 2), values.Float(v, 3))});
                        else if (channel.target_path == "translation")
                            curve.position.push_back({at, MirrorPoint(values.Float(v, 0), values.Float(v, 1),
                                                                      values.Float(v, 2))});
                        else
                            curve.scale.push_back(
                                {at, Vector3(values.Float(v, 0), values.Float(v, 1), values.Float(v, 2))});
                    };
                    // For stepped keys at 0 and 1 seconds the curve gets the first value at 0 and
                    // again at 0.9999, then the second at 1. If two keys lie closer than 0.0001
                    // seconds, the Max below puts the repeat at the key's own time, so times never
                    // run backwards.
                    key(t);
                    // A step holds its value until just before the next key.
                    if (step && k + 1 < times.count) key(Mathf::Max(t, times.Float(k + 1, 0) - 1e-4f));
                }
            }
            const Quaternion half = Quaternion::Euler(0.0f, 180.0f, 0.0f);
            // An animated pose replaces the node's own, so the changes that TurnToEngineForward
            // made to the rest pose have to be made to each key too. Otherwise a camera would
            // swing round to face backwards once its clip plays.
            for (auto& [node, curve] : byNode) {
                // Keep the turn given to camera and light nodes, and its counter-turn on their children.
                const ModelAsset::Node& target = asset.nodes[static_cast<std::size_t>(node)];
                const bool turned = target.camera >= 0 || target.light >= 0;
                const int up = parent[static_cast<std::size_t>(node)];
                const bool underTurned = up >= 0 && (asset.nodes[static_cast<std::size_t>(up)].camera >= 0 ||
                                                     asset.nodes[static_cast<std::size_t>(up)].light >= 0);
                for (auto& key : curve.rotation) {
                    // The sides match those in TurnToEngineForward: a node's own turn goes on the
                    // right, the parent's counter-turn on the left.
                    if (turned) key.value = key.value * half;
                    if (underTurned) key.value = Quaternion::Inverse(half) * key.value;
                }
                // Only a turned parent affects positions, as a node's own turn leaves its place
                // alone. Scale keys need neither change.
                if (underTurned)
                    for (auto& key : curve.position)
                        key.value = Quaternion::Inverse(half) * key.value;
                // The clip lasts as long as its longest curve. The end time is read before the
                // curve is moved into the clip.
                clip->length = Mathf::Max(clip->length, curve.EndTime());
                clip->curves.push_back(std::move(curve));
            }
            asset.animations.push_back(std::move(clip));
        }
    }

    // A reference, not a copy: the parsed model has to outlive the converter. In LoadFromMemory
    // both are local and the model is declared first.
    const tinygltf::Model& model_;
    // Only used in log messages, to say which model they are about.
    std::string label_;
};

// =========================================================================================================
// tinygltf callbacks
// =========================================================================================================

// Keeps the encoded bytes: the engine decodes images itself, with its own limits and messages.
bool KeepImageBytes(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                    const unsigned char* bytes, int size, void*) {
    if (size <= 0) return false;
    image->image.assign(bytes, bytes + size);
    // Tells tinygltf that these are the encoded bytes as found, not decoded pixels.
    // ConvertTextures later hands them to the engine's decoder.
    image->as_is = true;
    return true;
}

// Where a model's buffers and images may come from: its own folder and the asset roots (canonical).
// Without a folder (bytes from memory) no file is read at all.
struct FolderAccess {
    // An empty list allows nothing, because InsideFolder only accepts a path that one of these
    // contains.
    std::vector<std::filesystem::path> folders;
};

// Compares whole path components, not characters: /data/kart contains /data/kart/body.bin but not
// /data/kart2/body.bin, although the text begins the same. Both paths must already be canonical,
// as ".." is not resolved here.
bool Within(const std::filesystem::path& folder, const std::filesystem::path& file) {
    auto [folderEnd, fileAt] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    (void)fileAt;
    return folderEnd == folder.end();
}

std::optional<std::filesystem::path> InsideFolder(const std::string& path, const FolderAccess& access) {
    std::error_code error;
    // Resolves ".." and symbolic links before the comparison, so a path is judged by where it
    // really leads. The weak form also takes a path whose last parts do not exist.
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    if (error) return std::nullopt;
    for (const auto& folder : access.folders)
        if (Within(folder, resolved)) return resolved;
    return std::nullopt;
}

bool FileExists(const std::string& path, void* user) {
    // The user pointer is the FolderAccess given to SetFsCallbacks. A file outside the folders is
    // reported as not existing.
    auto inside = InsideFolder(path, *static_cast<FolderAccess*>(user));
    return inside && std::filesystem::is_regular_file(*inside);
}

// Returns the path as it is, so "~" and environment variables in a model's paths have no special
// meaning.
std::string ExpandFilePath(const std::string& path, void*) {
    return path;
}

bool ReadWholeFile(std::vector<unsigned char>* out, std::string* error, const std::string& path, void* user) {
    // Checks the folder again for itself and reads the resolved path, so the read does not depend
    // on FileExists having been asked first.
    auto inside = InsideFolder(path, *static_cast<FolderAccess*>(user));
    if (!inside) {
        // Appends, because the string may already hold earlier messages from the parser.
        if (error) *error += "file '" + path + "' is outside the model's folder and the asset folders\n";
        return false;
    }
    Files::ReadResult read = Files::ReadAll(*inside);
    if (!read.contents) {
        if (error) *error += "file '" + path + "' cannot be read\n";
        return false;
    }
    out->assign(read.contents->begin(), read.contents->end());
    return true;
}

// Loading never needs to write, so every attempt is reported as failed.
bool WriteWholeFile(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

// Files are cached by their canonical path, so two spellings of one file share a model.
std::string CacheKey(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(file, error);
    // If the path cannot be resolved, the spelling given serves as the key, and the read that
    // follows reports the trouble.
    return error ? file.string() : canonical.string();
}

// Reads and converts `file`, named after its stem; its buffers and images are looked for beside `key`.
// Null (logged) when it cannot be read or is refused.
std::shared_ptr<const ModelAsset> Parse(const std::filesystem::path& file, const std::string& key) {
    Files::ReadResult read = Files::ReadAll(file);
    if (!read.contents) {
        Log::Error("Model '" + file.string() + "' could not be read" +
                   (read.missing ? ": no such file" : ": " + read.error));
        return nullptr;
    }
    const std::string& text = *read.contents;
    // The folder comes from the canonical key, not from the path as given, so a model opened
    // through a symbolic link finds its buffers beside the real file.
    auto asset = GltfLoader::LoadFromMemory({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()},
                                            file.string(), std::filesystem::path(key).parent_path());
    // The cast is valid because Convert creates the asset as a non-const object, and no one else
    // holds it yet.
    if (asset) std::const_pointer_cast<ModelAsset>(asset)->name = file.stem().string();
    return asset;
}

std::string FirstLine(const std::string& text) {
    // Without a line break, find returns npos and the whole text is taken. The cut at 300
    // characters keeps a long parser message from filling the log.
    std::string line = text.substr(0, text.find('\n'));
    return line.size() > 300 ? line.substr(0, 300) : line;
}

} // namespace

// =========================================================================================================
// Entry points
// =========================================================================================================

void GltfLoader::RegisterExtrasHandler(std::string key, ExtrasHandler handler) {
    // A handler already registered under the key is replaced, so each key has at most one.
    registry().handlers[std::move(key)] = std::move(handler);
}

void GltfLoader::UnregisterExtrasHandler(const std::string& key) {
    // Erasing a key that has no handler does nothing.
    registry().handlers.erase(key);
}

void GltfLoader::SetAnimationHandler(AnimationHandler handler) {
    // There is one handler for all models; setting an empty one turns ApplyAnimations into a call
    // that does nothing.
    registry().animationHandler = std::move(handler);
}

void GltfLoader::ClearCache() {
    // Only the registry's own references go: a model that is still in use elsewhere lives on.
    // Refused files are forgotten as well, so the next Load tries them again, while registered
    // handlers stay.
    registry().cache.clear();
    registry().scene.reset();
    registry().sceneKey.clear();
}

// Reads a file at most once until ClearCache. The result may be null, also on a cache hit, and a
// file that changes on disk is not noticed.
std::shared_ptr<const ModelAsset> GltfLoader::Load(const std::filesystem::path& file) {
    const std::string key = CacheKey(file);
    auto& cache = registry().cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // A refused file is kept as refused too: eight karts asking for a broken template hear it said once.
    auto asset = Parse(file, key);
    cache[key] = asset;
    return asset;
}

std::shared_ptr<const ModelAsset> GltfLoader::LoadScene(const std::filesystem::path& file) {
    const std::string key = CacheKey(file);
    Registry& kept = registry();
    if (kept.scene && kept.sceneKey == key) return kept.scene;
    // A model that Load has already cached is used as it is, and the scene held so far stays. That
    // entry can be null if the file was refused.
    if (auto it = kept.cache.find(key); it != kept.cache.end()) return it->second;
    // The scene before lets go first, so two tracks are never held at once.
    kept.scene.reset();
    // The key is cleared with the scene, so if Parse fails below, the registry holds no scene at
    // all.
    kept.sceneKey.clear();
    auto asset = Parse(file, key);
    // Unlike in Load, a refusal is not remembered, so asking for the scene again reads the file
    // again.
    if (asset) {
        kept.scene = asset;
        kept.sceneKey = key;
    }
    return asset;
}

// Both Load and LoadScene end up here through Parse. Parses the bytes with tinygltf, then converts
// the result; each failure that is foreseen is logged with the label and gives null.
std::shared_ptr<const ModelAsset> GltfLoader::LoadFromMemory(std::span<const std::uint8_t> bytes,
                                                             const std::string& label,
                                                             const std::filesystem::path& baseFolder) {
    if (bytes.empty()) {
        Log::Error("Model '" + label + "' is empty");
        return nullptr;
    }
    // tinygltf takes the length as a 32-bit unsigned number, so the casts below would cut off
    // anything larger.
    if (bytes.size() > static_cast<std::size_t>(UINT32_MAX)) {
        Log::Error("Model '" + label + "' is too large");
        return nullptr;
    }
    // The parser keeps a plain pointer to this, so it is declared before the parser and lives
    // longer.
    FolderAccess access;
    std::string folder;
    // Without a base folder, or with one that cannot be resolved, the list stays empty; the model
    // can then use only data embedded in its own bytes.
    if (!baseFolder.empty()) {
        std::error_code error;
        std::filesystem::path own = std::filesystem::weakly_canonical(baseFolder, error);
        if (!error) {
            folder = own.string();
            access.folders.push_back(std::move(own));
            // Asset roots that cannot be resolved are skipped one by one and do not stop the load.
            for (const auto& root : Resources::roots())
                if (auto canonical = std::filesystem::weakly_canonical(root, error); !error)
                    access.folders.push_back(canonical);
        }
    }
    tinygltf::TinyGLTF parser;
    // tinygltf is built without its own image decoder, so it needs this callback to take in
    // images.
    parser.SetImageLoader(&KeepImageBytes, nullptr);
    parser.SetFsCallbacks({&FileExists, &ExpandFilePath, &ReadWholeFile, &WriteWholeFile, &access});
    tinygltf::Model model;
    std::string errors, warnings;
    // The binary form of glTF begins with these four characters; anything else is parsed as JSON
    // text.
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    bool ok = binary ? parser.LoadBinaryFromMemory(&model, &errors, &warnings, bytes.data(),
                                                   static_cast<unsigned>(bytes.size()), folder)
                     : parser.LoadASCIIFromString(&model, &errors, &warnings,
                                                  reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<unsigned>(bytes.size()), folder);
    if (!ok) {
        // Falls back to the warnings when the parser failed without giving an error.
        Log::Error("Model '" + label +
                   "' is not a readable glTF file: " + FirstLine(errors.empty() ? warnings : errors));
        return nullptr;
    }
    // Catches only LoadError, the converter's own refusals; other exceptions, such as running out
    // of memory, pass on to the caller.
    try {
        Converter converter(model, label);
        // The label doubles as a path here: "karts/red.glb" names the model "red".
        std::filesystem::path name(label);
        return converter.Convert(name.stem().string());
    } catch (const LoadError& failure) {
        Log::Error("Model '" + label + "' is refused: " + failure.message);
        return nullptr;
    }
}

// Applies a node's extras to the object made for it, in three passes: built-in keys, registered
// handlers, then "active". Keys that nobody knows are ignored.
void GltfLoader::ApplyExtras(GameObject& object, const ExtrasValue& extras) {
    // The loader's own keys first, so handlers see the object's layer and tag.
    for (const auto& [key, value] : extras.members()) {
        if (key == "layer") {
            // A layer may be given by name or by number. Any other kind of value turns into -1,
            // which fails the range check and is logged.
            int layer = value.isString() ? LayerMask::NameToLayer(value.AsString()) : value.AsInt(-1);
            if (layer >= 0 && layer < 32)
                object.setLayer(layer);
            else
                Log::Warning("Model object '" + object.name() + "': no layer " +
                             (value.isString() ? value.AsString() : std::to_string(value.AsInt(-1))));
        } else if (key == "tag") {
            if (value.isString()) object.setTag(value.AsString());
        } else if (key == "cameraEnabled") {
            // An object without a camera ignores the key, so the camera component has to be added
            // before this call.
            if (auto* camera = object.GetComponent<Camera>()) camera->setEnabled(value.AsBool(false));
        }
    }
    // Goes through all members again, built-in keys included, so a handler registered for "layer"
    // or "tag" runs as well, after the loader has applied it.
    for (const auto& [key, value] : extras.members()) {
        if (auto it = registry().handlers.find(key); it != registry().handlers.end()) {
            // Works on a copy because a handler may unregister or replace itself while it runs,
            // which would destroy the function being executed.
            ExtrasHandler handler = it->second;
            handler(object, value);
        }
    }
    // Deactivating last, so handlers still reach an active object.
    if (const ExtrasValue* active = extras.Find("active")) object.SetActive(active->AsBool(true));
}

void GltfLoader::ApplyAnimations(GameObject& root,
                                 const std::vector<std::shared_ptr<const AnimationClip>>& clips) {
    if (registry().animationHandler) {
        // Copied for the same reason as in ApplyExtras: the handler may call SetAnimationHandler
        // itself. With no handler set, the clips are left unused.
        AnimationHandler handler = registry().animationHandler;
        handler(root, clips);
    }
}

} // namespace engine
