// Track scene construction. Distances along the lap are metres from the start line (knot 0); offsets across
// are metres from the centre line, negative to the left.
#include "tools/models/TrackBuilder.h"

#include "tools/models/Props.h"
#include "tools/models/RayScene.h"
#include "tools/models/Shapes.h"
#include "tools/models/SkyPicture.h"
#include "tools/models/ValueNoise.h"
#include "tools/models/vLighter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace models {

namespace {

// Turns a track definition into a glTF scene: road, shortcuts, walls, markers, scenery, terrain,
// sky, camera flights and baked light. The constructor samples the closed path into rows_,
// cross-sections sorted by distance, and later steps read those or ask RowAt for one in between.
// BuildTrackObject runs its steps in a fixed order, because shortcutRows_, placedProps_ and
// lavaLights_ are filled by earlier steps and read by later ones. Bake lights the finished track
// object, and Build joins it with the path, dummies, start grid and sky. TrackImage draws the same
// rows as a flat map.
constexpr float kRowSpacing = 2.0f;
// A target, not an exact length: AddRoadChunks rounds to a whole number of chunks, so a lap of
// 1000 m gets 17 chunks of about 58.8 m.
constexpr float kChunkLength = 60.0f;
constexpr int kRoadLayer = 12;
// Bake also tests for this layer, to keep overlays from casting shadow on the road just under
// them.
constexpr int kOverlayLayer = 14;
constexpr float kShoulderDrop = 0.12f;
// Room a shortcut wall leaves beyond the main road's kerb.
constexpr float kShortcutWallMargin = 1.5f;
// Walls thick enough that a kart on a turbo cannot pass through one in a physics step, and the thin kind
// where something drivable runs right behind them.
constexpr float kWallThickness = 3.0f;
constexpr float kThinWall = 1.0f;
// Tall enough that a kart leaving a ramp on a turbo, at the top of its flight, still meets the wall.
constexpr float kWallHeight = 14.0f;
constexpr char kScenery[] = "Scenery";
constexpr char kGround[] = "Ground";

Json MeshColliderExtras(int layer) {
    return {{"layer", layer}, {"static", true}, {"collider", {{"type", "mesh"}, {"isTrigger", false}}}};
}

// The box is centred on its node, so callers move the node itself to shift the collider. The size
// is the full extent along the node's own axes: thickness, height, length.
Json BoxCollider(Vector3 size) {
    return {{"type", "box"},
            {"isTrigger", false},
            {"center", PositionJson(Vector3::zero())},
            {"size", SizeJson(size)}};
}

// Pads with zeros but does not cut: 7 with two digits gives "07", and 123 with two digits stays
// "123". Where a reader strips a fixed number of characters from the name, the count has to fit
// the digits.
std::string Numbered(const std::string& stem, int n, int digits) {
    std::string number = std::to_string(n);
    while (static_cast<int>(number.size()) < digits)
        number = "0" + number;
    return stem + number;
}

Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// The yaw that turns a prop's front (-z) from its side of the road back across it, angled a little
// towards the karts coming (they drive along the tangent), so a driver reads it on the way past.
float YawFacingRoad(Vector3 aRight, Vector3 aTangent, int aSide) {
    const Vector3 across = Vector3(aRight.x, 0, aRight.z).normalized() * -static_cast<float>(aSide);
    // Taking 0.4 of the tangent from a unit vector across the road turns the front by atan(0.4),
    // about 22 degrees, against the driving direction.
    const Vector3 front = (across - Vector3(aTangent.x, 0, aTangent.z).normalized() * 0.4f).normalized();
    // Both signs are flipped because the prop's front is -z: a front of (0, 0, -1) gives yaw 0 and
    // a front of (-1, 0, 0) gives 90 degrees.
    return std::atan2(-front.x, -front.z) * 57.29578f;
}

} // namespace

// path_ is closed, so the lap joins its own start. It has to exist before BuildRows, which
// measures and samples it.
TrackBuilder::TrackBuilder(const TrackDefinition& definition, MaterialLibrary& materials)
    : def_(definition), materials_(materials), path_(definition.knots, true) {
    BuildRows();
    DefineMaterials();
    // The light stack: sun with shadows, then the sky's openness, then contact occlusion.
    vLighterLayerData sun;
    sun.SetAs(LayerTypes::Lighting);
    sun.id = "sun";
    sun.light = def_.sunDirection;
    sun.color1 = def_.sunColor;
    sun.color2 = def_.shadowColor;
    sun.blendMode = BlendModes::Multiply;
    vLighterLayerData sky;
    sky.SetAs(LayerTypes::SkyLight);
    sky.id = "sky";
    sky.color1 = Color::white();
    // The shaded end is the ambient colour lifted 35 percent of the way to white, so closed-in
    // spots keep some light.
    sky.color2 = Color::Lerp(def_.ambientColor, Color::white(), 0.35f);
    vLighterLayerData ao;
    ao.SetAs(LayerTypes::AmbientOcclusion);
    ao.id = "ao";
    ao.color2 = {0.45f, 0.42f, 0.5f, 1.0f};
    ao.aoIntensity = 1.2f;
    lighterData_.isLockedToScene = true;
    lighterData_.sceneName = def_.name;
    lighterData_.layers = {sun, sky, ao};
}

// --- the road's cross-sections --------------------------------------------------------------------------

float TrackBuilder::RampHeight(float s) const {
    const float length = path_.length();
    float h = 0.0f;
    for (const TrackRamp& ramp : def_.ramps) {
        const float lip = ramp.at * length;
        const float t = (s - (lip - ramp.length)) / ramp.length;
        if (t >= 0.0f && t <= 1.0f) h = std::max(h, ramp.height * t * t);
    }
    return h;
}

// Builds the cross-section at any distance, not just at the stored rows. Callers may pass an s a
// little below 0 or past the lap's end, as overlay patches and camera flights do; row.s keeps the
// value as given. The ramp raises the centre but does not tilt the row: tangent, right and up are
// those of the road under it.
TrackBuilder::Row TrackBuilder::RowAt(float s) const {
    const float length = path_.length();
    Row row;
    row.s = s;
    const float t = s / length;
    row.centre =
        path_.GetPointAtNormalizedDistance(t) + Vector3(0, RampHeight(std::fmod(s + length, length)), 0);
    const Vector3 ahead = path_.GetPointAtNormalizedDistance(t + 0.5f / length);
    const Vector3 behind = path_.GetPointAtNormalizedDistance(t - 0.5f / length);
    // The direction comes from two points a metre apart with height left out, so that the right
    // vector starts level and the bank below is the one thing that tilts it.
    const Vector3 flatTangent = Vector3(ahead.x - behind.x, 0, ahead.z - behind.z).normalized();
    row.tangent = path_.GetTangentAtNormalizedDistance(t);
    const Vector3 flatRight = Vector3::Cross(Vector3::up(), flatTangent).normalized();
    // Bank into corners: the curvature seen over ten metres, the outer edge raised.
    const Vector3 t0 = path_.GetTangentAtNormalizedDistance(t - 5.0f / length);
    const Vector3 t1 = path_.GetTangentAtNormalizedDistance(t + 5.0f / length);
    // The change of direction per metre, measured towards the right: positive in a right-hand
    // bend, and about 1 / radius. A 50 m bend gives 0.02, and a bankFactor of 200 then gives -4
    // degrees, which lowers the right side and raises the left. maxBank caps the angle in degrees.
    const float curvature = Vector3::Dot((t1 - t0) / 10.0f, flatRight);
    const float bank = std::clamp(-curvature * def_.bankFactor, -def_.maxBank, def_.maxBank);
    row.right = (Quaternion::AngleAxis(bank, row.tangent) * flatRight).normalized();
    row.up = Vector3::Cross(row.tangent, row.right).normalized();
    // Widths: linear between knots.
    int curve;
    float u;
    path_.Locate(s, curve, u);
    // The modulo joins the last knot to the first, closing the lap. knotWidths needs one entry for
    // each knot of the path.
    const std::size_t k0 = static_cast<std::size_t>(curve), k1 = (k0 + 1) % def_.knotWidths.size();
    // knotWidths holds full widths: 12 m and 16 m at a quarter of the way give 13 m, so a half
    // width of 6.5 m.
    row.halfWidth = 0.5f * (def_.knotWidths[k0] + (def_.knotWidths[k1] - def_.knotWidths[k0]) * u);
    row.shoulderLeft = row.shoulderRight = def_.shoulderWidth;
    return row;
}

// Fills rows_ at even steps of roughly kRowSpacing. The loop includes i == count, so the last row
// stands where the first does but has s equal to the lap's length. Strips built from neighbouring
// pairs therefore close the loop without a special case, and texture coordinates keep rising to
// the end.
void TrackBuilder::BuildRows() {
    const float length = path_.length();
    const int count = std::max(8, static_cast<int>(std::round(length / kRowSpacing)));
    for (int i = 0; i <= count; ++i)
        rows_.push_back(RowAt(length * static_cast<float>(i) / static_cast<float>(count)));
    // Ramp lips: the row just after a lip drops back to the road, so the kart leaves the ramp flying.
    for (const TrackRamp& ramp : def_.ramps) {
        const float lip = ramp.at * length;
        // The search needs rows_ sorted by s, and inserting the pair at the place found keeps it
        // so for the next ramp.
        auto it =
            std::lower_bound(rows_.begin(), rows_.end(), lip, [](const Row& r, float v) { return r.s < v; });
        if (it != rows_.end()) {
            // The pair stands 5 cm before and after the lip, on either side of the jump in
            // RampHeight, so one row has nearly the full height and the other has none. lipTop
            // marks the interval from this row to the next as the lip's face.
            Row top = RowAt(lip - 0.05f);
            top.lipTop = true;
            Row foot = RowAt(lip + 0.05f);
            // insert can move the vector's storage, so the iterator it returns replaces the old
            // one before the second insert.
            it = rows_.insert(it, top);
            rows_.insert(it + 1, foot);
        }
    }
}

// Point on the road surface at an offset from the centre line. It is flat out to the kerb's outer
// edge, then falls evenly to kShoulderDrop at the shoulder's outer edge and stays at that depth
// beyond. With the edge at 8 m and a 2 m shoulder, an offset of 9 m lies 0.06 m low. Anything laid
// on the road should take its height from here so that it follows bank and shoulder.
Vector3 TrackBuilder::Surface(const Row& row, float offset) const {
    const float edge = row.halfWidth + def_.kerbWidth;
    float drop = 0.0f;
    if (std::fabs(offset) > edge)
        drop = kShoulderDrop * std::min(1.0f, (std::fabs(offset) - edge) / def_.shoulderWidth);
    return row.centre + row.right * offset - row.up * drop;
}

// The order of the tests is the priority: the start line wins over a ramp, a ramp over a surface
// range, and the first range that matches over later ones. Ranges include their start and leave
// out their end, so touching ranges do not overlap.
std::string TrackBuilder::RoadMaterialAt(float s) const {
    const float length = path_.length();
    if (s < 3.0f || s > length - 3.0f) return "StartLine";
    for (const TrackRamp& ramp : def_.ramps) {
        const float lip = ramp.at * length;
        if (s > lip - ramp.length && s < lip) return "JumpRamp";
    }
    const float t = s / length;
    for (const TrackRange& r : def_.surfaces)
        if (t >= r.from && t < r.to) return r.material;
    return def_.roadMaterial;
}

