// Shared templates: the kart with its dummies, the drivers, items, pickups, particle effects, cameras, the
// fade, the bake's sky sample sets, and the materials and textures they use.
#include "tools/models/SharedContent.h"

#include "tools/common/image/Paint.h"
#include "tools/common/image/Path.h"
#include "tools/models/Characters.h"
#include "tools/models/Shapes.h"
#include "tools/models/SurfaceTextures.h"
#include "tools/models/ValueNoise.h"
#include "tools/models/vLighterData.h"

#include <cmath>

namespace models {

namespace {

// Builds the shared game templates as node trees in memory and hands them, with their textures and
// materials, to AssetOutput. GenerateSharedContent drives it: one MaterialLibrary passes through
// the writers, which define the names their meshes use before writing templates with them. Meshes
// name a material by its library key, while particle systems name it by file path, so WriteEffects
// writes those materials itself and the library's are written last. Kart parts and several items
// are modelled in the usual axes and turned into the model's axes through ToModel or InModel,
// which the node's rest rotation undoes.
Color Rgb(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

// The kart model's own axes: forward is +Y, up +Z, right -X (the model sits turned (-90, 180, 0) in its
// root).
const Quaternion kModelRest = Quaternion::Euler(-90, 180, 0);
// Turns geometry from the usual axes (x right, y up, z forward) into the model's. A node with
// kModelRest turns it back, so the part ends up in the root as it was modelled; with only one of
// the two turns it would lie on its back or front.
Matrix4x4 ToModel() {
    return Matrix4x4::Rotate(Quaternion::Inverse(kModelRest));
}
// The same turn for a single point, used for node positions: (-0.8, 0.3, 1.0) becomes (0.8, 1.0,
// 0.3), as x changes sign and y and z trade places.
Vector3 InModel(Vector3 p) {
    return Quaternion::Inverse(kModelRest) * p;
}

MaterialInfo Material(const std::string& path, const std::string& shader, const std::string& texture,
                      Color color = Color::white()) {
    MaterialInfo m;
    m.path = path;
    m.shader = shader;
    m.mainTexture = texture;
    // The glow shaders double their tint, so half the colour shows it as given.
    const bool glow = shader == "Wildkart/Additive" || shader == "Wildkart/ScreenAdditive";
    // Alpha is halved along with the colour: (255, 190, 80) at full alpha is stored as about 0.5,
    // 0.37, 0.16, 0.5. ScreenAdditive gets this too but keeps its default queue.
    m.color = glow ? Color(color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, color.a * 0.5f) : color;
    if (shader == "Wildkart/Transparent" || shader == "Wildkart/Additive") m.renderQueue = 3000;
    return m;
}

// Makes the component for two kinds of effect. Streams loop at a rate; bursts pass rate 0, looping
// false and a particle count, and so let everything out at once. The rate times the lifetime gives
// the number alive in a stream: the drift sparks' 60 a second for 0.35 s are about 21.
Json ParticleSystem(float rate, float lifetime, float speed, float size, std::vector<float> sizeOverLife,
                    std::vector<Color> colors, float gravity, const std::string& simulationSpace,
                    const std::string& material, bool looping = true, int burst = 0, float spread = 25.0f) {
    Json colorOverLife = Json::array();
    for (const Color& c : colors)
        colorOverLife.push_back(ColorJson(c));
    Json j = {{"type", "ParticleSystem"},
              {"rate", rate},
              {"lifetime", lifetime},
              {"startSpeed", speed},
              {"startSize", size},
              {"sizeOverLife", sizeOverLife},
              {"colorOverLife", colorOverLife},
              {"gravity", gravity},
              {"simulationSpace", simulationSpace},
              {"material", material},
              {"looping", looping},
              {"playOnAwake", true},
              {"shapeAngle", spread}};
    if (burst > 0) j["burst"] = burst;
    return j;
}

GltfDocument One(SceneNode root) {
    GltfDocument doc;
    doc.roots.push_back(std::move(root));
    return doc;
}

SceneNode MeshNode(const std::string& name, std::shared_ptr<MeshData> mesh, Vector3 position = {},
                   Quaternion rotation = Quaternion::identity()) {
    SceneNode node(name, position, rotation);
    node.mesh = std::move(mesh);
    return node;
}

// --- textures -------------------------------------------------------------------------------------------

// Kart palette: 4 x 4 cells; row 0 body, trim, seat, metal; row 1 tyre, chrome, plate, lamp.
tools::Image KartPalette(Color body, Color trim) {
    // Each cell is 16 pixels square. Parts take one point of it for all their vertices, so another
    // driver's look needs only another picture, not another mesh.
    tools::Image img(64, 64);
    const Color cells[8] = {body,
                            trim,
                            Rgb(50, 50, 60),
                            Rgb(170, 175, 185),
                            Rgb(35, 35, 40),
                            Rgb(220, 225, 235),
                            Rgb(250, 250, 250),
                            Rgb(255, 230, 120)};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Pixel (40, 20) is in column 2 of row 1, so cell 6, the plate. Rows 2 and 3 have no
            // colours of their own and get the body's, which also keeps the index within the eight
            // entries.
            const int cell = (y / 16) * 4 + x / 16;
            img.Set(x, y, cell < 8 ? cells[cell] : body);
        }
    return img;
}
// The centre of a palette cell in texture space, as far as possible from its neighbours so
// filtering does not mix their colours in. Cell 6 gives (0.625, 0.375).
Vector2 Cell(int index) {
    return {(static_cast<float>(index % 4) + 0.5f) / 4.0f, (static_cast<float>(index / 4) + 0.5f) / 4.0f};
}

// Only alpha falls off, as 1 minus the distance to the power of hardness, so the rim does not
// darken. Halfway out a hardness of 2 still leaves 0.75, a broad shadow; 0.6 leaves about 0.34, a
// small bright core. The clamp empties the corners, where the distance passes 1.
tools::Image SoftDot(Color c, float hardness) {
    tools::Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f) / 32.0f;
            const float a = std::clamp(1.0f - std::pow(d, hardness), 0.0f, 1.0f);
            img.Set(x, y, {c.r, c.g, c.b, c.a * a});
        }
    return img;
}

