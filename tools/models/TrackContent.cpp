// One track's files: Scenes/<Track>.gltf(.bin), its textures and materials, its sky and its map.
#include "tools/models/TrackContent.h"

#include "tools/models/SkyPicture.h"
#include "tools/models/SurfaceTextures.h"
#include "tools/models/TrackBuilder.h"

#include <cmath>

namespace models {

namespace {

// Recurses depth first through the children, so a node without a mesh adds nothing itself but its
// subtree still counts. An empty list gives 0.
std::size_t CountVertices(const std::vector<SceneNode>& nodes) {
    std::size_t n = 0;
    for (const SceneNode& node : nodes) {
        if (node.mesh) n += node.mesh->vertexCount();
        n += CountVertices(node.children);
    }
    return n;
}

// Maps a feature kind to a paint style by case-sensitive substring. The first match in list order
// wins, so a kind containing both "Slush" and "Ice" gives "slush". A kind that matches nothing
// falls back to "water".
std::string OverlayStyle(const std::string& kind) {
    for (const char* style : {"Water", "Oil", "Seaweed", "Lava", "Quicksand", "Slush"})
        if (kind.find(style) != std::string::npos) {
            std::string s = style;
            // Lowers the first letter by ASCII offset, "Oil" to "oil", which needs each listed
            // style to start with a capital.
            s[0] = static_cast<char>(s[0] - 'A' + 'a');
            return s;
        }
    // These two style names can't be derived by lowering the matched word, so they are handled
    // outside the list.
    if (kind.find("Ice") != std::string::npos) return "icepatch";
    if (kind.find("Mud") != std::string::npos) return "mudsplotch";
    return "water";
}

// The grandstand crowd: four frames stacked top to bottom, the same people with their arms and heads in
// four poses, so cycling the frames makes them cheer.
tools::Image CrowdTexture() {
    constexpr int kFrame = 64, kWidth = 128;
    tools::Image img(kWidth, kFrame * 4);
    const engine::Color shirts[] = {{0.9f, 0.25f, 0.25f, 1}, {0.25f, 0.5f, 0.95f, 1},
                                    {0.98f, 0.8f, 0.2f, 1},  {0.3f, 0.75f, 0.35f, 1},
                                    {0.95f, 0.55f, 0.8f, 1}, {0.95f, 0.95f, 0.95f, 1}};
    const engine::Color skins[] = {{0.96f, 0.8f, 0.65f, 1}, {0.75f, 0.55f, 0.4f, 1}, {0.5f, 0.35f, 0.25f, 1}};
    for (int frame = 0; frame < 4; ++frame)
        for (int row = 0; row < 2; ++row)
            for (int person = 0; person < 8; ++person) {
                const int id = person + row * 8;
                // Neighbours are a quarter cycle apart. Over four frames the bounce runs 0, 2.5,
                // 0, -2.5 pixels for id 0, and the modulo makes frame 3 lead smoothly back into
                // frame 0.
                const float phase = static_cast<float>((frame + id) % 4) / 4.0f * 6.2831853f;
                const float bounce = 2.5f * std::sin(phase);
                const float x = 8.0f + 16.0f * static_cast<float>(person) + (row ? 8.0f : 0.0f);
                // Row 0 stands behind row 1, higher up the steps.
                const float base = static_cast<float>(frame * kFrame) + (row ? 60.0f : 36.0f) - bounce;
                const engine::Color shirt = shirts[id % 6], skin = skins[id % 3];
                img.FillRect(static_cast<int>(x - 5), static_cast<int>(base - 16), static_cast<int>(x + 5),
                             static_cast<int>(base), shirt);
                // The head spans 16 to 26 pixels above the base, so it rests exactly on the top of
                // the shirt.
                img.Disc({x, base - 21.0f}, 5.0f, skin);
                // Arms go up only on even steps, where the bounce is 0. In row 0 the hands then
                // reach y = 36 - 27 = 9, inside the 64 pixel frame.
                const bool armsUp = (frame + id) % 2 == 0;
                for (float s : {-1.0f, 1.0f})
                    img.Line({x + s * 5.0f, base - 13.0f},
                             {x + s * (armsUp ? 8.0f : 7.0f), base - (armsUp ? 27.0f : 4.0f)}, 2.5f, skin);
            }
    return img;
}

} // namespace

std::size_t GenerateTrack(const TrackDefinition& def, AssetOutput& output) {
    MaterialLibrary materials;
    // The builder keeps references to both arguments, so they must outlive it.
    TrackBuilder builder(def, materials);
    const GltfDocument doc = builder.Build();
    std::uint32_t seed = def.seed;
    // The seed is raised before each use, so the first material gets def.seed + 1. Reordering
    // def.materials therefore changes the seed each surface is painted with.
    for (const RoadMaterialStyle& style : def.materials)
        output.WriteTexture("Tracks/" + style.name + "_Texture",
                            PaintSurface(style.style, style.tint, ++seed));
    output.WriteTexture("Tracks/Kerb_Texture", PaintSurface("kerb", engine::Color::white(), 1));
    output.WriteTexture("Tracks/StartLine_Texture", PaintSurface("checker", engine::Color::white(), 1));
    output.WriteTexture("Tracks/JumpRamp_Texture", PaintSurface("ramp", engine::Color::white(), 1));
    output.WriteTexture("Tracks/Crowd_Texture", CrowdTexture());
    output.WriteTexture("Tracks/TurboPad_Texture", PaintSurface("turbo", engine::Color::white(), 1));
    // Features sharing a kind write the same texture name with the same style, tint and seed, so
    // repeats don't conflict.
    for (const auto* list : {&def.puddles, &def.hazards})
        for (const TrackFeature& f : *list)
            output.WriteTexture("Tracks/" + f.kind + "_Texture",
                                PaintSurface(OverlayStyle(f.kind), engine::Color::white(), 5));
    output.WriteTexture("Skyboxes/" + def.name + "Sky_Texture", SkyPicture(def));
    output.WriteTexture("TrackImages/" + def.name + "_Texture", builder.TrackImage());
    // Runs after Build so that materials registered during building are written too.
    for (const auto& [name, material] : materials.all()) {
        (void)name;
        output.WriteMaterial(material);
    }
    output.WriteScene(def.name, doc, materials);
    return CountVertices(doc.roots);
}

} // namespace models