// --- materials ------------------------------------------------------------------------------------------

void TrackBuilder::DefineMaterials() {
    // Every road material draws its baked vertex light at full strength over a texture found by
    // name. The texture names are built here as strings, so they must agree with the names the
    // textures are saved under.
    auto road = [&](const std::string& name, const std::string& texture) {
        MaterialInfo m;
        m.path = "Tracks/" + name + "_Material";
        m.shader = "Wildkart/VertexColor";
        m.mainTexture = "Tracks/" + texture + "_Texture";
        // The kart takes the full baked light of the road under it.
        m.floats["_VertexIntensity"] = 1.0;
        materials_.Define(name, m);
    };
    for (const RoadMaterialStyle& style : def_.materials)
        road(style.name, style.name);
    road("Kerb", "Kerb");
    road("StartLine", "StartLine");
    road("JumpRamp", "JumpRamp");
    auto overlay = [&](const std::string& name, const std::string& shader) {
        MaterialInfo m;
        m.path = "Tracks/" + name + "_Material";
        m.shader = shader;
        m.mainTexture = "Tracks/" + name + "_Texture";
        m.floats["_VertexIntensity"] = 1.0;
        // Drawn before the sky tube at 2501 and the water at 3000.
        m.renderQueue = 2450;
        materials_.Define(name, m);
    };
    overlay("TurboPad", "Wildkart/Transparent");
    // A kind used by several features is defined again under the same name with the same contents.
    for (const auto* list : {&def_.puddles, &def_.hazards})
        for (const TrackFeature& f : *list)
            overlay(f.kind, "Wildkart/Transparent");
    MaterialInfo crowd;
    crowd.path = "Tracks/Crowd_Material";
    crowd.shader = "Wildkart/Cutout";
    crowd.mainTexture = "Tracks/Crowd_Texture";
    // One of the texture's four stacked frames at a time.
    crowd.mainTextureScale = {1.0f, 0.25f};
    // The crowd is a single sheet with triangles on one side, so it would vanish from behind
    // without this.
    crowd.doubleSided = true;
    materials_.Define("Crowd", crowd);
    MaterialInfo posters;
    posters.path = "Tracks/Billboard_Material";
    posters.shader = "Wildkart/VertexColor";
    posters.mainTexture = "Tracks/Billboards_Texture";
    posters.floats["_VertexIntensity"] = 1.0;
    materials_.Define(kBillboardMaterial, posters);
    MaterialInfo plain;
    plain.path = "Tracks/Scenery_Material";
    plain.shader = "Wildkart/VertexColor";
    materials_.Define(kScenery, plain);
    // The same settings are used again under another path. Neither material has a texture: scenery
    // and ground take their colour from the vertices.
    plain.path = "Tracks/Ground_Material";
    materials_.Define(kGround, plain);
    MaterialInfo water;
    water.path = "Tracks/Water_Material";
    water.shader = "Wildkart/Transparent";
    water.color = {1, 1, 1, 0.85f};
    water.renderQueue = 3000;
    materials_.Define("Water", water);
    // The camera's sky: the engine's gradient sky in the track's colours (zenith, horizon, haze below).
    MaterialInfo sky;
    sky.path = "Skyboxes/" + def_.name + "Sky_Material";
    sky.shader = "Skybox/Procedural";
    auto rgba = [](engine::Color c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); };
    // The sun where the light comes from, but low enough over the horizon to be seen from the road; in the
    // light's colour, dimmer and redder through haze (the volcano's smoke).
    const float haze = std::clamp(def_.fogDensity * 60.0f, 0.0f, 0.8f);
    Color sunlight = Color::Lerp(Color::Lerp(def_.sunColor, Color::white(), 0.4f), def_.fogColor, haze);
    sunlight.a = 1.0f - 0.7f * haze;
    Vector3 toSun(-def_.sunDirection.x, 0, -def_.sunDirection.z);
    // Light from straight overhead has no bearing to normalise, so the sun is put towards +z.
    // SkyPicture falls back to the same bearing when it lights its clouds.
    toSun = toSun.magnitude() > 1e-3f ? toSun.normalized() : Vector3(0, 0, 1);
    constexpr float kSunElevation = 0.2f; // radians, about 11 degrees
    // The flat direction has length 1, so weighting it by the cosine and adding the sine as height
    // gives a unit vector again.
    const Vector3 sunUp = toSun * std::cos(kSunElevation) + Vector3(0, std::sin(kSunElevation), 0);
    sky.colors = {{"_SkyTint", rgba(def_.skyTop)},
                  {"_HorizonColor", rgba(def_.skyHorizon)},
                  {"_GroundColor", rgba(def_.fogColor)},
                  {"_SunColor", rgba(sunlight)},
                  {"_SunDirection", nlohmann::json::array({sunUp.x, sunUp.y, sunUp.z, 0.0f})}};
    sky.floats = {{"_Exponent", 1.2}, {"_SunSize", 0.045}};
    sky.renderQueue = 1000;
    materials_.Define(def_.name + "Sky", sky);
    // Copied to keep the early render queue. The colours and floats are cleared because they
    // belong to the gradient sky's shader, and the dome takes its colours from its vertices.
    MaterialInfo dome = sky;
    dome.colors = nlohmann::json::object();
    dome.floats = nlohmann::json::object();
    dome.shader = "Wildkart/Unlit";
    dome.path = "Skyboxes/" + def_.name + "SkyDome_Material";
    materials_.Define(def_.name + "SkyDome", dome);
    // The sky tube lays the track's clouds, far hills and haze over the sky and its sun, never fogged.
    MaterialInfo tube = dome;
    tube.shader = "Wildkart/SkyLayer";
    tube.renderQueue = 2501; // first of the see-through queues: over the sky, under all else see-through
    tube.path = "Skyboxes/" + def_.name + "SkyTube_Material";
    tube.mainTexture = "Skyboxes/" + def_.name + "Sky_Texture";
    tube.doubleSided = true;
    materials_.Define(def_.name + "SkyTube", tube);
}

// --- the track object -----------------------------------------------------------------------------------

// Vertices per row: shoulder, kerb, five road columns, kerb, shoulder (outer edges first and last), then
// copies of the edge vertices for the kerbs and shoulders with their own uvs.
constexpr std::uint32_t kRowStride = 15;

// Adds exactly kRowStride vertices in a fixed order that AddRowQuads depends on: 0 to 8 run from
// the left shoulder's edge to the right one's, 9 to 12 are the kerb edges, 13 and 14 the
// shoulders' inner edges. Points are repeated because one position needs different texture
// coordinates for road, kerb and shoulder. Changing the order or the count means changing
// kRowStride and the quads too.
void TrackBuilder::AddRowVertices(MeshData& mesh, const Row& row, Vector3 normal) const {
    const float e = row.halfWidth, k = e + def_.kerbWidth;
    const float offsets[] = {-(k + row.shoulderLeft), -k, -e, -e * 0.5f, 0.0f, e * 0.5f, e, k,
                             k + row.shoulderRight};
    const float us[] = {0.0f, 0.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.0f, 1.0f};
    // The road picture repeats every 10 m. Shoulders use v * 2.5 and kerbs s / 4, so both repeat
    // every 4 m.
    const float v = row.s / 10.0f;
    for (int col = 0; col < 9; ++col) {
        // Road vertices carry u across the road; kerbs and shoulders get their own copies.
        const Vector3 p = Surface(row, offsets[col]);
        if (col >= 2 && col <= 6)
            mesh.AddVertex(p, normal, {us[col], v}, Color::white());
        else
            mesh.AddVertex(p, normal,
                           {col < 2 ? (col == 0 ? 0.0f : 1.0f) : (col == 7 ? 0.0f : 1.0f), v * 2.5f},
                           Color::white());
    }
    // Indices 9 to 12: left kerb inner and outer edge, then right kerb inner and outer edge. In
    // both kerbs u rises from left to right.
    mesh.AddVertex(Surface(row, -e), normal, {1.0f, row.s / 4.0f}, Color::white());
    mesh.AddVertex(Surface(row, -k), normal, {0.0f, row.s / 4.0f}, Color::white());
    mesh.AddVertex(Surface(row, e), normal, {0.0f, row.s / 4.0f}, Color::white());
    mesh.AddVertex(Surface(row, k), normal, {1.0f, row.s / 4.0f}, Color::white());
    mesh.AddVertex(Surface(row, -k), normal, {1.0f, v * 2.5f}, Color::white());
    mesh.AddVertex(Surface(row, k), normal, {0.0f, v * 2.5f}, Color::white());
}

// Joins two rows already in the mesh; a and b are the indices of their first vertices, with b
// farther along the lap. Swapping them turns the faces over. The road takes the given material,
// while kerbs and shoulders keep theirs along the whole lap.
void TrackBuilder::AddRowQuads(MeshData& mesh, std::uint32_t a, std::uint32_t b,
                               const std::string& material) const {
    auto quad = [&](const std::string& m, std::uint32_t l0, std::uint32_t r0, std::uint32_t l1,
                    std::uint32_t r1) {
        // Left to right across, row a to row b along: clockwise seen from above.
        mesh.AddTriangle(m, l0, l1, r0);
        mesh.AddTriangle(m, r0, l1, r1);
    };
    // Four quads between the five road columns 2 to 6.
    for (std::uint32_t col = 2; col < 6; ++col)
        quad(material, a + col, a + col + 1, b + col, b + col + 1);
    quad(def_.kerbMaterial, a + 10, a + 9, b + 10, b + 9);
    quad(def_.kerbMaterial, a + 11, a + 12, b + 11, b + 12);
    quad(def_.shoulderMaterial, a + 0, a + 13, b + 0, b + 13);
    quad(def_.shoulderMaterial, a + 14, a + 8, b + 14, b + 8);
}

// The face of a ramp's lip is seen but never driven: outside the road's collider, so a kart on the lip
// rolls over a free edge instead of meeting a wall-like face it might be held against.
SceneNode TrackBuilder::BuildRampLip(const Row& top, const Row& foot, int index) const {
    auto mesh = std::make_shared<MeshData>();
    // Both rows take the driving direction as their normal, because the strip between them is an
    // almost upright face looking down the track, not a piece of road.
    AddRowVertices(*mesh, top, top.tangent);
    AddRowVertices(*mesh, foot, top.tangent);
    // Asked a little before the top row, where the distance is still on the ramp. The middle
    // between the two rows is the lip itself, which RoadMaterialAt no longer counts as ramp.
    AddRowQuads(*mesh, 0, kRowStride, RoadMaterialAt(top.s - 0.1f));
    SceneNode node(Numbered("RampLip_", index, 2));
    node.mesh = mesh;
    return node;
}