// The roadside posters, four in a 2 x 2 picture: the race's own star, a turbo can's lightning, a checkered
// flag over a podium, and a fun one, a grinning slice of melon. Shapes only, so they read at any distance.
tools::Image Billboards() {
    using tools::Paint;
    using tools::Path;
    using tools::Rgba;
    constexpr int kCell = 256, kHeight = 128;
    tools::Image img(kCell * 2, kHeight * 2);
    // Paints a cell's background and white frame and returns its corner, from which its picture is
    // measured: cell 3 starts at (256, 128). The frame goes on before the picture, so a picture
    // may overlap it.
    const auto cell = [&](int index, Rgba top, Rgba bottom) {
        const double x = (index % 2) * kCell, y = (index / 2) * kHeight;
        img.Fill(Path::RoundedRect(x, y, kCell, kHeight, 0), Paint::Vertical(y, y + kHeight, top, bottom));
        img.Fill(Path::RoundedRect(x + 4, y + 4, kCell - 8, kHeight - 8, 10).Outline(5), Rgba::Hex(0xFFFFFF));
        return std::pair{x, y};
    };
    const Rgba ink = Rgba::Hex(0x2A1B3D);
    // The race's star on orange, with speed streaks.
    auto [sx, sy] = cell(0, Rgba::Hex(0xFFB23A), Rgba::Hex(0xFF5A1F));
    for (int k = 0; k < 3; ++k)
        img.Fill(Path::RoundedRect(sx + 28, sy + 40 + k * 20, 70 - k * 12, 9, 4.5),
                 Rgba::Hex(0xFFFFFF, 0.8f));
    // The outline is painted before the fill, so the fill covers whatever of the stroke lies
    // inside and the star keeps its full size. The bolt and the melon do the same.
    img.Fill(Path::Star(sx + 160, sy + 64, 50, 22, 5, -90).Outline(8), ink);
    img.Fill(Path::Star(sx + 160, sy + 64, 50, 22, 5, -90),
             Paint::Vertical(sy + 14, sy + 114, Rgba::Hex(0xFFF27A), Rgba::Hex(0xFFC21A)));
    // A turbo can's lightning on blue.
    auto [tx, ty] = cell(1, Rgba::Hex(0x3AB8FF), Rgba::Hex(0x2050D0));
    const Path bolt = Path::Polygon({{tx + 140, ty + 12},
                                     {tx + 96, ty + 70},
                                     {tx + 126, ty + 70},
                                     {tx + 108, ty + 118},
                                     {tx + 164, ty + 52},
                                     {tx + 134, ty + 52},
                                     {tx + 152, ty + 12}});
    img.Fill(bolt.Outline(8), ink);
    img.Fill(bolt, Paint::Vertical(ty + 12, ty + 118, Rgba::Hex(0xFFFFFF), Rgba::Hex(0xFFE03A)));
    for (double cx : {tx + 50.0, tx + 206.0})
        img.Fill(Path::Circle(cx, ty + 64, 16), Rgba::Hex(0xFFFFFF, 0.55f));
    // A checkered flag over the podium on green.
    auto [fx, fy] = cell(2, Rgba::Hex(0x6EDC5A), Rgba::Hex(0x2A9A3A));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 6; ++col)
            img.Fill(Path::RoundedRect(fx + 40 + col * 14, fy + 18 + row * 14, 14, 14, 0),
                     (row + col) % 2 ? Rgba::Hex(0x20202A) : Rgba::Hex(0xFFFFFF));
    img.Fill(Path::RoundedRect(fx + 34, fy + 14, 5, 96, 2), ink);
    const struct {
        double x, h;
        std::uint32_t colour;
    } steps[] = {{150, 40, 0xC0C8D8}, {184, 58, 0xFFD23A}, {218, 28, 0xE0905A}};
    // Here x is the middle of a step and h its height above the common floor at 112. The centres
    // are 34 apart, the same as the width, so the steps touch: the highest spans 167 to 201 across
    // and 54 to 112 down.
    for (const auto& step : steps)
        img.Fill(Path::RoundedRect(fx + step.x - 17, fy + 112 - step.h, 34, step.h, 3),
                 Rgba::Hex(step.colour));
    // The fun one: a grinning slice of melon on pink.
    auto [mx, my] = cell(3, Rgba::Hex(0xFF8AC8), Rgba::Hex(0xE0408A));
    // A quadratic curve reaches only halfway to its control point: the rind's 150 lies outside the
    // 128-high cell, yet its lowest point is 95. The flesh bottoms out at 86, leaving a band of 9
    // for the green to show.
    Path rind;
    rind.MoveTo(mx + 68, my + 40).QuadTo(mx + 128, my + 150, mx + 188, my + 40).Close();
    img.Fill(rind.Outline(8), ink);
    img.Fill(rind, Rgba::Hex(0x3ABA4A));
    Path flesh;
    flesh.MoveTo(mx + 80, my + 42).QuadTo(mx + 128, my + 130, mx + 176, my + 42).Close();
    img.Fill(flesh, Rgba::Hex(0xFF4A5A));
    for (double px : {104.0, 128.0, 152.0})
        img.Fill(Path::Ellipse(mx + px, my + 58, 3, 5), ink);
    for (double ex : {-22.0, 22.0})
        img.Fill(Path::Circle(mx + 128 + ex, my + 26, 7), ink);
    return img;
}

// A white blob whose edge is eaten by noise. Where the noise is 1 it reaches out to distance 1;
// where it is 0 it ends at about 0.69. The slope of 1.6 keeps the middle opaque either way: at the
// centre even the full loss of 0.5 leaves over 1.
tools::Image Puff(std::uint32_t seed) {
    tools::Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f) / 32.0f;
            const float n = ValueNoise(static_cast<float>(x) / 10.0f, static_cast<float>(y) / 10.0f, 0, seed);
            const float a = std::clamp((1.0f - d) * 1.6f - (1 - n) * 0.5f, 0.0f, 1.0f);
            img.Set(x, y, {1, 1, 1, a});
        }
    return img;
}

tools::Image Star(Color c) {
    tools::Image img(128, 128);
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float a = 3.14159f * 2 * static_cast<float>(i) / 10.0f - 1.5708f;
        const float r = i % 2 ? 26.0f : 60.0f;
        points.push_back({64 + std::cos(a) * r, 64 + std::sin(a) * r});
    }
    img.FillPolygon(points, c);
    return img;
}

tools::Image CrateTexture() {
    tools::Image img(128, 128, Rgb(255, 200, 40));
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float t = static_cast<float>(x + y) / 256.0f;
            Color c = Color::Lerp(Rgb(255, 90, 140), Rgb(90, 200, 255), t);
            if (x < 10 || y < 10 || x > 117 || y > 117) c = Rgb(255, 255, 255);
            img.Set(x, y, c);
        }
    // A chunky question mark.
    img.Line({48, 44}, {58, 32}, 12, Color::white());
    img.Line({58, 32}, {74, 32}, 12, Color::white());
    img.Line({74, 32}, {82, 44}, 12, Color::white());
    img.Line({82, 44}, {64, 62}, 12, Color::white());
    img.Line({64, 62}, {64, 74}, 12, Color::white());
    img.Disc({64, 92}, 8, Color::white());
    return img;
}

tools::Image SkidAtlas() {
    // Four ground types side by side in the lower half: tarmac, dirt, sand, snow.
    tools::Image img(256, 128);
    const Color tints[4] = {Rgb(20, 20, 25, 200), Rgb(90, 60, 35, 190), Rgb(150, 115, 70, 170),
                            Rgb(150, 170, 200, 170)};
    // Fills 64 rows only, and 127 - y puts them at rows 127 down to 64, the picture's lower half.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x) {
            const int k = x / 64;
            // Position across one ground's strip. Alpha climbs from 0 at either edge to full a
            // sixth of the way in (pixel 5 of 64 has about 0.48), so a mark has soft sides and
            // nothing of one strip shows at its neighbour's border.
            const float across = static_cast<float>(x % 64) / 63.0f;
            const float edge = std::clamp(std::min(across, 1 - across) * 6.0f, 0.0f, 1.0f);
            const float grain =
                0.7f + 0.3f * ValueNoise(static_cast<float>(x) / 3.0f, static_cast<float>(y) / 6.0f, 0, 5);
            Color c = tints[k];
            c.a *= edge * grain;
            img.Set(x, 127 - y, c);
        }
    return img;
}

tools::Image SpeedLines() {
    tools::Image img(128, 128);
    // One noise value serves a whole column, so the streaks run straight along y; WriteEffects
    // lays y along the length of its cone. Columns under 0.72 stay untouched, and the others start
    // from 0 there, so a streak has no hard threshold: a value of 1 gives 0.84.
    for (int x = 0; x < 128; ++x) {
        const float n = ValueNoise(static_cast<float>(x) / 3.0f, 0.5f, 0, 9);
        if (n < 0.72f) continue;
        for (int y = 0; y < 128; ++y) {
            // Half a sine wave is 0 at both ends and 1 in the middle, so the streaks fade out
            // before the cone's two open rims.
            const float fade = std::sin(static_cast<float>(y) / 127.0f * 3.14159f);
            img.Set(x, y, {1, 1, 1, (n - 0.72f) * 3.0f * fade});
        }
    }
    return img;
}

// --- the kart -------------------------------------------------------------------------------------------

void KartBox(MeshData& m, Vector3 centre, Vector3 size, int cell, Vector3 euler = {}) {
    // Remembers where the new vertices start, so only this box's texture coordinates are set and
    // earlier parts keep theirs. ToModel goes on the left of Place: the box is placed in the usual
    // axes first and turned as a whole after.
    const std::size_t first = m.vertexCount();
    AddBox(m, "KartBody", ToModel() * Place(centre, euler), size, Color::white());
    for (std::size_t i = first; i < m.vertexCount(); ++i)
        m.uvs[i] = Cell(cell);
}
void KartPrism(MeshData& m, const Matrix4x4& place, int sides, float r0, float r1, float h, int cell) {
    const std::size_t first = m.vertexCount();
    AddPrism(m, "KartBody", ToModel() * place, sides, r0, r1, h, Color::white());
    for (std::size_t i = first; i < m.vertexCount(); ++i)
        m.uvs[i] = Cell(cell);
}

