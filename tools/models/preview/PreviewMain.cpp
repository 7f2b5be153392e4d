// wk_models_preview: renders a generated glTF file to a PNG, so the content can be judged without the game.
//   wk_models_preview FILE.gltf OUT.png [--top] [--eye x y z --target x y z] [--fov deg] [--size w h]
//                     [--skip NAME]... [--only NAME] [--fog density]
//                     [--frame NAMEPREFIX] [--nocull]
// Positions are given in the engine's space (X right, Y up, Z forward); --top looks straight down.
#include "tools/models/gltf/TinyGltf.h"
#include "tools/models/preview/Rasterizer.h"

#include <cstdio>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <set>
#include <string>

using namespace models::preview;

namespace {

// Copies an accessor's values into a flat array, components per element. A negative index, meaning
// an absent attribute, gives an empty array. The data must be tightly packed and stored as T,
// since the bytes are copied without conversion or stride.
template <typename T>
std::vector<T> ReadAccessor(const tinygltf::Model& model, int index, int components) {
    std::vector<T> out;
    if (index < 0) return out;
    const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    const unsigned char* data = model.buffers[static_cast<std::size_t>(view.buffer)].data.data() +
                                view.byteOffset + accessor.byteOffset;
    out.resize(accessor.count * static_cast<std::size_t>(components));
    std::memcpy(out.data(), data, out.size() * sizeof(T));
    return out;
}

// Composes translation, rotation and scale so that a point is scaled first and moved last. A part
// the node does not give leaves the matrix unchanged.
glm::mat4 LocalMatrix(const tinygltf::Node& node) {
    glm::mat4 m(1.0f);
    if (node.translation.size() == 3)
        m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    // glTF stores quaternions as x, y, z, w, while this glm constructor takes w first.
    if (node.rotation.size() == 4)
        m *= glm::mat4_cast(
            glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

// What the node walk needs: the model, its textures at the same indices as in the file, and the
// name filters. "only" must match a node's whole name, "frame" just its beginning.
struct Scene {
    tinygltf::Model model;
    std::vector<Texture> textures;
    std::set<std::string> skip;
    std::string only;
    std::string frame;
    bool cull = true;
};

// Walks a node and its children, either measuring or drawing. With measure set it only grows lo
// and hi; otherwise it only draws and leaves them alone. Sharing one walk means the same filters
// decide what is framed and what is shown.
void DrawNode(Scene& scene, Rasterizer& r, int index, const glm::mat4& parent, bool inside, glm::vec3& lo,
              glm::vec3& hi, bool measure) {
    const tinygltf::Node& node = scene.model.nodes[static_cast<std::size_t>(index)];
    // Returning here drops the whole subtree, not just this node's mesh.
    if (scene.skip.count(node.name)) return;
    // Once set, the flag is handed down, so the children of the chosen node are drawn with it.
    // Nodes outside are still walked, as the chosen one may lie deeper.
    if (!scene.only.empty() && node.name == scene.only) inside = true;
    const glm::mat4 world = parent * LocalMatrix(node);
    if (node.mesh >= 0 && inside) {
        const tinygltf::Mesh& mesh = scene.model.meshes[static_cast<std::size_t>(node.mesh)];
        for (const tinygltf::Primitive& prim : mesh.primitives) {
            auto find = [&](const char* name) {
                auto it = prim.attributes.find(name);
                return it == prim.attributes.end() ? -1 : it->second;
            };
            const auto pos = ReadAccessor<float>(scene.model, find("POSITION"), 3);
            const auto col = ReadAccessor<float>(scene.model, find("COLOR_0"), 4);
            const auto uv = ReadAccessor<float>(scene.model, find("TEXCOORD_0"), 2);
            // A primitive without indices yields an empty list here and so draws nothing.
            const auto idx = ReadAccessor<unsigned>(scene.model, prim.indices, 1);
            const Texture* texture = nullptr;
            glm::vec4 base(1.0f);
            bool blend = false, doubleSided = false;
            if (prim.material >= 0) {
                const tinygltf::Material& m = scene.model.materials[static_cast<std::size_t>(prim.material)];
                const auto& f = m.pbrMetallicRoughness.baseColorFactor;
                // The material's factor multiplies the vertex colour, which counts as white when
                // the mesh has none.
                base = glm::vec4(f[0], f[1], f[2], f[3]);
                if (m.pbrMetallicRoughness.baseColorTexture.index >= 0)
                    texture = &scene.textures[static_cast<std::size_t>(
                        m.pbrMetallicRoughness.baseColorTexture.index)];
                blend = m.alphaMode == "BLEND";
                doubleSided = m.doubleSided;
            }
            auto vertex = [&](unsigned i) {
                Vertex v;
                v.position = glm::vec3(world * glm::vec4(pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2], 1.0f));
                v.color = base * (col.empty() ? glm::vec4(1.0f)
                                              : glm::vec4(col[i * 4], col[i * 4 + 1], col[i * 4 + 2],
                                                          col[i * 4 + 3]));
                v.uv = uv.empty() ? glm::vec2(0.0f) : glm::vec2(uv[i * 2], uv[i * 2 + 1]);
                return v;
            };
            // Comparing k + 2 avoids unsigned underflow on an empty list and ignores an incomplete
            // triangle at the end.
            for (std::size_t k = 0; k + 2 < idx.size(); k += 3) {
                const Vertex a = vertex(idx[k]), b = vertex(idx[k + 1]), c = vertex(idx[k + 2]);
                if (measure) {
                    // rfind from position 0 tests for a prefix. The filter narrows only the
                    // measured box, so other nodes still appear in the picture if the camera sees
                    // them.
                    if (!scene.frame.empty() && node.name.rfind(scene.frame, 0) != 0) continue;
                    for (const Vertex* v : {&a, &b, &c}) {
                        lo = glm::min(lo, v->position);
                        hi = glm::max(hi, v->position);
                    }
                } else {
                    r.DrawTriangle(a, b, c, texture, doubleSided || !scene.cull, blend);
                }
            }
        }
    }
    for (int child : node.children)
        DrawNode(scene, r, child, world, inside, lo, hi, measure);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: wk_models_preview FILE.gltf OUT.png [--top] [--eye x y z --target x y "
                             "z] [--fov d] [--size w h] [--skip NAME] [--only NAME] [--fog d]\n");
        return 2;
    }
    Scene scene;
    bool top = false, haveEye = false;
    glm::vec3 eye(0), target(0);
    float fov = 50.0f, fog = 0.0f;
    int width = 800, height = 600;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        // Each call advances i and consumes one argument, so the coordinates are read in separate
        // statements to fix their order.
        auto f = [&] { return static_cast<float>(std::atof(argv[++i])); };
        if (a == "--top")
            top = true;
        else if (a == "--eye") {
            // x changes sign between the engine's space and the file's, so "--eye 5 2 0" puts the
            // eye at x = -5 here. The target is treated the same way.
            eye.x = -f();
            eye.y = f();
            eye.z = f();
            haveEye = true;
        } else if (a == "--target") {
            target.x = -f();
            target.y = f();
            target.z = f();
        } else if (a == "--fov")
            fov = f();
        else if (a == "--fog")
            fog = f();
        else if (a == "--size") {
            width = std::atoi(argv[++i]);
            height = std::atoi(argv[++i]);
        } else if (a == "--skip")
            scene.skip.insert(argv[++i]);
        else if (a == "--only")
            scene.only = argv[++i];
        else if (a == "--frame")
            scene.frame = argv[++i];
        else if (a == "--nocull")
            scene.cull = false;
    }
    tinygltf::TinyGLTF loader;
    std::string err, warn;
    if (!loader.LoadASCIIFromFile(&scene.model, &err, &warn, argv[1])) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], err.c_str());
        return 1;
    }
    // One entry is added per texture, even without an image, because materials refer to them by
    // index.
    for (const tinygltf::Texture& t : scene.model.textures) {
        Texture tex;
        if (t.source >= 0) {
            const tinygltf::Image& img = scene.model.images[static_cast<std::size_t>(t.source)];
            tex.width = img.width;
            tex.height = img.height;
            tex.rgba = img.image;
            // Zero width marks the texture as unusable, and sampling it then gives plain white.
            if (img.component != 4) tex.width = 0;
        }
        scene.textures.push_back(tex);
    }
    Rasterizer r(width, height, glm::vec4(0.62f, 0.78f, 0.95f, 1.0f));
    // The box starts inside out, so the first vertex measured sets both corners.
    glm::vec3 lo(1e30f), hi(-1e30f);
    const tinygltf::Scene& s =
        scene.model.scenes[static_cast<std::size_t>(std::max(0, scene.model.defaultScene))];
    // The measuring walk must come first, as the camera is placed from the box it finds.
    for (int n : s.nodes)
        DrawNode(scene, r, n, glm::mat4(1.0f), scene.only.empty(), lo, hi, true);
    const glm::vec3 centre = (lo + hi) * 0.5f;
    const float radius = glm::length(hi - lo) * 0.5f;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    if (top) {
        // Half the visible height, taken from whichever extent is tighter; 0.52 instead of 0.5
        // leaves a small margin. At 800 by 600, a box 160 wide and 60 deep gives 120 * 0.52 =
        // 62.4, so half the width is 83.2 against the 80 needed.
        const float h = std::max(hi.z - lo.z, (hi.x - lo.x) / aspect) * 0.52f;
        // Z serves as the up vector because the view runs straight along Y, and an up vector
        // parallel to it would leave the camera's roll undefined.
        r.SetCamera(glm::lookAt(glm::vec3(centre.x, hi.y + 100.0f, centre.z), centre, glm::vec3(0, 0, 1)),
                    glm::ortho(-h * aspect, h * aspect, -h, h, 1.0f, 5000.0f), true);
    } else {
        // Without --eye both points come from the measured box, replacing any --target given. The
        // eye stands 2.2 radii from the centre, so a box of radius 10 is seen from 22 away.
        if (!haveEye) {
            target = centre;
            eye = centre + glm::normalize(glm::vec3(-0.9f, 0.6f, 1.1f)) * radius * 2.2f;
        }
        r.SetCamera(glm::lookAt(eye, target, glm::vec3(0, 1, 0)),
                    glm::perspective(glm::radians(fov), aspect, 0.1f, 6000.0f), false);
    }
    r.SetFog(glm::vec3(0.8f, 0.88f, 0.97f), fog);
    for (int n : s.nodes)
        DrawNode(scene, r, n, glm::mat4(1.0f), scene.only.empty(), lo, hi, false);
    r.Resolve().SavePng(argv[2]);
    return 0;
}