// Cuts the rows into meshes of about kChunkLength, each a node with its own collider. A chunk's
// last row is also the next one's first, and each mesh gets its own copy of the vertices, so there
// is no gap between chunks. Every ramp lip becomes a separate node.
void TrackBuilder::AddRoadChunks(SceneNode& track) {
    const float length = path_.length();
    const int chunks = std::max(1, static_cast<int>(std::round(length / kChunkLength)));
    std::size_t first = 0;
    int lips = 0;
    for (int c = 0; c < chunks; ++c) {
        const float end = length * static_cast<float>(c + 1) / static_cast<float>(chunks);
        std::size_t last = first;
        // The centimetre of slack lets a row that should sit exactly on the chunk's end count as
        // reaching it in spite of rounding.
        while (last + 1 < rows_.size() && rows_[last].s < end - 0.01f)
            ++last;
        auto mesh = std::make_shared<MeshData>();
        for (std::size_t i = first; i <= last; ++i)
            AddRowVertices(*mesh, rows_[i], rows_[i].up);
        for (std::size_t i = first; i < last; ++i) {
            // Leaves the interval from the lip's top to its foot out of the road mesh, and so out
            // of its collider.
            if (rows_[i].lipTop) {
                track.Add(BuildRampLip(rows_[i], rows_[i + 1], ++lips));
                continue;
            }
            // Vertex indices count from the chunk's first row, not from the start of rows_.
            const auto a = static_cast<std::uint32_t>((i - first) * kRowStride);
            // The middle of the interval picks the material, so a change of surface falls on a
            // row, up to one row spacing from the distance in the definition.
            AddRowQuads(*mesh, a, a + kRowStride, RoadMaterialAt(0.5f * (rows_[i].s + rows_[i + 1].s)));
        }
        SceneNode node(Numbered("Road_", c, 2));
        node.mesh = mesh;
        node.extras = MeshColliderExtras(kRoadLayer);
        track.Add(std::move(node));
        first = last;
    }
}

void TrackBuilder::AddShortcuts(SceneNode& track) {
    const float length = path_.length();
    int index = 0;
    for (const TrackShortcut& cut : def_.shortcuts) {
        const Row a = RowAt(cut.from * length), b = RowAt(cut.to * length);
        const float side = static_cast<float>(cut.side);
        // The shortcut starts and ends on the outer edge of the main road's kerb, on its own side,
        // so its mouths overlap the shoulder.
        const Vector3 start = a.centre + a.right * side * (a.halfWidth + def_.kerbWidth);
        const Vector3 end = b.centre + b.right * side * (b.halfWidth + def_.kerbWidth);
        const Vector3 chord = end - start;
        // Points away from the main road for either side, so a positive bulge bends the shortcut
        // outwards.
        Vector3 out = Vector3::Cross(Vector3::up(), Vector3(chord.x, 0, chord.z).normalized()) * side;
        const Vector3 middle = (start + end) * 0.5f + out * cut.bulge;
        // A gentle arc: a quadratic through the middle point, lowered a touch so the main shoulder wins.
        const int steps = std::max(4, static_cast<int>(chord.magnitude() / kRowSpacing));
        std::vector<Row> cutRows;
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            // Here middle is the control point that pulls the curve. At t = 0.5 the weights are
            // 0.25, 0.5 and 0.25, so the arc goes half as far out as bulge: 20 gives 10 m.
            const Vector3 p = start * ((1 - t) * (1 - t)) + middle * (2 * (1 - t) * t) + end * (t * t);
            // The curve's derivative, needed for its direction; its length is not used.
            const Vector3 q = start * (-2 * (1 - t)) + middle * (2 - 4 * t) + end * (2 * t);
            Row r;
            // In shortcut rows s is the fraction from 0 to 1 along the curve, not metres along the
            // lap as in rows_.
            r.s = t;
            r.centre = p - Vector3(0, 0.06f, 0);
            r.tangent = q.normalized();
            r.right = Vector3::Cross(Vector3::up(), Vector3(q.x, 0, q.z).normalized()).normalized();
            // Shortcuts have no bank: right is level and up is the world's up.
            r.up = Vector3::up();
            r.halfWidth = cut.width * 0.5f;
            cutRows.push_back(r);
        }
        auto mesh = std::make_shared<MeshData>();
        for (const Row& r : cutRows) {
            for (int col = 0; col < 3; ++col) {
                const float f = static_cast<float>(col - 1);
                // Three columns across with u at 0, 0.5 and 1. v counts metres along the straight
                // chord, one repeat for each 4 m.
                mesh->AddVertex(r.centre + r.right * (f * r.halfWidth), r.up,
                                {0.5f + 0.5f * f, r.s * chord.magnitude() / 4.0f}, Color::white());
            }
        }
        for (std::uint32_t i = 0; i + 1 < cutRows.size(); ++i)
            for (std::uint32_t col = 0; col < 2; ++col) {
                const std::uint32_t l0 = i * 3 + col, r0 = l0 + 1, l1 = l0 + 3, r1 = l1 + 1;
                mesh->AddTriangle(cut.material, l0, l1, r0);
                mesh->AddTriangle(cut.material, r0, l1, r1);
            }
        SceneNode node(Numbered("Shortcut_", index, 2));
        node.mesh = mesh;
        node.extras = MeshColliderExtras(kRoadLayer);
        track.Add(std::move(node));
        // Walls along both sides, leaving the mouths open onto the main road.
        SceneNode walls(Numbered("ShortcutWalls_", index, 2));
        int w = 0;
        const auto edge = [&](std::size_t k, float across) {
            // The wall line runs half a metre outside the shortcut's surface, which is where
            // WallBox puts the inner face back to.
            return cutRows[k].centre + cutRows[k].right * (across * (cutRows[k].halfWidth + 0.5f));
        };
        for (std::size_t i = 0; i + 2 < cutRows.size(); i += 2) {
            // Both sides are measured before either wall is placed, because the outer wall is the
            // one farther from the main road, whichever side the shortcut bends to. On a tie both
            // count as outer.
            const float clearLeft = RoadClearance((edge(i, -1.0f) + edge(i + 2, -1.0f)) * 0.5f);
            const float clearRight = RoadClearance((edge(i, 1.0f) + edge(i + 2, 1.0f)) * 0.5f);
            for (float s : {-1.0f, 1.0f}) {
                const Vector3 p0 = edge(i, s), p1 = edge(i + 2, s);
                const float clearance = s < 0.0f ? clearLeft : clearRight;
                const bool outer = clearance >= (s < 0.0f ? clearRight : clearLeft);
                // The outer wall runs right up to the mouths and closes the corner with the road's own wall.
                // The inner one stops short of them, and leaves out where it runs beside the road: there the
                // road's wall divides them, and a shortcut wall would stand on the racing line.
                const float reach = 0.5f * (p1 - p0).magnitude() + 0.8f;
                // The outer wall ends where it meets the line of the main road's own wall,
                // shoulderWidth + 0.5 m past the kerb. For the inner wall, i < 2 is the piece at
                // the first mouth and i + 3 >= size the piece that ends on the last row.
                const bool skip =
                    outer ? clearance < def_.shoulderWidth + 0.5f
                          : (i < 2 || i + 3 >= cutRows.size() || clearance < reach + kShortcutWallMargin);
                if (skip) continue;
                walls.Add(WallBox(Numbered("InvisibleWall_Shortcut" + std::to_string(index) + "_", w++, 3),
                                  p0, p1, Vector3::up(), cutRows[i].right * s, kWallHeight,
                                  outer ? kWallThickness : kThinWall));
            }
        }
        track.Add(std::move(walls));
        // Kept in the order of def_.shortcuts, since AddWalls looks both up with one index. The
        // rows are moved, so cutRows must not be read after this.
        shortcutRows_.push_back(std::move(cutRows));
        ++index;
    }
}

void TrackBuilder::AddOverlays(SceneNode& track) {
    const float length = path_.length();
    // A patch of road surface lifted by `lift`, following banking and height: a grid of cells across x along.
    auto patch = [&](const TrackFeature& f, float halfAcross, float halfAlong, bool round,
                     const std::string& material) {
        auto mesh = std::make_shared<MeshData>();
        // A round patch gets a finer grid but is still a square mesh; its round look has to come
        // from the see-through parts of the texture.
        const int n = round ? 6 : 3;
        const float s0 = f.at * length;
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                const float fx = static_cast<float>(i) / n * 2 - 1, fz = static_cast<float>(j) / n * 2 - 1;
                // A row is built for every vertex, so the patch bends and banks with the road even
                // across a corner.
                const Row row = RowAt(s0 + fz * halfAlong);
                // Three centimetres up keeps the patch from flickering against the road in the
                // same plane.
                const Vector3 p = Surface(row, f.offset + fx * halfAcross) + row.up * 0.03f;
                mesh->AddVertex(p, row.up, {0.5f + 0.5f * fx, 0.5f + 0.5f * fz}, Color::white());
            }
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const auto a = static_cast<std::uint32_t>(j * (n + 1) + i), b = a + 1,
                           c = a + static_cast<std::uint32_t>(n + 1), d = c + 1;
                mesh->AddTriangle(material, a, c, b);
                mesh->AddTriangle(material, b, c, d);
            }
        return mesh;
    };
    int n = 1;
    for (const TrackFeature& pad : def_.pads) {
        SceneNode node(Numbered("TurboPad", n++, 2));
        // Half sizes: a pad is 3.6 m across and 5.6 m along.
        node.mesh = patch(pad, 1.8f, 2.8f, false, "TurboPad");
        node.extras = MeshColliderExtras(kOverlayLayer);
        track.Add(std::move(node));
    }
    // One count for each kind, shared by puddles and hazards, so a kind found in both lists does
    // not give two nodes the same name.
    std::map<std::string, int> counts;
    for (const auto* list : {&def_.puddles, &def_.hazards})
        for (const TrackFeature& f : *list) {
            // The name minus its last three characters is the key of the splash look-up.
            SceneNode node(Numbered(f.kind, ++counts[f.kind], 3));
            // Lava glows: its light is baked as a point light.
            if (def_.lavaGlow && f.kind.find("Lava") != std::string::npos) {
                const Row r = RowAt(f.at * length);
                // Stored for Bake, which adds the glow layer when this list has entries, so
                // overlays must be built before the bake.
                lavaLights_.push_back({Surface(r, f.offset) + r.up * 1.5f, 14.0f});
            }
            node.mesh = patch(f, f.radius, f.radius, true, f.kind);
            node.extras = MeshColliderExtras(kOverlayLayer);
            track.Add(std::move(node));
        }
}

SceneNode TrackBuilder::WallBox(const std::string& name, Vector3 p0, Vector3 p1, Vector3 up, Vector3 outward,
                                float height, float thickness) const {
    // The face towards the road stays half a metre inside the line from p0 to p1; the rest of the
    // thickness goes outwards. The box never pitches with the road: a pitched box's ends lean, and where
    // the slope changes sharply (a ramp's lip) neighbouring boxes part at road height and leave a notch
    // a kart's nose wedges into. Level boxes meet along upright ends whatever the road does.
    const Vector3 flatAlong = Vector3(p1.x - p0.x, 0.0f, p1.z - p0.z);
    const Vector3 forward = flatAlong.normalized();
    // Removes the part of up that lies along the wall. What is left can lean sideways with the
    // road's bank but not forwards or back with its slope.
    const Vector3 upright = (up - forward * Vector3::Dot(up, forward)).normalized();
    const Vector3 out = Vector3(outward.x, 0.0f, outward.z).normalized();
    // Raised 1.5 m, a wall of 14 m reaches from 5.5 m below the line to 8.5 m above it. The
    // outward shift depends on thickness: 3 m moves the centre out by 1 m, leaving the face 0.5 m
    // inside the line, and 1 m needs no shift for the same face.
    SceneNode box(name, (p0 + p1) * 0.5f + upright * 1.5f + out * (0.5f * (thickness - 1.0f)),
                  Quaternion::LookRotation(forward, upright));
    box.extras = {{"layer", 0},
                  {"static", true},
                  {"collider", BoxCollider({thickness, height, flatAlong.magnitude() + 0.6f})}};
    return box;
}