// A tyre and a hub along the axle, centred on offset. ToModel is not needed: the axle is x in both
// frames and the wheel is the same from either side.
std::shared_ptr<MeshData> Wheel(float radius, float width, float offset) {
    auto m = std::make_shared<MeshData>();
    // In the dummy's frame (the model frame): axle along X.
    for (float x : {offset}) {
        const std::size_t first = m->vertexCount();
        // A turn of -90 about z sends the prism's +Y to +X. It grows from its base, so it starts
        // half a width back.
        AddPrism(*m, "KartBody", Place({x - width * 0.5f, 0, 0}, {0, 0, -90}), 10, radius, radius, width,
                 Color::white());
        for (std::size_t i = first; i < m->vertexCount(); ++i)
            m->uvs[i] = Cell(4);
        const std::size_t hub = m->vertexCount();
        // The hub starts 0.55 of the width back and is 1.1 widths long, so it stands out evenly on
        // both sides: 0.014 each for a front wheel 0.28 wide.
        AddPrism(*m, "KartBody", Place({x - width * 0.55f, 0, 0}, {0, 0, -90}), 6, radius * 0.45f,
                 radius * 0.45f, width * 1.1f, Color::white());
        for (std::size_t i = hub; i < m->vertexCount(); ++i)
            m->uvs[i] = Cell(5);
    }
    return m;
}

// Keeps the collider and the shadow in the root's own axes and puts everything that belongs to the
// model under a Kart node with kModelRest. Wheels and skid points are separate named nodes, so
// they can be found and moved without touching the body's mesh.
GltfDocument BuildKart() {
    auto body = std::make_shared<MeshData>();
    MeshData& b = *body;
    // Built in the usual axes (x right, y up, z forward) and turned into the model's axes.
    KartBox(b, {0, 0.42f, 0.1f}, {1.25f, 0.3f, 2.3f}, 0);               // floor pan
    KartBox(b, {0, 0.55f, 1.05f}, {1.0f, 0.28f, 0.7f}, 0, {-12, 0, 0}); // nose
    KartBox(b, {0, 0.42f, 1.45f}, {1.6f, 0.16f, 0.3f}, 1);              // front bumper
    KartBox(b, {0, 0.45f, -1.05f}, {1.55f, 0.22f, 0.3f}, 1);            // rear bumper
    for (float s : {-1.0f, 1.0f})
        KartBox(b, {s * 0.72f, 0.55f, 0.1f}, {0.22f, 0.32f, 1.5f}, 1);              // side pods
    KartBox(b, {0, 0.72f, -0.35f}, {0.7f, 0.5f, 0.18f}, 2, {-12, 0, 0});            // seat back
    KartBox(b, {0, 0.6f, -0.15f}, {0.7f, 0.12f, 0.5f}, 2);                          // seat
    KartPrism(b, Place({0, 0.62f, 0.55f}, {-55, 0, 0}), 6, 0.05f, 0.05f, 0.45f, 3); // steering column
    KartPrism(b, Place({0, 0.86f, 0.38f}, {-55, 0, 0}), 8, 0.2f, 0.2f, 0.05f, 3);   // steering wheel
    KartBox(b, {0, 1.05f, -0.95f}, {1.4f, 0.08f, 0.35f}, 1);                        // spoiler
    for (float s : {-1.0f, 1.0f}) {
        KartBox(b, {s * 0.5f, 0.85f, -0.95f}, {0.08f, 0.35f, 0.12f}, 3);
        // At -100 degrees the pipes point backwards and slightly down, ending near z -1.45. The
        // exhaust effects in WriteEffects put their emitters at the same x and height, at z -1.3,
        // so moving a pipe means moving those too.
        KartPrism(b, Place({s * 0.3f, 0.55f, -1.15f}, {-100, 0, 0}), 6, 0.08f, 0.1f, 0.3f, 5); // exhausts
        KartBox(b, {s * 0.35f, 0.5f, 1.6f}, {0.22f, 0.12f, 0.05f}, 7);                         // lamps
    }
    KartBox(b, {0, 0.72f, 0.95f}, {0.34f, 0.22f, 0.04f}, 6, {-12, 0, 0}); // number plate
    SceneNode root("Kart_Prefab");
    root.extras = {{"layer", 10},
                   {"collider",
                    {{"type", "capsule"},
                     {"isTrigger", false},
                     {"center", PositionJson({0, 0.9f, 0})},
                     {"radius", 0.9f},
                     {"height", 0.2f},
                     {"direction", 2}}}};
    SceneNode kart = MeshNode("Kart", body, {}, kModelRest);
    // The dummy stands at the wheel's hub and the wheel mesh hangs at its origin, so turning
    // either node pivots about the axle's centre. The point is given in the usual axes and
    // converted once, by InModel.
    auto wheelNode = [&](const std::string& dummy, const std::string& wheel, Vector3 at, float side) {
        SceneNode d(dummy, InModel(at));
        d.Add(MeshNode(wheel, Wheel(0.3f, 0.28f, side * 0.0f)));
        return d;
    };
    kart.Add(wheelNode("KartWheel_LFDummy", "KartWheel_LF", {-0.8f, 0.3f, 1.0f}, -1));
    kart.Add(wheelNode("KartWheel_RFDummy", "KartWheel_RF", {0.8f, 0.3f, 1.0f}, 1));
    // Both rear wheels and the axle share one mesh, so one node spins them all. The node is 0.36
    // up, the tyre's radius, which sets the tyres on the ground; the front wheels do the same with
    // 0.3.
    auto rear = std::make_shared<MeshData>();
    for (float s : {-1.0f, 1.0f}) {
        MeshData w = *Wheel(0.36f, 0.38f, 0.0f);
        rear->Append(w, Matrix4x4::Translate({-s * 0.85f, 0, 0}));
    }
    KartPrism(*rear, Place({-0.85f, 0, 0}, {0, 0, -90}), 6, 0.05f, 0.05f, 1.7f, 3);
    kart.Add(MeshNode("KartWheels_Back", rear, InModel({0, 0.36f, -0.75f})));
    // Skid mark points at the tyre contact: 1 rear left, 2 rear right, 3 front left, 4 front right.
    const Vector3 contacts[4] = {
        {-0.85f, 0.02f, -0.75f}, {0.85f, 0.02f, -0.75f}, {-0.8f, 0.02f, 1.0f}, {0.8f, 0.02f, 1.0f}};
    for (int i = 0; i < 4; ++i)
        kart.Add(SceneNode("KartSkidmark" + std::to_string(i + 1) + "_Dummy", InModel(contacts[i])));
    root.Add(std::move(kart));
    auto shadow = std::make_shared<MeshData>();
    // Hangs on the root rather than the kart node, so it is laid out flat in x and z. The node's
    // 0.02 lifts it off the road, where it would flicker against the surface.
    shadow->AddFlatQuad("KartShadow", {-1.0f, 0, -1.4f}, {-1.0f, 0, 1.6f}, {1.0f, 0, 1.6f}, {1.0f, 0, -1.4f},
                        {1, 1, 1, 1});
    root.Add(MeshNode("KartShadow", shadow, {0, 0.02f, 0}));
    return One(std::move(root));
}

// --- items ----------------------------------------------------------------------------------------------

// Visuals that the game aligns to the road use the kart model's axes (forward +Y, up +Z).
std::shared_ptr<MeshData> RocketMesh() {
    auto m = std::make_shared<MeshData>();
    const Matrix4x4 t = ToModel();
    // Turning +Y by 90 about x points it forwards. The body runs from z -0.6 to 0.4, where the
    // nose cone takes over up to 0.85.
    AddPrism(*m, "Item", t * Place({0, 0.5f, -0.6f}, {90, 0, 0}), 8, 0.22f, 0.22f, 1.0f, Rgb(230, 60, 60));
    AddPrism(*m, "Item", t * Place({0, 0.5f, 0.4f}, {90, 0, 0}), 8, 0.22f, 0.0f, 0.45f, Rgb(250, 250, 250));
    // Each fin is first pushed out along y by 0.3, then turned about the rocket's axis, so the
    // four stand at 45, 135, 225 and 315 degrees. They reach from 0.15 to 0.45 and so are rooted
    // inside the body's 0.22.
    for (int k = 0; k < 4; ++k)
        AddBox(*m, "Item",
               t * Place({0, 0.5f, -0.5f}, {0, 0, 45.0f + 90.0f * static_cast<float>(k)}) *
                   Place({0, 0.3f, 0}),
               {0.05f, 0.3f, 0.3f}, Rgb(255, 200, 40));
    AddPrism(*m, "Item", t * Place({0, 0.5f, -0.62f}, {-90, 0, 0}), 8, 0.15f, 0.1f, 0.12f, Rgb(80, 80, 90));
    return m;
}

// A square with its normal along -Z in the XY plane, or along +Y in the XZ plane. The corners are
// listed so that the winding agrees with the normal in both cases; changing the order for one
// would turn its face round. The side is twice half.
std::shared_ptr<MeshData> Flat(const std::string& material, float half, Color c, bool xy) {
    auto m = std::make_shared<MeshData>();
    const std::uint32_t i = m->AddVertex(xy ? Vector3(-half, -half, 0) : Vector3(-half, 0, -half),
                                         xy ? Vector3(0, 0, -1) : Vector3::up(), {0, 0}, c);
    m->AddVertex(xy ? Vector3(-half, half, 0) : Vector3(-half, 0, half),
                 xy ? Vector3(0, 0, -1) : Vector3::up(), {0, 1}, c);
    m->AddVertex(xy ? Vector3(half, half, 0) : Vector3(half, 0, half), xy ? Vector3(0, 0, -1) : Vector3::up(),
                 {1, 1}, c);
    m->AddVertex(xy ? Vector3(half, -half, 0) : Vector3(half, 0, -half),
                 xy ? Vector3(0, 0, -1) : Vector3::up(), {1, 0}, c);
    m->AddTriangle(material, i, i + 1, i + 2);
    m->AddTriangle(material, i, i + 2, i + 3);
    return m;
}