void TrackBuilder::AddWalls(SceneNode& track) {
    const float length = path_.length();
    // Whether a shortcut's surface comes within `reach` of a wall's middle, beyond its own half width.
    auto nearShortcut = [&](Vector3 wallMiddle, float reach, int side) {
        for (std::size_t c = 0; c < def_.shortcuts.size(); ++c) {
            // A shortcut on the other side of the road cannot open this wall. shortcutRows_ is
            // read with the index of def_.shortcuts, so AddShortcuts must have run.
            if (def_.shortcuts[c].side != side) continue;
            for (const Row& r : shortcutRows_[c]) {
                const float dx = wallMiddle.x - r.centre.x, dz = wallMiddle.z - r.centre.z;
                const float within = r.halfWidth + reach;
                if (dx * dx + dz * dz < within * within) return true;
            }
        }
        return false;
    };
    // Near a mouth the walls are built row by row, so the opening follows the shortcut closely.
    auto nearMouth = [&](float s) {
        for (const TrackShortcut& cut : def_.shortcuts)
            for (float at : {cut.from, cut.to})
                if (std::fabs(s - at * length) < cut.width + 12.0f) return true;
        return false;
    };
    SceneNode walls("InvisibleWalls");
    SceneNode aiWalls("InvisibleWallAI");
    int n = 0, m = 0;
    for (std::size_t i = 0, step = 3; i + 1 < rows_.size(); i += step) {
        // The step is chosen inside the loop and used by its increment, so each wall starts where
        // the last one ended. That is about 6 m for three rows and 2 m near a mouth.
        step = nearMouth(rows_[i].s) ? 1 : 3;
        // The last wall is shortened to end on the last row, which closes the lap.
        const std::size_t j = std::min(i + step, rows_.size() - 1);
        const Row& a = rows_[i];
        const Row& b = rows_[j];
        for (int side : {-1, 1}) {
            const float fs = static_cast<float>(side);
            // Outer walls stand half a metre past the shoulder; measuring walls on the road edge.
            const float outerA =
                a.halfWidth + def_.kerbWidth + (side < 0 ? a.shoulderLeft : a.shoulderRight) + 0.5f;
            const float outerB =
                b.halfWidth + def_.kerbWidth + (side < 0 ? b.shoulderLeft : b.shoulderRight) + 0.5f;
            const Vector3 p0 = a.centre + a.right * (fs * outerA), p1 = b.centre + b.right * (fs * outerB);
            const Vector3 along = p1 - p0;
            const Vector3 up = (a.up + b.up).normalized();
            // The outer wall opens only where a shortcut's surface meets it, so nothing slips out beside a
            // mouth; where a shortcut runs alongside, the wall stays thin so it does not eat into it.
            const Vector3 middle = (p0 + p1) * 0.5f;
            // Half the wall's own length is the reach, so the wall is left out when the shortcut's
            // surface comes under any part of it, as far as a circle round its middle can tell.
            if (!nearShortcut(middle, 0.5f * along.magnitude(), side))
                walls.Add(
                    WallBox(Numbered(side < 0 ? "InvisibleWall_L" : "InvisibleWall_R", n++, 3), p0, p1, up,
                            a.right * fs, kWallHeight,
                            nearShortcut(middle, kWallThickness + 1.0f, side) ? kThinWall : kWallThickness));
            // The measuring walls follow the road's edge on both sides without gaps, even at
            // shortcut mouths. At 1 m thick with their middle 0.5 m out, their inner face lies on
            // the edge itself.
            const Vector3 q0 = a.centre + a.right * (fs * (a.halfWidth + 0.5f)),
                          q1 = b.centre + b.right * (fs * (b.halfWidth + 0.5f));
            const Vector3 qAlong = q1 - q0;
            // Unlike the outer walls these pitch with the road. Raised 3 m and 12 m high, they
            // reach from 3 m below to 9 m above it.
            SceneNode box(Numbered(side < 0 ? "InvisibleWallAI_L" : "InvisibleWallAI_R", m++, 3),
                          (q0 + q1) * 0.5f + up * 3.0f, Quaternion::LookRotation(qAlong.normalized(), up));
            box.extras = {{"layer", 0},
                          {"static", true},
                          {"collider", BoxCollider({1.0f, 12.0f, qAlong.magnitude() + 0.6f})}};
            aiWalls.Add(std::move(box));
        }
    }
    track.Add(std::move(walls));
    track.Add(std::move(aiWalls));
}

void TrackBuilder::AddMarkers(SceneNode& track) {
    const float length = path_.length();
    int row = 1;
    for (const TrackCrateRow& crates : def_.crateRows) {
        const Row r = RowAt(crates.at * length);
        for (int i = 0; i < crates.count; ++i) {
            // Puts each crate in the middle of an equal share of the width. Four crates give
            // -0.75, -0.25, 0.25 and 0.75, and with a half width of 8 m they stand at -4.5, -1.5,
            // 1.5 and 4.5 m.
            const float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(crates.count) * 2.0f - 1.0f;
            // The number holds the row and the place in it: the third crate of row 2 is 023. Names
            // stay unique for up to ten crates in a row.
            track.Add(SceneNode(Numbered("PickupItem_", row * 10 + i + 1, 3),
                                Surface(r, f * r.halfWidth * 0.75f) + r.up * 1.0f));
        }
        ++row;
    }
    int n = 1;
    for (const TrackFeature& star : def_.stars) {
        const Row r = RowAt(star.at * length);
        track.Add(SceneNode(Numbered("PickupStar_", n++, 2), Surface(r, star.offset) + r.up * 1.0f));
    }
    n = 1;
    for (const TrackFeature& vent : def_.vents) {
        const Row r = RowAt(vent.at * length);
        // Vents are turned along the road and stand on its banked surface, unlike the pickups,
        // which have a position and no rotation.
        track.Add(SceneNode(Numbered("Vent_", n++, 2), Surface(r, vent.offset) + r.up * 0.02f,
                            Quaternion::LookRotation(r.tangent, r.up)));
    }
}

// Works on the segments between rows and not just on the rows' centres, with the half width
// blended along each segment. A point 12 m from the centre line of a road with a half width of 6 m
// and a 1 m kerb gets 5.
float TrackBuilder::RoadClearance(Vector3 position) const {
    // Flat distance from the main road's edge past the kerb; negative on the road.
    float clearance = 1e9f;
    for (std::size_t i = 0; i + 1 < rows_.size(); ++i) {
        const Row& a = rows_[i];
        const Row& b = rows_[i + 1];
        const Vector3 ab(b.centre.x - a.centre.x, 0, b.centre.z - a.centre.z);
        const Vector3 ap(position.x - a.centre.x, 0, position.z - a.centre.z);
        const float lengthSqr = ab.sqrMagnitude();
        // The clamp keeps the nearest point on the segment, and the test avoids dividing by zero
        // when two rows have the same place on the ground.
        const float t = lengthSqr > 1e-6f ? std::clamp(Vector3::Dot(ap, ab) / lengthSqr, 0.0f, 1.0f) : 0.0f;
        const float half = a.halfWidth + (b.halfWidth - a.halfWidth) * t + def_.kerbWidth;
        clearance = std::min(clearance, (ap - ab * t).magnitude() - half);
    }
    return clearance;
}

// Whether a circle of this radius stays off the main road and all shortcuts. It measures flat
// distance to the row centres, close enough at their spacing. With a half width of 6, a kerb of 1,
// a shoulder of 2 and a radius of 3, the centre must be at least 13.5 m away. It needs
// shortcutRows_ filled, or props could land on a shortcut.
bool TrackBuilder::ClearOfRoads(Vector3 position, float radius) const {
    auto clear = [&](const std::vector<Row>& rows, float extra) {
        for (const Row& r : rows) {
            const float dx = position.x - r.centre.x, dz = position.z - r.centre.z;
            const float reach = r.halfWidth + def_.kerbWidth + extra + radius + 1.5f;
            if (dx * dx + dz * dz < reach * reach) return false;
        }
        return true;
    };
    if (!clear(rows_, def_.shoulderWidth)) return false;
    for (const auto& cut : shortcutRows_)
        if (!clear(cut, 0.5f)) return false;
    return true;
}

void TrackBuilder::AddScenery(SceneNode& track) {
    // One generator, seeded from the definition, serves all of this method. An extra draw anywhere
    // shifts every later prop, so adding one changes the look of existing tracks.
    Random random(def_.seed * 7919u + 17u);
    const float length = path_.length();
    // Props merge into cells of 120 m so the renderer can cull them.
    std::map<std::pair<int, int>, std::shared_ptr<MeshData>> cells;
    auto place = [&](const Prop& prop, Vector3 position, float yaw, float scale) {
        // floor and not a plain cast: a cast would put -5 m and 5 m both in cell 0 and make the
        // cells round the origin twice as wide.
        const std::pair<int, int> key{static_cast<int>(std::floor(position.x / 120.0f)),
                                      static_cast<int>(std::floor(position.z / 120.0f))};
        auto& cell = cells[key];
        if (!cell) cell = std::make_shared<MeshData>();
        cell->Append(prop.mesh,
                     Matrix4x4::TRS(position, Quaternion::Euler(0, yaw, 0), Vector3::one() * scale));
    };
    // The list is a member so that AddAmbience can keep its grandstand and windmill clear of these
    // props.
    std::vector<std::pair<Vector3, float>>& placed = placedProps_;
    for (const PropRule& rule : def_.props) {
        // spacing must be above zero, or the loop would not end.
        for (float s = rule.from * length; s < rule.to * length; s += rule.spacing) {
            for (int side : {-1, 1}) {
                if (rule.side != 0 && rule.side != side) continue;
                const Row r = RowAt(s + random.Range(-rule.spacing * 0.3f, rule.spacing * 0.3f));
                // The list's size is the upper bound of the draw, so this relies on the
                // whole-number Range leaving that bound out. The prop is made before the spot is
                // tested, because the test needs its radius.
                Prop prop = MakeProp(rule.types[static_cast<std::size_t>(
                                         random.Range(0, static_cast<int>(rule.types.size())))],
                                     random, kScenery);
                const float edge = r.halfWidth + def_.kerbWidth + def_.shoulderWidth + 1.0f;
                const float distance = edge + prop.radius + random.Range(rule.nearDistance, rule.farDistance);
                // The right vector is flattened so that a banked road does not lift the prop or
                // pull it closer.
                Vector3 p = r.centre + Vector3(r.right.x, 0, r.right.z).normalized() *
                                           (static_cast<float>(side) * distance);
                // A spot that fails is dropped and not tried again, so tight parts of the lap
                // simply get fewer props.
                if (!ClearOfRoads(p, prop.radius)) continue;
                bool crowded = false;
                for (const auto& [q, rq] : placed)
                    if (Vector3::Distance(Vector3(p.x, 0, p.z), Vector3(q.x, 0, q.z)) < prop.radius + rq)
                        crowded = true;
                if (crowded) continue;
                // Sunk 0.3 m under the road's height, to stand in the ground, which near the road
                // lies a little lower.
                p.y = r.centre.y - 0.3f;
                placed.emplace_back(p, prop.radius);
                // Drawn even for props that face the road, so the kind of prop does not change how
                // many numbers are used here.
                const float randomYaw = random.Range(0.0f, 360.0f);
                place(prop, p, prop.facesRoad ? YawFacingRoad(r.right, r.tangent, side) : randomYaw, 1.0f);
            }
        }
    }
    for (const Landmark& l : def_.landmarks) {
        Prop prop = MakeProp(l.type, random, kScenery);
        // Landmarks stand exactly where the definition puts them, with no test against roads or
        // props. They are listed afterwards, so what AddAmbience places still avoids them.
        place(prop, l.position, l.yaw, l.scale);
        placed.emplace_back(l.position, prop.radius * l.scale);
    }
    // The start gantry: two posts outside the walls and a chequered banner across.
    {
        const Row r = RowAt(0.0f);
        const float reach = r.halfWidth + def_.kerbWidth + def_.shoulderWidth + 1.2f;
        Prop gantry;
        const Vector3 flatRight = Vector3(r.right.x, 0, r.right.z).normalized();
        const float yaw = std::atan2(r.tangent.x, r.tangent.z) * 57.29578f;
        // Uses the yaw alone, so the gantry stands upright on a banked or sloping start.
        const Matrix4x4 frame = Matrix4x4::TRS(r.centre, Quaternion::Euler(0, yaw, 0), Vector3::one());
        for (float s : {-1.0f, 1.0f})
            AddBox(gantry.mesh, kScenery, frame * Place({s * reach, 3.5f, 0}), {0.8f, 8.0f, 0.8f},
                   {0.9f, 0.9f, 0.95f, 1});
        for (int i = 0; i < 16; ++i) {
            // Sixteen equal squares across the full span: with a reach of 9.2 m each is 1.15 m
            // wide. Half of that, reach / 16, moves the box from the square's edge to its middle.
            const float x0 = -reach + 2.0f * reach * static_cast<float>(i) / 16.0f;
            for (int k = 0; k < 2; ++k)
                AddBox(gantry.mesh, kScenery,
                       frame * Place({x0 + reach / 16.0f, 6.6f + 0.6f * static_cast<float>(k), 0}),
                       {2.0f * reach / 16.0f, 0.6f, 0.4f},
                       (i + k) % 2 ? Color{0.1f, 0.1f, 0.12f, 1} : Color{1, 1, 1, 1});
        }
        AddBox(gantry.mesh, kScenery, frame * Place({0, 8.0f, 0}), {2.0f * reach + 1.0f, 0.5f, 0.6f},
               {0.95f, 0.25f, 0.3f, 1});
        (void)flatRight;
        // The boxes already have world positions, so the gantry is added at the origin without a
        // turn. It therefore lands in cell (0, 0) wherever the start line is.
        place(gantry, Vector3::zero(), 0.0f, 1.0f);
    }
    // Road skirts: the shoulder's outer edge drops to the ground, so raised sections never float.
    {
        auto skirt = std::make_shared<MeshData>();
        for (std::size_t i = 0; i + 1 < rows_.size(); ++i)
            for (float side : {-1.0f, 1.0f}) {
                const Row& a = rows_[i];
                const Row& b = rows_[i + 1];
                const float oa = side * (a.halfWidth + def_.kerbWidth + a.shoulderLeft);
                const float ob = side * (b.halfWidth + def_.kerbWidth + b.shoulderLeft);
                const Vector3 a0 = Surface(a, oa), b0 = Surface(b, ob);
                // The skirt drops 3 m and leans 1 m outwards, well past the 0.45 m by which the
                // terrain lies under the road at its edge.
                const Vector3 a1 =
                    a0 - Vector3(0, 3.0f, 0) + Vector3(a.right.x, 0, a.right.z) * (side * 1.0f);
                const Vector3 b1 =
                    b0 - Vector3(0, 3.0f, 0) + Vector3(b.right.x, 0, b.right.z) * (side * 1.0f);
                const Color c = Shade(def_.groundColor, 0.85f);
                // The corner order is reversed between the two sides, so both skirts face away
                // from the road.
                if (side > 0)
                    skirt->AddFlatQuad(kScenery, a0, a1, b1, b0, c);
                else
                    skirt->AddFlatQuad(kScenery, a0, b0, b1, a1, c);
            }
        SceneNode node("RoadSkirts");
        node.mesh = skirt;
        node.extras = {{"static", true}};
        track.Add(std::move(node));
    }
    int n = 0;
    // The map goes through its cells in key order, so the numbering does not depend on the order
    // in which props were placed.
    for (auto& [key, mesh] : cells) {
        SceneNode node(Numbered("Scenery_", n++, 2));
        node.mesh = mesh;
        node.extras = {{"static", true}};
        track.Add(std::move(node));
    }
    // Loose props on the shoulders: direct children named "Dynamic…", knocked away by karts.
    std::map<std::string, int> counts;
    for (const TrackFeature& f : def_.dynamicProps) {
        const Row r = RowAt(f.at * length);
        Prop prop = MakeProp(f.kind, random, kScenery);
        std::string kind = f.kind;
        // Makes "Dynamic" + kind read as one name. The kind must not be empty. The cast to
        // unsigned char is there because toupper is undefined for negative values.
        kind[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(kind[0])));
        SceneNode node(Numbered("Dynamic" + kind, ++counts[kind], 2), Surface(r, f.offset),
                       Quaternion::LookRotation(Vector3(r.tangent.x, 0, r.tangent.z).normalized()));
        node.mesh = std::make_shared<MeshData>(std::move(prop.mesh));
        // Not marked static, unlike the other scenery, because these are meant to move.
        node.extras = {{"layer", 0}};
        track.Add(std::move(node));
    }
}

// Height of the ground at a point: level with the nearest road, slightly sunk, at its edge, and
// free noise hills farther out. best is the distance past the outer edge of the shoulder and is
// negative on the road.
float TrackBuilder::TerrainHeight(float x, float z) const {
    // Nearest road edge distance and the road's height there.
    float best = 1e9f, roadY = 0.0f;
    auto consider = [&](const std::vector<Row>& rows) {
        for (const Row& r : rows) {
            const float d = std::hypot(x - r.centre.x, z - r.centre.z) -
                            (r.halfWidth + def_.kerbWidth + def_.shoulderWidth);
            if (d < best) {
                best = d;
                roadY = r.centre.y;
            }
        }
    };
    consider(rows_);
    for (const auto& cut : shortcutRows_)
        consider(cut);
    // Subtracting 0.35 makes more hill than hollow: with hills = 10 the first part runs from -7 to
    // 13 m. The second noise adds up to 1.2 m of small bumps.
    float wild = def_.hills * (ValueNoise(x / 90.0f, z / 90.0f, 0, def_.seed) - 0.35f) * 2.0f +
                 1.2f * ValueNoise(x / 23.0f, z / 23.0f, 0, def_.seed + 3);
    if (def_.water) {
        // Distance past the shoreline, measured along seaDirection, which needs length 1 for this
        // to be metres. The ground sinks 0.12 m for each metre, so it is 6 m lower 50 m out.
        const float reach = Vector3::Dot(Vector3(x, 0, z), def_.seaDirection) - def_.seaDistance;
        if (reach > 0.0f) wild -= reach * 0.12f;
    }
    // Road height holds up to 2 m from the edge and the free height is reached at 42 m. Halfway,
    // at 22 m, the smooth curve gives 0.5.
    const float t = std::clamp((best - 2.0f) / 40.0f, 0.0f, 1.0f);
    const float smooth = t * t * (3 - 2 * t);
    float h = (roadY - 0.45f) + (wild - (roadY - 0.45f)) * smooth;
    // The blend already starts at 2 m, so this holds rising ground down for one more metre and
    // keeps hills from poking through the shoulder.
    if (best < 3.0f) h = std::min(h, roadY - 0.45f);
    return h;
}

float TrackBuilder::HighestGroundNear(Vector3 position) const {
    // The terrain is faceted over 10 m cells: the heights around the point bound the surface under it.
    float highest = TerrainHeight(position.x, position.z);
    for (const auto& [dx, dz] : {std::pair{10.0f, 0.0f}, {-10.0f, 0.0f}, {0.0f, 10.0f}, {0.0f, -10.0f}})
        highest = std::max(highest, TerrainHeight(position.x + dx, position.z + dz));
    // The road can stand higher than the ground beside it, and its row centres include ramps, so
    // they are compared as well.
    for (const Row& r : rows_)
        if (std::hypot(position.x - r.centre.x, position.z - r.centre.z) <
            r.halfWidth + def_.shoulderWidth + 3.0f)
            highest = std::max(highest, r.centre.y);
    return highest;
}