// Defines its materials first, as the library goes along with each WritePrefab, then builds one
// template per block. Later writers rely on some of these names: the pickups use ItemShadow and
// the sky sample meshes use Item.
void WriteItems(AssetOutput& out, MaterialLibrary& lib) {
    lib.Define("Item", Material("Items/Item_Material", "Wildkart/Lit", ""));
    lib.Define("ItemShadow",
               Material("Items/ItemShadow_Material", "Wildkart/Transparent", "Effects/Shadow_Texture"));
    // A see-through bubble, lit like the kart so it reads as glass.
    MaterialInfo shield =
        Material("Items/ItemShield_Material", "Wildkart/Transparent", "", Rgb(120, 220, 255, 80));
    // The far wall shows through the near one, and the ring has no caps, so both need their inner
    // faces drawn.
    shield.doubleSided = true;
    lib.Define("Shield", shield);
    lib.Define("Tornado",
               Material("Items/ItemTornado_Material", "Wildkart/Transparent", "", Rgb(230, 235, 245, 170)));
    lib.Define("BalloonPuddle", Material("Items/ItemBalloonPuddle_Material", "Wildkart/Transparent",
                                         "Tracks/PuddleWater_Texture"));
    lib.Define("Vent", Material("Effects/Vent_Material", "Wildkart/Lit", ""));
    out.WriteTexture("Effects/Shadow_Texture", SoftDot(Rgb(0, 0, 0, 150), 2.0f));
    out.WriteTexture("Tracks/Billboards_Texture", Billboards());
    out.WriteTexture("Tracks/PuddleWater_Texture", PaintSurface("water", Color::white(), 5));

    { // Rocket: collider on the root for wall contacts, the visual aligned by the game.
        SceneNode root("ItemRocket_Prefab");
        root.extras = {{"layer", 13},
                       {"collider",
                        {{"type", "capsule"},
                         {"isTrigger", false},
                         {"center", PositionJson({0, 0.5f, 0})},
                         {"radius", 0.35f},
                         {"height", 1.6f},
                         {"direction", 2}}}};
        SceneNode visual = MeshNode("ItemRocket", RocketMesh(), {}, kModelRest);
        root.Add(std::move(visual));
        out.WritePrefab("Items/ItemRocket_Prefab", One(std::move(root)), lib);
    }
    { // Homing bomb: a round bomb with a lit fuse, and its shadow (the road normal is the visual's +Z).
        SceneNode root("ItemHoming_Prefab");
        root.extras = {{"layer", 13},
                       {"collider",
                        {{"type", "sphere"},
                         {"isTrigger", false},
                         {"center", PositionJson({0, 0.6f, 0})},
                         {"radius", 0.6f}}}};
        auto bomb = std::make_shared<MeshData>();
        const Matrix4x4 t = ToModel();
        AddSphere(*bomb, "Item", t * Place({0, 0.6f, 0}), 0.55f, 1, Rgb(60, 60, 80));
        AddPrism(*bomb, "Item", t * Place({0, 1.1f, 0}), 6, 0.15f, 0.15f, 0.15f, Rgb(200, 200, 210));
        AddSphere(*bomb, "Item", t * Place({0, 1.3f, 0}), 0.1f, 0, Rgb(255, 200, 40));
        for (float s : {-1.0f, 1.0f})
            AddSphere(*bomb, "Item", t * Place({s * 0.2f, 0.75f, 0.45f}), 0.12f, 0, Rgb(255, 255, 255));
        root.Add(MeshNode("ItemHoming", bomb, {}, kModelRest));
        // Under kModelRest the XY plane lies flat on the ground, hence the XY form of the square.
        // The pickups' shadows have no rotation and use the other form.
        root.Add(MeshNode("ItemHomingShadow", Flat("ItemShadow", 0.8f, Color::white(), true), {0, 0.03f, 0},
                          kModelRest));
        out.WritePrefab("Items/ItemHoming_Prefab", One(std::move(root)), lib);
    }
    { // Water balloon: its collider a little inside the skin, so one that settles on the road has its centre
      // below the half unit at which it bursts.
        SceneNode root("ItemBalloon_Prefab");
        root.extras = {
            {"layer", 13},
            {"collider",
             {{"type", "sphere"}, {"isTrigger", false}, {"center", PositionJson({})}, {"radius", 0.4f}}}};
        auto balloon = std::make_shared<MeshData>();
        // The scale stretches the sphere to 0.575 above the centre, so the knot, which starts at
        // 0.5, is sunk into the skin and leaves no gap.
        AddSphere(*balloon, "Item", Place({}, {}, {1.0f, 1.15f, 1.0f}), 0.5f, 1, Rgb(80, 170, 255));
        AddPrism(*balloon, "Item", Place({0, 0.5f, 0}), 5, 0.08f, 0.12f, 0.15f, Rgb(60, 140, 230));
        root.Add(MeshNode("ItemBalloon", balloon));
        out.WritePrefab("Items/ItemBalloon_Prefab", One(std::move(root)), lib);
    }
    { // The puddle the balloon leaves: flat in its XY plane, its forward along the road normal.
        SceneNode root("ItemBalloonPuddle_Prefab");
        root.mesh = Flat("BalloonPuddle", 2.2f, Color::white(), true);
        out.WritePrefab("Items/ItemBalloonPuddle_Prefab", One(std::move(root)), lib);
    }
    { // Hammer: a mallet swinging round the kart; the hit point at its head.
        SceneNode root("ItemHammer_Prefab");
        auto hammer = std::make_shared<MeshData>();
        AddPrism(*hammer, "Item", Place({0, 0, 0.7f}, {-90, 0, 0}), 6, 0.07f, 0.07f, 2.1f, Rgb(160, 110, 70));
        // The head lies along x, from -0.45 to 0.45. The two bands after it begin where it ends
        // and are 0.02 larger in radius, so they show all round.
        AddPrism(*hammer, "Item", Place({-0.45f, 2.1f, 0.7f}, {0, 0, -90}), 8, 0.35f, 0.35f, 0.9f,
                 Rgb(230, 70, 70));
        for (float x : {-0.47f, 0.47f})
            AddPrism(*hammer, "Item", Place({x - 0.02f, 2.1f, 0.7f}, {0, 0, -90}), 8, 0.37f, 0.37f, 0.04f,
                     Rgb(250, 230, 90));
        SceneNode visual = MeshNode("ItemHammer", hammer, {}, Quaternion::Euler(-90, 0, 0));
        // A child of the visual, at the head's centre, so it follows the swing. The visual's turn
        // of -90 about x makes it (0, 0.7, -2.1) in the root.
        visual.Add(SceneNode("ItemHammerHit_Dummy", {0, 2.1f, 0.7f}));
        root.Add(std::move(visual));
        out.WritePrefab("Items/ItemHammer_Prefab", One(std::move(root)), lib);
    }
    { // Block: a stone with a grumpy face; the rigid body and box collider come with it. A tank knocks it
      // away at its mass in units a second, so the mass is a kart's top speed, not a stone's weight.
        SceneNode root("ItemBlock_Prefab");
        root.extras = {{"layer", 0},
                       {"collider",
                        {{"type", "box"},
                         {"isTrigger", false},
                         {"center", PositionJson({0, 0.8f, 0})},
                         {"size", SizeJson({1.6f, 1.6f, 1.6f})}}}};
        root.AddComponent({{"type", "Rigidbody"},
                           {"mass", 40.0},
                           {"useGravity", false},
                           {"freezeRotation", true},
                           {"drag", 0.0},
                           {"angularDrag", 0.05}});
        auto block = std::make_shared<MeshData>();
        AddBox(*block, "Item", Place({0, 0.8f, 0}), {1.6f, 1.6f, 1.6f}, Rgb(170, 165, 175));
        AddBox(*block, "Item", Place({0, 1.62f, 0}), {1.3f, 0.06f, 1.3f}, Rgb(190, 185, 195));
        for (float s : {-1.0f, 1.0f}) {
            // The block's front is at z -0.8; pieces 0.04 thick at -0.81 reach from -0.79 to
            // -0.83, so they are bedded in the stone and do not flicker against it. The brows'
            // turn changes sign with the side, which lowers both inner ends into a frown.
            AddBox(*block, "Item", Place({s * 0.35f, 1.05f, -0.81f}), {0.25f, 0.25f, 0.04f}, Rgb(30, 30, 40));
            AddBox(*block, "Item", Place({s * 0.35f, 1.3f, -0.81f}, {0, 0, s * 20}), {0.4f, 0.08f, 0.04f},
                   Rgb(30, 30, 40));
        }
        AddBox(*block, "Item", Place({0, 0.55f, -0.81f}), {0.7f, 0.1f, 0.04f}, Rgb(30, 30, 40));
        root.Add(MeshNode("ItemBlock", block));
        out.WritePrefab("Items/ItemBlock_Prefab", One(std::move(root)), lib);
    }
    { // Debris: loose chunks that tumble away. Four: each costs its contacts with the road while it rolls.
        SceneNode root("ItemBlockDebris_Prefab");
        constexpr int kChunks = 4;
        for (int i = 0; i < kChunks; ++i) {
            auto chunk = std::make_shared<MeshData>();
            AddBox(*chunk, "Item",
                   Place({}, {static_cast<float>(i) * 23.0f, static_cast<float>(i) * 41.0f, 0}),
                   {0.5f, 0.4f, 0.45f}, Rgb(170, 165, 175));
            const float a = static_cast<float>(i) * 6.2831853f / kChunks;
            SceneNode node =
                MeshNode("Debris" + std::to_string(i + 1), chunk,
                         {std::cos(a) * 0.5f, 0.5f + 0.2f * static_cast<float>(i % 2), std::sin(a) * 0.5f});
            node.extras = {{"collider",
                            {{"type", "box"},
                             {"isTrigger", false},
                             {"center", PositionJson({})},
                             {"size", SizeJson({0.5f, 0.4f, 0.45f})}}}};
            // Unlike the block, each chunk has its own body, with gravity on, so the chunks part
            // and fall by themselves; the root carries no collider or body.
            node.AddComponent({{"type", "Rigidbody"}, {"mass", 20.0}, {"useGravity", true}});
            root.Add(std::move(node));
        }
        out.WritePrefab("Items/ItemBlockDebris_Prefab", One(std::move(root)), lib);
    }
    { // Tornado: a funnel whose axis is the visual's z (turned up).
        SceneNode root("ItemTornado_Prefab");
        auto funnel = std::make_shared<MeshData>();
        // Each ring starts half a unit further along z and is 0.28 wider in radius than the last:
        // the first goes from 0.35 to 0.5, the sixth from 1.75 to 1.9. Every second one is set
        // 0.08 aside, so the funnel wobbles. Without caps one can look into it.
        for (int i = 0; i < 6; ++i) {
            const float z = 0.5f * static_cast<float>(i);
            AddPrism(*funnel, "Tornado",
                     Place({0.08f * static_cast<float>(i % 2), 0, z}, {90, 0, static_cast<float>(i) * 17.0f}),
                     9, 0.35f + 0.28f * static_cast<float>(i), 0.5f + 0.28f * static_cast<float>(i), 0.45f,
                     Color::white(), false);
        }
        SceneNode visual = MeshNode("ItemTornado", funnel, {}, Quaternion::Euler(-90, 0, 0));
        root.Add(std::move(visual));
        SceneNode dust("TornadoDust");
        // Hangs on the root, not on the turned visual. Alpha starts and ends at 0, so the puffs
        // neither pop in nor out. The smoke material is named by its path, which WriteEffects
        // writes later.
        dust.AddComponent(
            ParticleSystem(20, 1.2f, 3, 1.2f, {0.5f, 1.0f, 1.5f},
                           {Rgb(210, 190, 160, 0), Rgb(210, 190, 160, 160), Rgb(210, 190, 160, 0)}, -0.5f,
                           "World", "Effects/Smoke_Material"));
        root.Add(std::move(dust));
        out.WritePrefab("Items/ItemTornado_Prefab", One(std::move(root)), lib);
    }
    { // Shield: a bubble and a ring, scaled in and out by its animation component.
        SceneNode root("ItemShield_Prefab");
        root.AddComponent(
            {{"type", "ShieldAnimationScript"},
             {"duration", 0.5},
             {"curveIn",
              Json::array({Json::array({0.0, 0.0}), Json::array({0.7, 1.15}), Json::array({1.0, 1.0})})},
             {"curveOut",
              Json::array({Json::array({0.0, 0.0}), Json::array({0.3, 1.15}), Json::array({1.0, 1.0})})}});
        auto bubble = std::make_shared<MeshData>();
        AddSphere(*bubble, "Shield", Place({}, {}, {1.2f, 1.0f, 1.6f}), 1.3f, 2, Color::white());
        root.Add(MeshNode("ShieldBubble", bubble, InModel({0, 0.8f, 0.1f}), kModelRest));
        auto ring = std::make_shared<MeshData>();
        AddPrism(*ring, "Shield", Place({}), 16, 1.9f, 1.9f, 0.12f, Color::white(), false);
        root.Add(MeshNode("ShieldRing", ring, InModel({0, 0.25f, 0.1f}), kModelRest));
        out.WritePrefab("Items/ItemShield_Prefab", One(std::move(root)), lib);
    }
    { // Air vent: a round grate with a fan spinning about the visual's z (turned up), and rising air.
        SceneNode root("Vent_Prefab");
        auto vent = std::make_shared<MeshData>();
        AddPrism(*vent, "Vent", Place({}, {90, 0, 0}), 12, 2.2f, 2.0f, 0.2f, Rgb(110, 115, 130));
        // Each bar crosses the whole grate, so four at 45 degree steps make eight spokes. They are
        // bedded 0.01 into the grate's face at 0.2, and the hub covers the point where they cross.
        for (int k = 0; k < 4; ++k)
            AddBox(*vent, "Vent", Place({0, 0, 0.22f}, {0, 0, 45.0f * static_cast<float>(k)}),
                   {3.6f, 0.25f, 0.06f}, Rgb(250, 200, 40));
        AddPrism(*vent, "Vent", Place({0, 0, 0.2f}, {90, 0, 0}), 8, 0.4f, 0.35f, 0.1f, Rgb(230, 70, 70));
        root.Add(MeshNode("Vent", vent, {}, Quaternion::Euler(-90, 0, 0)));
        SceneNode air("VentAir");
        air.AddComponent(
            ParticleSystem(25, 1.0f, 9, 0.8f, {0.6f, 1.2f},
                           {Rgb(255, 255, 255, 0), Rgb(230, 245, 255, 150), Rgb(255, 255, 255, 0)}, -0.2f,
                           "World", "Effects/Smoke_Material", true, 0, 8));
        // Turns the emitter's forward to up, as the exhausts turn theirs back. With a spread of
        // only 8 the air leaves as a column; 9 units a second for 1 s gives it about 9 units of
        // height before its gravity setting acts.
        air.rotation = Quaternion::Euler(-90, 0, 0);
        root.Add(std::move(air));
        out.WritePrefab("Effects/Vent_Prefab", One(std::move(root)), lib);
    }
}

// --- pickups --------------------------------------------------------------------------------------------

void WritePickups(AssetOutput& out, MaterialLibrary& lib) {
    MaterialInfo crate =
        Material("Pickups/PickupItem_Material", "Wildkart/Lit", "Pickups/PickupItem_Texture");
    crate.colors["_RimColor"] = {1.0, 1.0, 1.0, 1.0};
    lib.Define("PickupItem", crate);
    MaterialInfo star = Material("Pickups/PickupStar_Texture", "Wildkart/Lit", "Pickups/PickupStar_Texture",
                                 Rgb(255, 220, 60));
    star.colors["_RimColor"] = {1.0, 1.0, 1.0, 1.0};
    lib.Define("PickupStar", star);
    out.WriteTexture("Pickups/PickupItem_Texture", CrateTexture());
    out.WriteTexture("Pickups/PickupStar_Texture", tools::Image(8, 8, Color::white()));
    {
        SceneNode root("PickupItem_Prefab");
        auto box = std::make_shared<MeshData>();
        AddBox(*box, "PickupItem", Place({}, {0, 0, 0}), {1.4f, 1.4f, 1.4f}, Color::white());
        // Each face shows the whole picture.
        for (std::size_t i = 0; i < box->vertexCount(); i += 3) {
            for (std::size_t k = 0; k < 3; ++k) {
                const Vector3 p = box->positions[i + k], n = box->normals[i + k];
                // The largest part of the normal tells which two axes span the face: x and z on
                // the top and bottom, z and y on the x sides, x and y on the rest. The box must
                // stay unturned here, so that exactly one part passes 0.5; the node does the
                // turning.
                const Vector3 a = std::fabs(n.y) > 0.5f   ? Vector3(p.x, p.z, 0)
                                  : std::fabs(n.x) > 0.5f ? Vector3(p.z, p.y, 0)
                                                          : Vector3(p.x, p.y, 0);
                // Positions run from -0.7 to 0.7, so this maps them onto 0 to 1: a corner at (0.7,
                // -0.7) gets (1, 0). The 1.4 must follow the box's size.
                box->uvs[i + k] = {a.x / 1.4f + 0.5f, a.y / 1.4f + 0.5f};
            }
        }
        root.Add(MeshNode("PickupItem", box, {0, 1.5f, 0}, Quaternion::Euler(-90, 45, 0)));
        root.Add(
            MeshNode("PickupItemShadow", Flat("ItemShadow", 1.0f, Color::white(), false), {0, 0.15f, 0}));
        out.WritePrefab("Pickups/PickupItem_Prefab", One(std::move(root)), lib);
    }
    {
        SceneNode root("PickupStar_Prefab");
        auto mesh = std::make_shared<MeshData>();
        // A fat five-pointed star standing in the visual's XZ plane (z turned up), extruded along y.
        std::vector<Vector3> front, back;
        // Points 36 degrees apart take turns between radius 1 and 0.45. Sine goes to x and cosine
        // to z, so the first tip is at +z, which the node's turn of -90 about x makes the top.
        for (int i = 0; i < 10; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 10.0f;
            const float r = i % 2 ? 0.45f : 1.0f;
            front.push_back({std::sin(a) * r, -0.2f, std::cos(a) * r});
            back.push_back({std::sin(a) * r, 0.2f, std::cos(a) * r});
        }
        // The centres stand 0.15 further out than the rims, so each side is a low pyramid of
        // facets that catch different light.
        const Vector3 cf(0, -0.35f, 0), cb(0, 0.35f, 0);
        for (int i = 0; i < 10; ++i) {
            const std::size_t j = static_cast<std::size_t>((i + 1) % 10), k = static_cast<std::size_t>(i);
            // The inside point is on the far side of the star, so y settles the direction: the
            // face's centre is at -0.25, and from 0.5 that is clearly towards -y.
            AddFaceOutward(*mesh, "PickupStar", {cf, front[k], front[j]}, Vector3(0, 0.5f, 0),
                           Color::white());
            AddFaceOutward(*mesh, "PickupStar", {cb, back[k], back[j]}, Vector3(0, -0.5f, 0), Color::white());
            // The rim can use the origin, since seen from there every edge of a star faces away,
            // the notches included.
            AddFaceOutward(*mesh, "PickupStar", {front[k], front[j], back[j], back[k]}, Vector3::zero(),
                           Color::white());
        }
        root.Add(MeshNode("PickupStar", mesh, {0, 1.6f, 0}, Quaternion::Euler(-90, 0, 0)));
        root.Add(
            MeshNode("PickupStarShadow", Flat("ItemShadow", 1.0f, Color::white(), false), {0, 0.15f, 0}));
        out.WritePrefab("Pickups/PickupStar_Prefab", One(std::move(root)), lib);
    }
}

// --- effects --------------------------------------------------------------------------------------------