void TrackBuilder::AddTerrain(SceneNode& track) {
    Vector3 lo(1e9f, 0, 1e9f), hi(-1e9f, 0, -1e9f);
    for (const Row& r : rows_) {
        lo = Vector3::Min(lo, r.centre);
        hi = Vector3::Max(hi, r.centre);
    }
    const float margin = 160.0f, cell = 10.0f;
    // The cast cuts off the remainder, and the extra cell makes sure the far margin is covered. A
    // lap 500 m wide gives 820 / 10 + 1 = 83 cells, with 84 corners.
    const int nx = static_cast<int>((hi.x - lo.x + 2 * margin) / cell) + 1;
    const int nz = static_cast<int>((hi.z - lo.z + 2 * margin) / cell) + 1;
    const float x0 = lo.x - margin, z0 = lo.z - margin;
    // Heights are worked out once for each corner, because up to four cells share one and
    // TerrainHeight goes through every row.
    std::vector<float> heights(static_cast<std::size_t>((nx + 1) * (nz + 1)));
    for (int j = 0; j <= nz; ++j)
        for (int i = 0; i <= nx; ++i)
            heights[static_cast<std::size_t>(j * (nx + 1) + i)] =
                TerrainHeight(x0 + static_cast<float>(i) * cell, z0 + static_cast<float>(j) * cell);
    auto mesh = std::make_shared<MeshData>();
    auto at = [&](int i, int j) {
        const float x = x0 + static_cast<float>(i) * cell, z = z0 + static_cast<float>(j) * cell;
        return Vector3(x, heights[static_cast<std::size_t>(j * (nx + 1) + i)], z);
    };
    for (int j = 0; j < nz; ++j)
        for (int i = 0; i < nx; ++i) {
            const Vector3 a = at(i, j), b = at(i + 1, j), c = at(i, j + 1), d = at(i + 1, j + 1);
            const float n =
                ValueNoise(static_cast<float>(i) * 0.37f, static_cast<float>(j) * 0.37f, 0, def_.seed + 11);
            Color col = Color::Lerp(def_.groundColor, def_.groundColor2, n);
            if (def_.water) {
                const float y = (a.y + b.y + c.y + d.y) * 0.25f;
                // Cells whose mean height is less than 0.8 m above the water, or under it, turn
                // mostly to sand colour.
                if (y < def_.waterLevel + 0.8f) col = Color::Lerp(col, {0.95f, 0.88f, 0.65f, 1}, 0.8f);
            }
            // Alternate the diagonal for a less regular facet pattern; clockwise seen from above.
            if ((i + j) % 2 == 0) {
                mesh->AddFlatTriangle(kGround, a, c, b, col);
                mesh->AddFlatTriangle(kGround, b, c, d, Shade(col, 0.97f));
            } else {
                mesh->AddFlatTriangle(kGround, a, c, d, col);
                mesh->AddFlatTriangle(kGround, a, d, b, Shade(col, 0.97f));
            }
        }
    // A wide flat apron out to the fog.
    const float y = def_.water ? def_.waterLevel - 3.0f : -1.0f;
    const float far = 2500.0f;
    const Vector3 c0(x0, y, z0), c1(x0 + nx * cell, y, z0), c2(x0 + nx * cell, y, z0 + nz * cell),
        c3(x0, y, z0 + nz * cell);
    const Color apron = def_.water ? def_.waterColor : def_.groundColor;
    // Four quads run from the grid's corners out to corners 2500 m farther, forming a frame that
    // leaves the grid itself uncovered.
    mesh->AddFlatQuad(kGround, c0 + Vector3(-far, 0, -far), c3 + Vector3(-far, 0, far), c3, c0, apron);
    mesh->AddFlatQuad(kGround, c3 + Vector3(-far, 0, far), c2 + Vector3(far, 0, far), c2, c3, apron);
    mesh->AddFlatQuad(kGround, c2 + Vector3(far, 0, far), c1 + Vector3(far, 0, -far), c1, c2, apron);
    mesh->AddFlatQuad(kGround, c1 + Vector3(far, 0, -far), c0 + Vector3(-far, 0, -far), c0, c1, apron);
    // Scenery only: the walls keep karts on the road and its shoulders, and a kart that gets past them
    // anyway falls through and is put back on the track instead of driving on out there.
    SceneNode node("Terrain");
    node.mesh = mesh;
    node.extras = {{"static", true}};
    track.Add(std::move(node));
    if (def_.water) {
        auto water = std::make_shared<MeshData>();
        const Color wc{def_.waterColor.r, def_.waterColor.g, def_.waterColor.b, 0.85f};
        water->AddFlatQuad("Water", {x0 - 400, def_.waterLevel, z0 - 400},
                           {x0 - 400, def_.waterLevel, z0 + nz * cell + 400},
                           {x0 + nx * cell + 400, def_.waterLevel, z0 + nz * cell + 400},
                           {x0 + nx * cell + 400, def_.waterLevel, z0 - 400}, wc);
        // Bake knows the water by this name and keeps it from casting shadow, so renaming the node
        // would darken the sea bed.
        SceneNode w("Water");
        w.mesh = water;
        w.extras = {{"static", true}};
        track.Add(std::move(w));
    }
}

void TrackBuilder::AddAmbience(SceneNode& track) {
    const float length = path_.length();
    const Color timber = Shade(def_.groundColor, 0.55f), seat = {0.85f, 0.85f, 0.9f, 1};
    // A spot `distance` beyond the road's outer edge near path distance s, clear of roads and props, and
    // the turn that faces the spot's +z away from the road.
    auto roadside = [&](float s, float distance, float radius) -> std::optional<std::pair<Vector3, float>> {
        // The distance is the outer loop: the whole lap is searched at the nearest distance before
        // the search moves 8 m farther out. The first free spot wins.
        for (float farther : {0.0f, 8.0f, 16.0f})
            for (float shift = 0.0f; shift < length; shift += 6.0f) {
                const Row r = RowAt(std::fmod(s + shift, length));
                for (float side : {-1.0f, 1.0f}) {
                    const float edge = r.halfWidth + def_.kerbWidth + def_.shoulderWidth;
                    const Vector3 away = Vector3(r.right.x, 0, r.right.z).normalized() * side;
                    Vector3 p = r.centre + away * (edge + distance + farther + radius * 0.5f);
                    if (!ClearOfRoads(p, radius)) continue;
                    bool crowded = false;
                    for (const auto& [q, rq] : placedProps_)
                        crowded = crowded ||
                                  Vector3::Distance(Vector3(p.x, 0, p.z), Vector3(q.x, 0, q.z)) < radius + rq;
                    if (crowded) continue;
                    p.y = r.centre.y - 0.3f;
                    // Reserves the spot, so the next call cannot put its object on top of this
                    // one.
                    placedProps_.emplace_back(p, radius);
                    return std::pair{p, std::atan2(away.x, away.z) * 57.29578f};
                }
            }
        // No free spot anywhere; the caller then leaves the object out.
        return std::nullopt;
    };
    if (auto spot = roadside(length * 0.03f, 9.0f, 10.0f)) {
        const auto [p, yaw] = *spot;
        const Matrix4x4 frame = Matrix4x4::TRS(p, Quaternion::Euler(0, yaw, 0), Vector3::one());
        auto stand = std::make_shared<MeshData>();
        constexpr float kWidth = 18.0f;
        for (int step = 0; step < 4; ++step) {
            const float f = static_cast<float>(step);
            // Each step is 0.8 m higher and 1.2 m farther back than the last. In this frame +z
            // points away from the road, so the seats rise away from it.
            AddBox(*stand, kScenery, frame * Place({0, 0.4f + 0.8f * f, 1.2f * f}), {kWidth, 0.8f, 1.2f},
                   step % 2 ? seat : Shade(seat, 0.8f));
        }
        AddBox(*stand, kScenery, frame * Place({0, 4.5f, 5.0f}), {kWidth + 1.0f, 9.0f, 0.6f}, timber);
        AddBox(*stand, kScenery, frame * Place({0, 8.9f, 2.4f}), {kWidth + 2.0f, 0.3f, 6.0f},
               {0.95f, 0.3f, 0.3f, 1});
        SceneNode standNode("Grandstand");
        standNode.mesh = stand;
        standNode.extras = {{"static", true}};
        track.Add(std::move(standNode));
        // The crowd: one cut-out sheet over the steps, its picture cycled by the crowd component.
        auto people = std::make_shared<MeshData>();
        const Vector3 a = frame.MultiplyPoint3x4({-kWidth * 0.5f, 0.8f, 0.3f});
        const Vector3 b = frame.MultiplyPoint3x4({kWidth * 0.5f, 0.8f, 0.3f});
        const Vector3 c = frame.MultiplyPoint3x4({kWidth * 0.5f, 4.6f, 4.2f});
        const Vector3 d = frame.MultiplyPoint3x4({-kWidth * 0.5f, 4.6f, 4.2f});
        // Up the sheet crossed with along it gives a normal that points up and towards the road.
        const Vector3 n = Vector3::Cross(d - a, b - a).normalized();
        // The picture repeats every 6 m, three times over the 18 m sheet.
        const float repeats = kWidth / 6.0f;
        // The picture's rows run top down: the sheet's foot takes the bottom of a frame.
        const std::uint32_t i = people->AddVertex(a, n, {0, 1}, Color::white());
        people->AddVertex(b, n, {repeats, 1}, Color::white());
        people->AddVertex(c, n, {repeats, 0}, Color::white());
        people->AddVertex(d, n, {0, 0}, Color::white());
        people->AddTriangle("Crowd", i, i + 3, i + 2);
        people->AddTriangle("Crowd", i, i + 2, i + 1);
        SceneNode crowdNode("Crowd");
        crowdNode.mesh = people;
        crowdNode.AddComponent({{"type", "CrowdScrollScript"}, {"scrollSpeed", 0.25}});
        track.Add(std::move(crowdNode));
    }
    if (auto spot = roadside(length * 0.3f, 14.0f, 6.0f)) {
        const auto [p, yaw] = *spot;
        auto tower = std::make_shared<MeshData>();
        AddPrism(*tower, kScenery, Matrix4x4::TRS(p, Quaternion::identity(), Vector3::one()), 8, 1.6f, 0.9f,
                 11.0f, {0.92f, 0.9f, 0.85f, 1});
        // The roof is a prism with a top radius of 0, set on the tower's 11 m top and a little
        // wider than it.
        AddPrism(*tower, kScenery,
                 Matrix4x4::TRS(p + Vector3(0, 11.0f, 0), Quaternion::identity(), Vector3::one()), 8, 1.3f,
                 0.0f, 2.0f, {0.75f, 0.3f, 0.25f, 1});
        SceneNode towerNode("WindmillTower");
        towerNode.mesh = tower;
        towerNode.extras = {{"static", true}};
        // The sails turn about the hub's own z, which faces the road.
        SceneNode rotor("Rotor",
                        p + Vector3(0, 10.5f, 0) + Quaternion::Euler(0, yaw, 0) * Vector3(0, 0, -1.4f),
                        Quaternion::Euler(0, yaw, 0));
        auto sails = std::make_shared<MeshData>();
        // Each sail reaches from 0.2 to 6.2 m from the hub. The hub is 10.5 m up, so the lowest
        // tip passes 4.3 m above the foot of the tower.
        for (int k = 0; k < 4; ++k)
            AddBox(*sails, kScenery,
                   Place({0, 0, 0}, {0, 0, 90.0f * static_cast<float>(k)}) * Place({0, 3.2f, 0}),
                   {1.2f, 6.0f, 0.15f}, {0.95f, 0.95f, 0.95f, 1});
        AddBox(*sails, kScenery, Place({}), {0.6f, 0.6f, 0.6f}, {0.4f, 0.3f, 0.25f, 1});
        rotor.mesh = sails;
        rotor.AddComponent({{"type", "RotatorScript"}, {"rotation", Json::array({0.0, 0.0, 1.2})}});
        track.Add(std::move(towerNode));
        track.Add(std::move(rotor));
    }
}

// The order matters. AddShortcuts fills the rows that AddWalls, AddScenery, AddAmbience and
// AddTerrain use to leave shortcuts open and clear, and AddScenery fills the list of props that
// AddAmbience avoids.
SceneNode TrackBuilder::BuildTrackObject() {
    SceneNode track(def_.name + "_Prefab");
    track.extras = {{"static", true}};
    AddRoadChunks(track);
    AddShortcuts(track);
    AddOverlays(track);
    AddWalls(track);
    AddMarkers(track);
    AddScenery(track);
    AddAmbience(track);
    AddTerrain(track);
    return track;
}

// --- the other scene objects ----------------------------------------------------------------------------