void WriteEffects(AssetOutput& out, MaterialLibrary& lib) {
    // The spark, puff and star are white and the materials give the colour, so one spark serves
    // drift, fire, nitro, ice and lava, and one puff serves smoke, dust and splashes.
    out.WriteTexture("Effects/Spark_Texture", SoftDot(Color::white(), 0.6f));
    out.WriteTexture("Effects/Smoke_Texture", Puff(3));
    out.WriteTexture("Effects/Star_Texture", Star(Color::white()));
    out.WriteTexture("Effects/Skidmarks_Texture", SkidAtlas());
    out.WriteTexture("Effects/TurboFX_Texture", SpeedLines());
    // Written one by one below, because particle systems name them by path, while the library,
    // written at the end, holds what meshes name. A system that names a new path needs an entry
    // here.
    const std::vector<MaterialInfo> materials = {
        Material("Effects/KartDrift_Material", "Wildkart/Additive", "Effects/Spark_Texture",
                 Rgb(255, 190, 80)),
        Material("Effects/Smoke_Material", "Wildkart/Transparent", "Effects/Smoke_Texture"),
        Material("Effects/Fire_Material", "Wildkart/Additive", "Effects/Spark_Texture", Rgb(255, 140, 40)),
        Material("Effects/Nitro_Material", "Wildkart/Additive", "Effects/Spark_Texture", Rgb(90, 190, 255)),
        Material("Effects/StarBurst_Material", "Wildkart/Additive", "Effects/Star_Texture",
                 Rgb(255, 230, 90)),
        Material("Effects/Skidmarks_Material", "Wildkart/Transparent", "Effects/Skidmarks_Texture"),
        Material("Effects/TurboFX_Material", "Wildkart/ScreenAdditive", "Effects/TurboFX_Texture",
                 Rgb(180, 230, 255)),
        Material("Karts/KartShadow_Material", "Wildkart/Transparent", "Effects/Shadow_Texture"),
        Material("WheelSmoke/Smoke_Material", "Wildkart/Transparent", "Effects/Smoke_Texture",
                 Rgb(235, 235, 240, 200)),
        Material("WheelSmoke/Dust_Material", "Wildkart/Transparent", "Effects/Smoke_Texture",
                 Rgb(190, 150, 100, 200)),
        Material("WheelSmoke/Sand_Material", "Wildkart/Transparent", "Effects/Smoke_Texture",
                 Rgb(240, 210, 150, 200)),
        Material("WheelSmoke/Snow_Material", "Wildkart/Transparent", "Effects/Smoke_Texture",
                 Rgb(250, 252, 255, 220)),
        Material("WheelSmoke/Grass_Material", "Wildkart/Transparent", "Effects/Smoke_Texture",
                 Rgb(130, 200, 90, 200)),
        Material("WheelSmoke/Ash_Material", "Wildkart/Transparent", "Effects/Smoke_Texture",
                 Rgb(80, 75, 80, 210)),
        Material("Puddles/PartWaterDefault_Material", "Wildkart/Transparent", "Effects/Smoke_Texture",
                 Rgb(120, 200, 255, 220)),
        Material("Puddles/PartWater_Material", "Wildkart/Transparent", "Effects/Smoke_Texture",
                 Rgb(110, 190, 255, 220)),
        Material("Puddles/PartMud_Material", "Wildkart/Transparent", "Effects/Smoke_Texture",
                 Rgb(120, 85, 55, 230)),
        Material("Puddles/PartSnow_Material", "Wildkart/Transparent", "Effects/Smoke_Texture",
                 Rgb(240, 248, 255, 230)),
        Material("Puddles/PartSand_Material", "Wildkart/Transparent", "Effects/Smoke_Texture",
                 Rgb(230, 195, 130, 230)),
        Material("Puddles/PartLava_Material", "Wildkart/Additive", "Effects/Spark_Texture",
                 Rgb(255, 120, 30)),
        Material("Hazards/PartOil_Material", "Wildkart/Transparent", "Effects/Smoke_Texture",
                 Rgb(40, 30, 50, 230)),
        Material("Hazards/PartSeaweed_Material", "Wildkart/Transparent", "Effects/Smoke_Texture",
                 Rgb(60, 140, 70, 230)),
        Material("Hazards/PartIce_Material", "Wildkart/Additive", "Effects/Spark_Texture",
                 Rgb(190, 235, 255)),
        Material("Hazards/PartLava_Material", "Wildkart/Additive", "Effects/Spark_Texture",
                 Rgb(255, 110, 20)),
    };
    for (const MaterialInfo& m : materials)
        out.WriteMaterial(m);
    lib.Define("TurboFX", Material("Effects/TurboFX_Material", "Wildkart/ScreenAdditive",
                                   "Effects/TurboFX_Texture", Rgb(180, 230, 255)));

    // Writes a template with one particle system on its root, named after the path behind the
    // first slash: Effects/KartDrift_PS gives KartDrift_PS. Without a slash find gives npos, which
    // plus 1 is 0, so the whole path is the name.
    auto effect = [&](const std::string& path, Json system, Quaternion rotation = Quaternion::identity()) {
        const std::string name = path.substr(path.find('/') + 1);
        SceneNode root(name, {}, rotation);
        root.AddComponent(std::move(system));
        out.WritePrefab(path, One(std::move(root)), lib);
    };
    const Color white0 = Rgb(255, 255, 255, 0);
    effect("Effects/KartDrift_PS",
           ParticleSystem(60, 0.35f, 4, 0.25f, {1.0f, 0.3f},
                          {Rgb(255, 240, 150), Rgb(255, 140, 40), Rgb(255, 80, 20, 0)}, 1.0f, "World",
                          "Effects/KartDrift_Material", true, 0, 40));
    effect("Effects/KartWheelSmoke_PS",
           ParticleSystem(30, 0.8f, 1.5f, 0.6f, {0.6f, 1.4f, 2.0f}, {Rgb(255, 255, 255, 180), white0}, -0.3f,
                          "World", "WheelSmoke/Smoke_Material", true, 0, 30));
    {
        SceneNode root("ExhaustDefault_PS");
        // Under the kart model turned (-90, 180, 0): the pipes sit behind the seat.
        for (float s : {-1.0f, 1.0f}) {
            SceneNode pipe(s < 0 ? "ExhaustLeft" : "ExhaustRight", {s * 0.3f, 0.55f, -1.3f},
                           Quaternion::LookRotation(Vector3::back()));
            pipe.AddComponent(ParticleSystem(12, 0.7f, 1.2f, 0.25f, {0.5f, 1.5f},
                                             {Rgb(200, 200, 210, 160), Rgb(230, 230, 235, 0)}, -0.4f, "World",
                                             "Effects/Smoke_Material"));
            root.Add(std::move(pipe));
        }
        out.WritePrefab("Effects/ExhaustDefault_PS", One(std::move(root)), lib);
    }
    // The two boosts differ only in path, material and colours, so one loop builds both. Against
    // the default exhaust they are denser and quicker: 45 a second at speed 5 instead of 12 at
    // 1.2.
    for (const auto& [path, material, colors] :
         std::vector<std::tuple<std::string, std::string, std::vector<Color>>>{
             {"Effects/ExhaustNitro_PS",
              "Effects/Nitro_Material",
              {Rgb(255, 255, 255), Rgb(90, 190, 255), Rgb(40, 90, 255, 0)}},
             {"Effects/ExhaustTank_PS",
              "Effects/Smoke_Material",
              {Rgb(60, 60, 70, 220), Rgb(40, 40, 45, 0)}}}) {
        // Drops the 8 characters of Effects/, so an entry in another folder would need another
        // number.
        SceneNode root(path.substr(8));
        for (float s : {-1.0f, 1.0f}) {
            SceneNode pipe(s < 0 ? "ExhaustLeft" : "ExhaustRight", {s * 0.3f, 0.55f, -1.3f},
                           Quaternion::LookRotation(Vector3::back()));
            pipe.AddComponent(ParticleSystem(45, 0.4f, 5, 0.45f, {1.0f, 0.4f}, colors, 0.0f, "World",
                                             material, true, 0, 10));
            root.Add(std::move(pipe));
        }
        out.WritePrefab(path, One(std::move(root)), lib);
    }
    effect("Effects/ImpactSparks_PS",
           ParticleSystem(0, 0.5f, 9, 0.3f, {1.0f, 0.2f}, {Rgb(255, 250, 200), Rgb(255, 150, 40, 0)}, 2.0f,
                          "World", "Effects/KartDrift_Material", false, 30, 60));
    effect("Effects/SmallImpactSparks_PS",
           ParticleSystem(0, 0.35f, 6, 0.2f, {1.0f, 0.2f}, {Rgb(255, 250, 200), Rgb(255, 150, 40, 0)}, 2.0f,
                          "World", "Effects/KartDrift_Material", false, 12, 60));
    effect("Effects/RocketTrail_PS", ParticleSystem(80, 0.8f, 0.5f, 0.5f, {0.6f, 1.6f},
                                                    {Rgb(255, 200, 90, 230), Rgb(200, 200, 200, 120), white0},
                                                    -0.3f, "World", "Effects/Smoke_Material"));
    effect("Effects/RocketExplosion_PS",
           ParticleSystem(0, 0.9f, 8, 2.2f, {0.5f, 1.6f, 2.0f},
                          {Rgb(255, 240, 160), Rgb(255, 120, 30, 200), Rgb(90, 80, 80, 0)}, -0.5f, "World",
                          "Effects/Fire_Material", false, 40, 180));
    effect("Effects/BlockExplosion_PS",
           ParticleSystem(0, 0.8f, 5, 1.4f, {0.6f, 1.5f}, {Rgb(200, 195, 205, 230), Rgb(170, 165, 175, 0)},
                          1.0f, "World", "Effects/Smoke_Material", false, 25, 180));
    effect("Effects/PickupItem_PS",
           ParticleSystem(0, 0.6f, 6, 0.6f, {1.0f, 0.2f},
                          {Rgb(255, 255, 255), Rgb(120, 220, 255), Rgb(255, 120, 200, 0)}, 0.5f, "World",
                          "Effects/StarBurst_Material", false, 24, 180));
    effect("Effects/PickupStar_PS",
           ParticleSystem(0, 0.8f, 5, 0.8f, {1.0f, 0.3f},
                          {Rgb(255, 255, 200), Rgb(255, 220, 60), Rgb(255, 160, 30, 0)}, -0.5f, "World",
                          "Effects/StarBurst_Material", false, 30, 180));
    effect("Effects/PuddleSplash_PS",
           ParticleSystem(50, 0.5f, 5, 0.5f, {0.6f, 1.2f}, {Rgb(255, 255, 255, 220), white0}, 2.5f, "World",
                          "Puddles/PartWaterDefault_Material", true, 0, 50));
    { // Turbo speed lines: an open cone round the camera's view, narrow far ahead and wide at the camera,
      // streaked along its length; the game scrolls the streaks towards the camera.
        SceneNode root("TurboFX_Prefab");
        auto cone = std::make_shared<MeshData>();
        constexpr int kSides = 24;
        constexpr float kLength = 10.0f, kFar = 2.6f, kNear = 7.0f;
        // Each side has its own four vertices, since the next one has another normal. Around the
        // cone u goes from 0 to 4, a new repeat every 6 sides, and ends on a whole number, so the
        // streaks meet at the seam.
        for (int k = 0; k < kSides; ++k) {
            const float a0 = 6.2831853f * static_cast<float>(k) / kSides;
            const float a1 = 6.2831853f * static_cast<float>(k + 1) / kSides;
            const float u0 = 4.0f * static_cast<float>(k) / kSides,
                        u1 = 4.0f * static_cast<float>(k + 1) / kSides;
            auto at = [&](float a, float radius, float z) {
                return Vector3(std::cos(a) * radius, std::sin(a) * radius, z);
            };
            const Vector3 inward = -Vector3(std::cos(a0), std::sin(a0), 0);
            // v is 0 at the narrow end, z 0, and 1 at the wide end, z 10, which lays the picture's
            // y along the cone; the streaks are columns in that picture and so run lengthwise.
            const std::uint32_t i = cone->AddVertex(at(a0, kFar, 0), inward, {u0, 0}, Color::white());
            cone->AddVertex(at(a1, kFar, 0), inward, {u1, 0}, Color::white());
            cone->AddVertex(at(a1, kNear, kLength), inward, {u1, 1}, Color::white());
            cone->AddVertex(at(a0, kNear, kLength), inward, {u0, 1}, Color::white());
            cone->AddTriangle("TurboFX", i, i + 1, i + 2);
            cone->AddTriangle("TurboFX", i, i + 2, i + 3);
        }
        // Changes the entry inside the library, not a copy, so the flag is there for the
        // WritePrefab below and for the last loop of GenerateSharedContent. The Define above has
        // to come first, as the result of Find is used untested.
        MaterialInfo* fx = const_cast<MaterialInfo*>(lib.Find("TurboFX"));
        fx->doubleSided = true;
        root.Add(MeshNode("TurboFX", cone));
        out.WritePrefab("Effects/TurboFX_Prefab", One(std::move(root)), lib);
    }
}

// --- cameras, fade, bake samples ------------------------------------------------------------------------

void WriteCamerasAndFade(AssetOutput& out, MaterialLibrary& lib) {
    // The two presets share all but the far plane and HDR: 2500 with HDR for the first, 1200
    // without for the mobile one.
    for (const auto& [name, far, hdr] : std::vector<std::tuple<std::string, float, bool>>{
             {"DefaultCameraHQ", 2500.0f, true}, {"DefaultCameraMobile", 1200.0f, false}}) {
        SceneNode camera(name);
        camera.AddComponent({{"type", "Camera"},
                             {"fieldOfView", 45.0},
                             {"nearClipPlane", 0.3},
                             {"farClipPlane", far},
                             {"clearFlags", "Skybox"},
                             {"depth", 0},
                             {"allowHDR", hdr}});
        out.WritePrefab("Cameras/" + name, One(std::move(camera)), lib);
    }
    SceneNode fade("Fade");
    fade.AddComponent(
        {{"type", "UIWidget"}, {"fullScreen", true}, {"color", ColorJson(Color::black())}, {"depth", 0}});
    fade.AddComponent({{"type", "TweenColor"},
                       {"method", "Linear"},
                       {"style", "Once"},
                       {"duration", 0.5},
                       {"from", ColorJson({0, 0, 0, 0})},
                       {"to", ColorJson(Color::black())},
                       {"eventReceiver", nullptr},
                       {"callWhenFinished", ""}});
    out.WriteResource("Prefabs/Fade", One(std::move(fade)), lib);
    // The bake's sample directions, as meshes whose vertices are the directions.
    SceneNode sky("VCSkyObjects");
    for (SkyTypes type : {SkyTypes::Dome, SkyTypes::Sphere})
        for (int level = 1; level <= 3; ++level) {
            auto mesh = std::make_shared<MeshData>();
            const std::vector<Vector3> dirs = SkySampleSet(type, level);
            // Position and normal are both the direction, so either can be read back as the
            // sample.
            for (const Vector3& d : dirs)
                mesh->AddVertex(d, d, {0, 0}, Color::white());
            // The triangles mean nothing as shapes; they only group the vertices. With 13
            // directions, say, four triangles are made and the last vertex is in none, though it
            // is still in the mesh. Writing i + 2 on the left avoids count - 2 wrapping round when
            // there are none.
            for (std::uint32_t i = 0; i + 2 < mesh->vertexCount(); i += 3)
                mesh->AddTriangle("Item", i, i + 1, i + 2);
            sky.Add(MeshNode(SkySampleSetName(type, level), mesh));
        }
    out.WritePrefab("3D/Misc/VCSkyObjects", One(std::move(sky)), lib);
}

} // namespace

// Order matters here: names have to be defined before the templates that use them. WriteItems
// comes before the pickups and the sky samples, which use its materials, and the library is
// written last.
void GenerateSharedContent(AssetOutput& out) {
    MaterialLibrary lib;
    // Kart: one template, one material per driver.
    struct KartLook {
        const char* key;
        Color body, trim;
    };
    const KartLook karts[] = {{"Rhino", Rgb(90, 120, 200), Rgb(250, 200, 50)},
                              {"Flamingo", Rgb(255, 120, 170), Rgb(255, 255, 255)},
                              {"Cat", Rgb(250, 150, 40), Rgb(60, 60, 70)},
                              {"Croc", Rgb(60, 170, 80), Rgb(250, 230, 90)},
                              {"Dog", Rgb(220, 60, 60), Rgb(255, 255, 255)},
                              {"GuineaPig", Rgb(255, 210, 90), Rgb(200, 120, 60)},
                              {"Baboon", Rgb(140, 80, 180), Rgb(255, 150, 60)},
                              {"Pig", Rgb(110, 200, 230), Rgb(255, 160, 180)},
                              {"Parrot", Rgb(40, 190, 170), Rgb(255, 80, 60)},
                              {"Dragon", Rgb(60, 50, 70), Rgb(160, 90, 230)}};
    for (const KartLook& k : karts) {
        // Each driver's material goes straight to the output and not into the library, since the
        // template's parts name only KartBody. The key gives both paths, so Rhino makes
        // Karts/KartRhino_Material and Karts/KartRhino_Texture.
        MaterialInfo m = Material(std::string("Karts/Kart") + k.key + "_Material", "Wildkart/Lit",
                                  std::string("Karts/Kart") + k.key + "_Texture");
        out.WriteMaterial(m);
        out.WriteTexture(m.mainTexture, KartPalette(k.body, k.trim));
    }
    // The template wears the first driver's look. The path repeats one made in the loop above, so
    // renaming that key means changing it here as well.
    lib.Define("KartBody", Material("Karts/KartRhino_Material", "Wildkart/Lit", "Karts/KartRhino_Texture"));
    lib.Define("KartShadow",
               Material("Karts/KartShadow_Material", "Wildkart/Transparent", "Effects/Shadow_Texture"));
    out.WritePrefab("Karts/Kart_Prefab", BuildKart(), lib);
    lib.Define("CharacterSkin", Material("Characters/Character_Material", "Wildkart/Lit", ""));
    out.WriteMaterial(*lib.Find("CharacterSkin"));
    for (const std::string& name : CharacterNames())
        out.WritePrefab("Characters/" + name + "_Prefab", BuildCharacter(name), lib);
    WriteItems(out, lib);
    WritePickups(out, lib);
    WriteEffects(out, lib);
    WriteCamerasAndFade(out, lib);
    // Waits for all writers, because WriteEffects still changes an entry after defining it. A
    // material also written earlier, such as CharacterSkin, is written again here from the
    // library's version.
    for (const auto& [name, material] : lib.all()) {
        (void)name;
        out.WriteMaterial(material);
    }
}

} // namespace models