std::vector<Vector3> TrackBuilder::PathKnots() const {
    // Karts reset onto the path, so over a ramp it climbs the ramp's top; past the lip it falls back to the
    // road over a few metres rather than in one step, which the curve would overshoot into the road. Knots
    // every few metres keep the new curve on the old one where the spacing changes at a ramp.
    constexpr float kKnotSpacing = 6.0f;
    constexpr int kRampKnots = 8;
    constexpr float kLandingSpacing = 2.5f;
    // Shares of the ramp's height left at 2.5, 5 and 7.5 m past the lip: a 2 m ramp gives 0.6,
    // 0.12 and 0 m.
    constexpr float kLandingFall[] = {0.3f, 0.06f, 0.0f};
    const float length = path_.length();
    auto onRamp = [&](float s) {
        for (const TrackRamp& ramp : def_.ramps) {
            const float lip = ramp.at * length;
            // Covers the ramp and its landing with a metre to spare at both ends. Regular knots
            // are left out there, since one close beside a ramp knot would put a kink in the
            // curve.
            if (s > lip - ramp.length - 1.0f && s < lip + kLandingSpacing * std::size(kLandingFall) + 1.0f)
                return true;
        }
        return false;
    };
    std::vector<std::pair<float, Vector3>> knots;
    auto add = [&](float s, float height) {
        // Wrapping lets a landing run over the start line and still sort into the right place.
        const float wrapped = std::fmod(s + length, length);
        knots.emplace_back(wrapped,
                           path_.GetPointAtNormalizedDistance(wrapped / length) + Vector3(0, height, 0));
    };
    const int count = std::max(4, static_cast<int>(std::round(length / kKnotSpacing)));
    for (int i = 0; i < count; ++i) {
        const float s = length * static_cast<float>(i) / static_cast<float>(count);
        // The knot at distance 0 is kept even beside a ramp, so the path starts at the start line.
        if (i == 0 || !onRamp(s)) add(s, RampHeight(s));
    }
    for (const TrackRamp& ramp : def_.ramps) {
        const float lip = ramp.at * length;
        // The last knot stands 5 cm before the lip but gets the full height. The heights follow
        // the same square as RampHeight: knot 4 of 8 has a quarter of the ramp's height.
        for (int i = 0; i <= kRampKnots; ++i)
            add(lip - ramp.length + (ramp.length - 0.05f) * static_cast<float>(i) / kRampKnots,
                ramp.height * (static_cast<float>(i) / kRampKnots) * (static_cast<float>(i) / kRampKnots));
        for (std::size_t i = 0; i < std::size(kLandingFall); ++i)
            add(lip + kLandingSpacing * static_cast<float>(i + 1), ramp.height * kLandingFall[i]);
    }
    // The ramp knots were added after the regular ones, and the curve needs all of them in the
    // order of the lap.
    std::sort(knots.begin(), knots.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Vector3> out;
    for (const auto& knot : knots)
        out.push_back(knot.second);
    return out;
}

SceneNode TrackBuilder::BuildPath() const {
    SceneNode path(def_.name + "Path_Prefab");
    // The first knot is not repeated at the end, because the spline is marked as closed.
    Json knots = Json::array();
    for (const Vector3& k : PathKnots())
        knots.push_back(PositionJson(k));
    path.AddComponent(
        {{"type", "Spline"}, {"interpolation", "Centripetal"}, {"closed", true}, {"knots", knots}});
    return path;
}

// Builds the camera dummies and fills the caller's clip, which moves the flight dummies. Each
// channel finds its node by name, so dummy and channel must be called the same. The clip has to be
// added to the document by the caller.
SceneNode TrackBuilder::BuildDummies(AnimationClip& clip) const {
    SceneNode dummies(def_.name + "Dummies_Prefab");
    const float duration = 4.0f;
    // Sixteen steps over 4 seconds, one key every quarter of a second, with both ends included.
    const int keys = 17;
    // Flights keep this far above the ground and the road under them, ramps included.
    constexpr float kClearance = 2.5f;
    clip.name = def_.name + "Dummies";
    Vector3 lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
    for (const Row& r : rows_) {
        lo = Vector3::Min(lo, r.centre);
        hi = Vector3::Max(hi, r.centre);
    }
    const Vector3 middle = (lo + hi) * 0.5f;
    const float size = std::max(hi.x - lo.x, hi.z - lo.z);
    const float length = path_.length();
    // Each flight: a function of time 0..1 giving the camera position and the point it looks at.
    using Flight = std::function<std::pair<Vector3, Vector3>(float)>;
    const Row startRow = RowAt(0.0f);
    std::vector<Flight> flights = {
        [&](float t) {
            // Goes from 0.6 to 1.7 radians round the middle of the lap, at a distance and height
            // that grow with the track's size.
            const float a = 0.6f + t * 1.1f;
            const Vector3 eye = middle + Vector3(std::cos(a) * size * 0.55f, size * 0.28f + 20.0f,
                                                 std::sin(a) * size * 0.55f);
            return std::make_pair(eye, middle);
        },
        [&](float t) {
            // Starts at 55 percent of the lap and follows the road for 90 m, looking at a point 25
            // m ahead.
            const float s = length * 0.55f + t * 90.0f;
            const Row r = RowAt(s);
            const Row ahead = RowAt(s + 25.0f);
            return std::make_pair(r.centre + r.up * 3.0f + r.right * 2.0f, ahead.centre + ahead.up * 1.0f);
        },
        [&](float t) {
            // Swings from in front of the grid, at 27 degrees, round its side to straight behind
            // it at 180, while sinking from 8 m to 4 m above it.
            const float a = 3.14159f * (0.15f + 0.85f * t);
            const Vector3 flat = Vector3(startRow.tangent.x, 0, startRow.tangent.z).normalized();
            const Vector3 side = Vector3::Cross(Vector3::up(), flat);
            const Vector3 grid = startRow.centre - flat * 14.0f;
            const Vector3 eye = grid + flat * (std::cos(a) * 22.0f) + side * (std::sin(a) * 14.0f) +
                                Vector3(0, 4.0f + 4.0f * (1 - t), 0);
            return std::make_pair(eye, grid + Vector3(0, 1.0f, 0));
        }};
    for (std::size_t c = 0; c < flights.size(); ++c) {
        const std::string name = "CameraAnimation" + std::to_string(c + 1);
        AnimationChannel move{name, AnimationChannel::Path::Translation, {}, {}, {}};
        AnimationChannel turn{name, AnimationChannel::Path::Rotation, {}, {}, {}};
        for (int k = 0; k < keys; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(keys - 1);
            auto [eye, target] = flights[c](t);
            // Raises the eye and does not lower it. This comes before the rotation is worked out,
            // so the camera still points at its target from the new height.
            eye.y = std::max(eye.y, HighestGroundNear(eye) + kClearance);
            move.times.push_back(t * duration);
            turn.times.push_back(t * duration);
            move.vectors.push_back(eye);
            // The race camera rides a dummy turned round (0, 180, 0): the dummy faces away from the view.
            turn.rotations.push_back(Quaternion::LookRotation((eye - target).normalized()));
        }
        // The node rests in the pose of the first key, so nothing jumps when the clip starts.
        SceneNode dummy(name, move.vectors.front(), turn.rotations.front());
        dummies.Add(std::move(dummy));
        clip.channels.push_back(std::move(move));
        clip.channels.push_back(std::move(turn));
    }
    // TV cameras: beside the road every 55 m, each watching the stretch around its dummy.
    const int tvCount = std::max(4, static_cast<int>(length / 55.0f));
    for (int i = 0; i < tvCount; ++i) {
        const Row r = RowAt(length * (static_cast<float>(i) + 0.5f) / static_cast<float>(tvCount));
        // Cameras take turns on the left and right of the road.
        const float side = i % 2 ? 1.0f : -1.0f;
        const Vector3 eye = r.centre +
                            Vector3(r.right.x, 0, r.right.z).normalized() *
                                (side * (r.halfWidth + def_.kerbWidth + def_.shoulderWidth + 2.0f)) +
                            Vector3(0, 4.5f, 0);
        const std::string id = Numbered("CameraTV", i + 1, 2);
        // These look straight at the road, whereas the flight dummies above face away from their
        // view. Camera and target are paired by name: CameraTV01 goes with CameraTV01Dummy.
        dummies.Add(SceneNode(id, eye, Quaternion::LookRotation((r.centre - eye).normalized())));
        dummies.Add(SceneNode(id + "Dummy", r.centre + r.up * 0.5f));
    }
    dummies.AddComponent({{"type", "Animation"},
                          {"clip", clip.name},
                          {"clips", Json::array({clip.name})},
                          {"playAutomatically", true},
                          {"wrapMode", "Loop"}});
    return dummies;
}

// Holds the scene's light and fog settings, the sun and the start grid. The sky material is named
// by its path, which must match the one DefineMaterials gives the sky.
SceneNode TrackBuilder::BuildMisc() const {
    SceneNode misc(def_.name + "Misc_Prefab");
    misc.AddComponent({{"type", "SetupLevelPrefab"},
                       {"toggleToUpdate", false},
                       {"sunColor", ColorJson(def_.sunColor)},
                       {"ambientColor", ColorJson(def_.ambientColor)},
                       {"skyboxMaterial", "Skyboxes/" + def_.name + "Sky_Material"},
                       {"fogColor", ColorJson(def_.fogColor)},
                       {"fogDensity", def_.fogDensity}});
    SceneNode sun("SunLight", Vector3(0, 80, 0), Quaternion::LookRotation(def_.sunDirection));
    sun.AddComponent({{"type", "Light"},
                      {"lightType", "Directional"},
                      {"color", ColorJson(def_.sunColor)},
                      {"intensity", 1.0},
                      {"shadowBias", 0.15}});
    misc.Add(std::move(sun));
    // The grid behind the line, two by two, staggered; slot 1 on pole.
    for (int slot = 1; slot <= 8; ++slot) {
        const int rank = (slot - 1) / 2, column = (slot - 1) % 2;
        // Two slots share a rank, the second 3 m farther back, and ranks are 7 m apart. Slot 1
        // stands 7 m behind the line, slot 2 at 10 m, slot 3 at 14 m and slot 8 at 31 m. The
        // distance is taken from the lap's end, because the grid lies before the line.
        const Row r = RowAt(path_.length() -
                            (7.0f + static_cast<float>(rank) * 7.0f + static_cast<float>(column) * 3.0f));
        const float side = column == 0 ? -1.0f : 1.0f;
        const Vector3 p = Surface(r, side * r.halfWidth * 0.42f) + r.up * 0.6f;
        // The slots are turned along the road but kept level, even on a slope or a bank.
        misc.Add(SceneNode(Numbered("StartPos", slot, 3), p,
                           Quaternion::LookRotation(Vector3(r.tangent.x, 0, r.tangent.z).normalized())));
    }
    return misc;
}

SceneNode TrackBuilder::BuildSkybox() const {
    SceneNode skybox(def_.name + "Skybox_Prefab");
    auto mesh = std::make_shared<MeshData>();
    const float radius = 1800.0f;
    const int rings = 8, segments = 24;
    auto point = [&](int ring, int seg) {
        // Runs from a little below the horizon, at -0.15 radians, to 1.57, which is straight up,
        // so the last ring closes the dome at the top.
        const float el = -0.15f + 1.72f * static_cast<float>(ring) / rings;
        const float az = 6.2831853f * static_cast<float>(seg) / segments;
        return Vector3(std::cos(az) * std::cos(el), std::sin(el), std::sin(az) * std::cos(el)) * radius;
    };
    auto colour = [&](Vector3 p) {
        // Everything at or below the horizon gets the plain horizon colour. The square root brings
        // the upper colour in early: at a quarter of the height the blend is already half way.
        const float h = std::clamp(p.y / radius, 0.0f, 1.0f);
        return Color::Lerp(def_.skyHorizon, def_.skyTop, std::sqrt(h));
    };
    for (int ring = 0; ring < rings; ++ring)
        for (int seg = 0; seg < segments; ++seg) {
            const Vector3 a = point(ring, seg), b = point(ring, seg + 1), c = point(ring + 1, seg),
                          d = point(ring + 1, seg + 1);
            // Seen from inside: faces wind clockwise from the centre.
            const std::uint32_t i = mesh->AddVertex(a, -a.normalized(), {0, 0}, colour(a));
            mesh->AddVertex(b, -b.normalized(), {0, 0}, colour(b));
            mesh->AddVertex(c, -c.normalized(), {0, 0}, colour(c));
            mesh->AddVertex(d, -d.normalized(), {0, 0}, colour(d));
            mesh->AddTriangle(def_.name + "SkyDome", i, i + 2, i + 1);
            mesh->AddTriangle(def_.name + "SkyDome", i + 1, i + 2, i + 3);
        }
    SceneNode dome("SkyDome");
    dome.mesh = mesh;
    skybox.Add(std::move(dome));
    return skybox;
}

SceneNode TrackBuilder::BuildSkyTube() const {
    Vector3 lo(1e9f, 0, 1e9f), hi(-1e9f, 0, -1e9f);
    for (const Row& r : rows_) {
        lo = Vector3::Min(lo, r.centre);
        hi = Vector3::Max(hi, r.centre);
    }
    // The tube stands round the middle of the lap's extent, at height 0 whatever the road's own
    // height is.
    const Vector3 centre((lo.x + hi.x) * 0.5f, 0, (lo.z + hi.z) * 0.5f);
    // The picture's top row along the top edge, its bottom row along the bottom edge: half a row in, so the
    // filter never wraps the ground's haze onto the open sky.
    constexpr float kRadius = SkyTubeShape::kRadius, kBelow = SkyTubeShape::kBelow,
                    kHeight = SkyTubeShape::kHeight;
    // 256 is the height in rows of the picture that SkyPicture paints; if that changes, this must
    // change with it.
    constexpr float kTopV = 0.5f / 256.0f, kBottomV = 1.0f - kTopV;
    constexpr int kSegments = 48;
    auto tube = std::make_shared<MeshData>();
    for (int k = 0; k < kSegments; ++k) {
        const float a0 = 6.2831853f * static_cast<float>(k) / kSegments;
        const float a1 = 6.2831853f * static_cast<float>(k + 1) / kSegments;
        // The picture goes once round the tube. u1 reaches exactly 1 at the last segment and does
        // not fall back to 0, which would squeeze the whole picture into it.
        const float u0 = static_cast<float>(k) / kSegments, u1 = static_cast<float>(k + 1) / kSegments;
        // In the tube's own frame its length runs along z (upright once the tube is tipped up).
        auto at = [&](float a, float z) { return Vector3(std::cos(a) * kRadius, std::sin(a) * kRadius, z); };
        const Vector3 in0 = -Vector3(std::cos(a0), std::sin(a0), 0),
                      in1 = -Vector3(std::cos(a1), std::sin(a1), 0);
        const std::uint32_t i = tube->AddVertex(at(a0, -kBelow), in0, {u0, kBottomV}, Color::white());
        tube->AddVertex(at(a1, -kBelow), in1, {u1, kBottomV}, Color::white());
        tube->AddVertex(at(a1, kHeight), in1, {u1, kTopV}, Color::white());
        tube->AddVertex(at(a0, kHeight), in0, {u0, kTopV}, Color::white());
        tube->AddTriangle(def_.name + "SkyTube", i, i + 1, i + 2);
        tube->AddTriangle(def_.name + "SkyTube", i, i + 2, i + 3);
    }
    // The turn of -90 degrees about x stands the tube up, so its own z becomes height.
    SceneNode node("SkyTube", centre, Quaternion::Euler(-90, 0, 0));
    node.mesh = tube;
    node.AddComponent({{"type", "SkyTubeScript"}});
    return node;
}

// --- light bake -----------------------------------------------------------------------------------------

void TrackBuilder::Bake(SceneNode& track) {
    RayScene scene;
    std::vector<std::pair<SceneNode*, Matrix4x4>> targets;
    std::function<void(SceneNode&, const Matrix4x4&)> collect = [&](SceneNode& node,
                                                                    const Matrix4x4& parent) {
        // Nodes store places relative to their parent, while rays and sun need world positions.
        const Matrix4x4 world = parent * Matrix4x4::TRS(node.position, node.rotation, node.scale);
        if (node.mesh && !node.mesh->empty()) {
            targets.emplace_back(&node, world);
            const bool overlay = node.extras.value("layer", 0) == kOverlayLayer;
            // Overlays and water are lit like everything else but block no light. An overlay 3 cm
            // over the road would otherwise darken the road beneath it.
            if (!overlay && node.name != "Water")
                for (const SubMesh& sub : node.mesh->subMeshes)
                    for (std::size_t k = 0; k + 2 < sub.indices.size(); k += 3)
                        scene.AddTriangle(world.MultiplyPoint3x4(node.mesh->positions[sub.indices[k]]),
                                          world.MultiplyPoint3x4(node.mesh->positions[sub.indices[k + 1]]),
                                          world.MultiplyPoint3x4(node.mesh->positions[sub.indices[k + 2]]));
        }
        for (SceneNode& child : node.children)
            collect(child, world);
    };
    collect(track, Matrix4x4::identity());
    scene.Build();
    // A copy, so the lava layer added below does not stay in the builder's own light stack.
    vLighterData data = lighterData_;
    if (!lavaLights_.empty()) {
        vLighterLayerData glow;
        glow.SetAs(LayerTypes::PointLights);
        glow.id = "lava";
        // Added on top of the sun, sky and occlusion layers, so the glow also brightens road that
        // lies in shadow. It has to come last in the list for that.
        glow.blendMode = BlendModes::Add;
        glow.color1 = {0.6f, 0.25f, 0.05f, 0.0f};
        glow.color2 = {0, 0, 0, 0};
        glow.pointLights = lavaLights_;
        data.layers.push_back(glow);
    }
    for (auto& [node, world] : targets) {
        vLighterBakeScript bake(*node->mesh, world);
        bake.BakeAll(data, scene);
        // The light stays apart from the albedo: the renderer multiplies the two, and karts read it alone.
        node->mesh->light = bake.AssignColors(data.baseColor);
        node->AddComponent({{"type", "vLighterColorStream"}});
    }
}

// Order counts: the track object is finished, then baked, and then moved into the document, after
// which track is empty. The steps add to member lists that are not cleared here, so one builder is
// for one Build.
GltfDocument TrackBuilder::Build() {
    GltfDocument doc;
    SceneNode track = BuildTrackObject();
    Bake(track);
    doc.roots.push_back(std::move(track));
    doc.roots.push_back(BuildPath());
    AnimationClip clip;
    doc.roots.push_back(BuildDummies(clip));
    doc.animations.push_back(std::move(clip));
    doc.roots.push_back(BuildMisc());
    doc.roots.push_back(BuildSkybox());
    doc.roots.push_back(BuildSkyTube());
    return doc;
}

// --- the loading-screen map -----------------------------------------------------------------------------

tools::Image TrackBuilder::TrackImage() const {
    // Shortcuts are drawn from shortcutRows_, which Build fills, so the map shows them when it is
    // drawn after Build.
    const int size = 512;
    tools::Image img(size, size);
    Vector3 lo(1e9f, 0, 1e9f), hi(-1e9f, 0, -1e9f);
    for (const Row& r : rows_) {
        lo = Vector3::Min(lo, r.centre);
        hi = Vector3::Max(hi, r.centre);
    }
    const float span = std::max(hi.x - lo.x, hi.z - lo.z) + 40.0f;
    // Fits the larger extent and keeps 30 pixels free on each side. A lap 860 m across gives a
    // span of 900 m and about 0.5 pixels for each metre.
    const float scale = (size - 60.0f) / span;
    const Vector3 mid = (lo + hi) * 0.5f;
    auto map = [&](Vector3 p) {
        // z is turned over because picture rows count downwards, so +z points up on the map.
        return engine::Vector2{size * 0.5f + (p.x - mid.x) * scale, size * 0.5f - (p.z - mid.z) * scale};
    };
    // At least 10 pixels, so the road of a large track stays readable: 12 m at 0.5 pixels gives
    // 7.8 and is raised to 10.
    const float roadWidth = std::max(10.0f, def_.roadWidth * scale * 1.3f);
    auto stroke = [&](const std::vector<Row>& rows, float width, Color c, bool closed) {
        for (std::size_t i = 0; i + 1 < rows.size(); ++i)
            img.Line(map(rows[i].centre), map(rows[i + 1].centre), width, c);
        if (closed) img.Line(map(rows.back().centre), map(rows.front().centre), width, c);
        // A disc on every row rounds the joints, where straight strokes would leave notches on the
        // outside of a bend.
        for (const Row& r : rows)
            img.Disc(map(r.centre), width * 0.5f, c);
    };
    const Color outline{0.12f, 0.1f, 0.2f, 1}, road = Color::Lerp(def_.groundColor, Color::white(), 0.75f);
    // Painted from back to front: all outlines, then the shortcuts, then the main road, so the
    // road covers the shortcuts' ends and no outline cuts across a mouth.
    stroke(rows_, roadWidth + 12.0f, outline, true);
    for (const auto& cut : shortcutRows_)
        stroke(cut, roadWidth * 0.6f + 8.0f, outline, false);
    for (const auto& cut : shortcutRows_)
        stroke(cut, roadWidth * 0.6f, Color::Lerp(def_.groundColor, outline, 0.2f), false);
    stroke(rows_, roadWidth, road, true);
    // Chequered start line across the road.
    const Row start = RowAt(0.0f);
    const engine::Vector2 a = map(start.centre - start.right * start.halfWidth * 1.3f),
                          b = map(start.centre + start.right * start.halfWidth * 1.3f);
    img.Line(a, b, 8.0f, Color::black());
    for (int i = 0; i < 6; ++i) {
        const float t0 = static_cast<float>(i) / 6.0f;
        // Six dots in the middle of six equal parts of the line, at 1/12, 3/12 and so on, leave
        // black between them.
        const engine::Vector2 p = a + (b - a) * (t0 + 1.0f / 12.0f);
        img.Disc(p, 2.5f, Color::white());
    }
    // Direction arrow just after the start.
    const Row ahead = RowAt(path_.length() * 0.04f);
    const engine::Vector2 tip = map(ahead.centre + ahead.tangent * 6.0f);
    const engine::Vector2 back = map(ahead.centre - ahead.tangent * 6.0f);
    // Taking back away turns the mapped point into an offset in pixels, used to both sides for the
    // arrow's base. On the ground the arrow is 12 m long and 10 m wide.
    const engine::Vector2 side = map(ahead.centre - ahead.tangent * 6.0f + ahead.right * 5.0f) - back;
    img.FillPolygon({tip, back + side, back - side}, {0.95f, 0.3f, 0.35f, 1});
    return img;
}

} // namespace models
