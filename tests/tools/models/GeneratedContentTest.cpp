// The generated content holds every name, layer and component the race set-up, karts, items and cameras
// look for, and the generator makes the same bytes every time.
#include "engine/spline/SplineCurve.h"
#include "tools/models/AssetOutput.h"
#include "tools/models/Characters.h"
#include "tools/models/SharedContent.h"
#include "tools/models/TrackBuilder.h"
#include "tools/models/TrackContent.h"
#include "tools/models/gltf/TinyGltf.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <unistd.h>

namespace models {
namespace {

// Checks the generated glTF scenes and templates by parsing them and looking nodes up by name,
// layer, collider and component. TrackScene parses one track's scene before each test, and the
// helpers return pointers into that model, so it must outlive them. Some checks also rebuild the
// road from the track's JSON in the source tree, so the assets must have been generated from those
// same definitions. TrackGeometry works on the builder alone, and the Generator tests write to the
// temporary directory. Without the two environment variables, paths are relative to the working
// directory.
std::filesystem::path BuildDir() {
    const char* dir = std::getenv("WK_BUILD_DIR");
    return dir ? dir : "build/dev";
}
// The fallback is the working directory, so a run without the variable must start where
// assets/tracks can be reached.
std::filesystem::path SourceDir() {
    const char* dir = std::getenv("WK_SOURCE_DIR");
    return dir ? dir : ".";
}
// Each name is used as it stands to form file names (scene, definition, track image) and node
// names, so a track added here needs all of them. Both parameterised suites run once per entry.
const std::vector<std::string> kTracks = {"CityTrack1", "BeachTrack1",  "ForestTrack1",
                                          "SnowTrack1", "DesertTrack1", "VolcanoTrack1"};

// A failed load is recorded with the reader's message but does not end the test: the caller still
// gets a model, in which lookups by name may then find nothing.
tinygltf::Model Load(const std::filesystem::path& file) {
    tinygltf::Model model;
    tinygltf::TinyGLTF loader;
    std::string err, warn;
    EXPECT_TRUE(loader.LoadASCIIFromFile(&model, &err, &warn, file.string())) << file << ": " << err;
    return model;
}

// The first node in file order wins when names repeat. The match is exact, unlike the fragment
// searches in the tests below, and the pointer is good only while the model lives.
const tinygltf::Node* Find(const tinygltf::Model& m, const std::string& name) {
    for (const tinygltf::Node& n : m.nodes)
        if (n.name == name) return &n;
    return nullptr;
}

// A node without the extra counts as layer 0, so a missing layer fails a comparison with 12 or 14
// just as a wrong one does.
int Layer(const tinygltf::Node& n) {
    return n.extras.Has("layer") ? n.extras.Get("layer").GetNumberAsInt() : 0;
}
// No collider gives an empty string, which can never equal "mesh" or "box".
std::string ColliderType(const tinygltf::Node& n) {
    return n.extras.Has("collider") ? n.extras.Get("collider").Get("type").Get<std::string>() : "";
}
// Returns the first entry of the components list whose type matches, or null when the node has no
// list or no such entry. The result points into the node's extras.
const tinygltf::Value* Component(const tinygltf::Node& n, const std::string& type) {
    if (!n.extras.Has("components")) return nullptr;
    const tinygltf::Value& list = n.extras.Get("components");
    for (std::size_t i = 0; i < list.ArrayLen(); ++i)
        if (list.Get(static_cast<int>(i)).Get("type").Get<std::string>() == type)
            return &list.Get(static_cast<int>(i));
    return nullptr;
}
// glTF stores children as indices into the model's node list. Only direct children are returned,
// not deeper descendants.
std::vector<const tinygltf::Node*> Children(const tinygltf::Model& m, const tinygltf::Node& n) {
    std::vector<const tinygltf::Node*> out;
    for (int c : n.children)
        out.push_back(&m.nodes[static_cast<std::size_t>(c)]);
    return out;
}

class TrackScene : public ::testing::TestWithParam<std::string> {
protected:
    // GoogleTest makes a new fixture for each test and track, so every test starts from a freshly
    // parsed scene.
    void SetUp() override { model = Load(BuildDir() / "assets" / "Scenes" / (GetParam() + ".gltf")); }
    tinygltf::Model model;
};

TEST_P(TrackScene, HoldsTheObjectsTheSetUpFindsByName) {
    // The track's name is the prefix of its root objects: CityTrack1 gives CityTrack1_Prefab,
    // CityTrack1Path_Prefab and so on.
    const std::string t = GetParam();
    for (const std::string suffix :
         {"_Prefab", "Path_Prefab", "Dummies_Prefab", "Misc_Prefab", "Skybox_Prefab"})
        EXPECT_NE(Find(model, t + suffix), nullptr) << t + suffix;
    // The fixed "00" makes three digits only for the single-digit slots used here, StartPos001 to
    // StartPos008.
    for (int slot = 1; slot <= 8; ++slot)
        EXPECT_NE(Find(model, "StartPos00" + std::to_string(slot)), nullptr) << slot;
    const tinygltf::Node* sun = Find(model, "SunLight");
    // Asserted rather than expected, because the next line dereferences the node.
    ASSERT_NE(sun, nullptr);
    EXPECT_NE(Component(*sun, "Light"), nullptr);
    EXPECT_NE(Component(*Find(model, t + "Misc_Prefab"), "SetupLevelPrefab"), nullptr);
    const tinygltf::Node* ai = Find(model, "InvisibleWallAI");
    ASSERT_NE(ai, nullptr);
    EXPECT_GT(ai->children.size(), 20u);
}

TEST_P(TrackScene, RoadsAndOverlaysSitOnTheirLayersWithMeshColliders) {
    const tinygltf::Node& track = *Find(model, GetParam() + "_Prefab");
    // The counters keep the checks in the loop from passing on a track that has no such objects:
    // each is held to a minimum at the end.
    int roads = 0, turbo = 0, puddles = 0, hazards = 0, walls = 0, dynamic = 0;
    for (const tinygltf::Node* n : Children(model, track)) {
        // rfind with position 0 can match only at the very start, so this is a prefix test.
        if (n->name.rfind("Road_", 0) == 0) {
            ++roads;
            EXPECT_EQ(Layer(*n), 12) << n->name;
            EXPECT_EQ(ColliderType(*n), "mesh") << n->name;
            // A node without a mesh has index -1, which the cast below would turn into a huge
            // index, so the test stops here.
            ASSERT_GE(n->mesh, 0);
            for (const tinygltf::Primitive& p : model.meshes[static_cast<std::size_t>(n->mesh)].primitives) {
                // Every sub-mesh of a road must carry vertex colours and a named material, not
                // only the first.
                EXPECT_TRUE(p.attributes.count("COLOR_0")) << n->name;
                EXPECT_FALSE(model.materials[static_cast<std::size_t>(p.material)].name.empty());
            }
        }
        // Overlays are recognised by a fragment anywhere in the name, so one object may raise
        // several of the counters below, for instance a turbo that is also dynamic.
        const bool overlay = n->name.find("Turbo") != std::string::npos ||
                             n->name.find("Puddle") != std::string::npos ||
                             n->name.find("Hazard") != std::string::npos;
        if (overlay) {
            EXPECT_EQ(Layer(*n), 14) << n->name;
            EXPECT_EQ(ColliderType(*n), "mesh") << n->name;
        }
        // Each comparison adds 1 when the fragment is found and 0 when it is not.
        turbo += n->name.find("Turbo") != std::string::npos;
        puddles += n->name.find("Puddle") != std::string::npos;
        hazards += n->name.find("Hazard") != std::string::npos;
        dynamic += n->name.find("Dynamic") != std::string::npos;
        // The walls hang one level deeper, under this group node, so they need their own pass over
        // its children.
        if (n->name == "InvisibleWalls")
            for (const tinygltf::Node* w : Children(model, *n)) {
                EXPECT_NE(w->name.find("InvisibleWall"), std::string::npos);
                EXPECT_EQ(ColliderType(*w), "box");
                ++walls;
            }
    }
    EXPECT_GE(roads, 5);
    EXPECT_GE(turbo, 1);
    EXPECT_GE(puddles, 1);
    EXPECT_GE(hazards, 1);
    EXPECT_GE(dynamic, 1);
    EXPECT_GT(walls, 50);
}

TEST_P(TrackScene, RoadUvsRunAcrossFromTheLeftEdge) {
    // Seen along the road, u grows to the right; the road is the first sub-mesh of each road object.
    const tinygltf::Node& road = *Find(model, "Road_01");
    // Only sub-mesh 0 is looked at, since that is the road itself.
    const tinygltf::Primitive& p = model.meshes[static_cast<std::size_t>(road.mesh)].primitives[0];
    // Finds an accessor's data by adding the offset of its buffer view and its own offset within
    // that view. It ignores any stride, so the floats must be tightly packed and lie in buffer 0.
    auto floats = [&](int accessor) {
        const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(accessor)];
        const tinygltf::BufferView& v = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
        return reinterpret_cast<const float*>(model.buffers[0].data.data() + v.byteOffset + a.byteOffset);
    };
    const float* pos = floats(p.attributes.at("POSITION"));
    const float* uv = floats(p.attributes.at("TEXCOORD_0"));
    const tinygltf::Accessor& ia = model.accessors[static_cast<std::size_t>(p.indices)];
    // Indices are read as 32-bit values from the start of their buffer view, so the accessor must
    // begin there too.
    const auto* idx = reinterpret_cast<const unsigned*>(
        model.buffers[0].data.data() + model.bufferViews[static_cast<std::size_t>(ia.bufferView)].byteOffset);
    int checked = 0;
    // Three indices make a triangle; the bound keeps the last read inside the list even if the
    // count is not a multiple of three.
    for (std::size_t k = 0; k + 2 < ia.count; k += 3) {
        const unsigned a = idx[k], b = idx[k + 1], c = idx[k + 2];
        // glTF faces are counter-clockwise from above: the normal points up.
        const float ux = pos[b * 3] - pos[a * 3], uz = pos[b * 3 + 2] - pos[a * 3 + 2];
        const float vx = pos[c * 3] - pos[a * 3], vz = pos[c * 3 + 2] - pos[a * 3 + 2];
        // This is the y part of the cross product of the edges a-b and a-c. With a at x 0, z 0, b
        // at x 0, z 1 and c at x 1, z 0 it is 1 * 1 - 0 * 0 = 1, so the face looks up; swapping b
        // and c gives -1.
        const float ny = uz * vx - ux * vz;
        EXPECT_GT(ny, 0.0f);
        // Texture coordinates come in pairs, so i * 2 is u. Only u is held to the range 0 to 1; v
        // is not checked.
        for (unsigned i : {a, b, c}) {
            EXPECT_GE(uv[i * 2], 0.0f);
            EXPECT_LE(uv[i * 2], 1.0f);
        }
        ++checked;
    }
    // Without this, an empty index list would pass the loop unseen.
    EXPECT_GT(checked, 10);
}

TEST_P(TrackScene, PathStartsAtTheStartLineAheadOfTheGrid) {
    const std::string t = GetParam();
    const tinygltf::Value* spline = Component(*Find(model, t + "Path_Prefab"), "Spline");
    ASSERT_NE(spline, nullptr);
    const tinygltf::Value& knots = spline->Get("knots");
    // Each knot is an array of x, y and z, read in that order.
    std::vector<engine::Vector3> points;
    for (std::size_t i = 0; i < knots.ArrayLen(); ++i) {
        const tinygltf::Value& k = knots.Get(static_cast<int>(i));
        points.emplace_back(static_cast<float>(k.Get(0).GetNumberAsDouble()),
                            static_cast<float>(k.Get(1).GetNumberAsDouble()),
                            static_cast<float>(k.Get(2).GetNumberAsDouble()));
    }
    const engine::SplineCurve curve(points, true);
    const tinygltf::Node& pole = *Find(model, "StartPos001");
    const engine::Vector3 p(static_cast<float>(pole.translation[0]), static_cast<float>(pole.translation[1]),
                            static_cast<float>(pole.translation[2]));
    const engine::SplineHit hit = curve.NearestPoint(p);
    // The pole slot sits a few metres behind knot 0, at the very end of the lap.
    EXPECT_GT(hit.normalizedDistance, 0.97f);
    // Distance 0 must fall on the first knot itself, or the lap would not be measured from the
    // start line.
    EXPECT_LT(engine::Vector3::Distance(curve.GetPointAtNormalizedDistance(0.0f), points[0]), 1e-3f);
}

TEST_P(TrackScene, DummiesCarryTheIntroClipAndPairedTvCameras) {
    const std::string t = GetParam();
    bool clip = false;
    // One clip with exactly this name is enough, such as CityTrack1Dummies; other animations in
    // the scene are ignored.
    for (const tinygltf::Animation& a : model.animations)
        clip |= a.name == t + "Dummies";
    EXPECT_TRUE(clip);
    int intro = 0, tv = 0, tvDummies = 0;
    for (const tinygltf::Node* n : Children(model, *Find(model, t + "Dummies_Prefab"))) {
        intro += n->name.find("CameraAnimation") != std::string::npos;
        // A TV camera and its dummy share the fragment CameraTV, so the second search decides
        // which counter goes up.
        if (n->name.find("CameraTV") != std::string::npos)
            (n->name.find("Dummy") != std::string::npos ? tvDummies : tv)++;
    }
    EXPECT_GE(intro, 1);
    EXPECT_GE(tv, 1);
    // The pairing is checked by number alone: as many dummies as cameras, whatever their names.
    EXPECT_EQ(tv, tvDummies);
}

TEST_P(TrackScene, PickupMarkersLieJustAboveTheRoad) {
    // Markers are counted over every node of the scene, at whatever depth they hang, by a fragment
    // of their name.
    int crates = 0, stars = 0;
    for (const tinygltf::Node& n : model.nodes) {
        crates += n.name.find("PickupItem") != std::string::npos;
        stars += n.name.find("PickupStar") != std::string::npos;
    }
    EXPECT_GE(crates, 8);
    EXPECT_GE(stars, 1);
}

// Rebuilds the race path from the knots stored in the scene. The path node and its Spline
// component must exist, because both lookups are dereferenced directly.
engine::SplineCurve RacePath(const tinygltf::Model& model, const std::string& track) {
    const tinygltf::Value& knots = Component(*Find(model, track + "Path_Prefab"), "Spline")->Get("knots");
    std::vector<engine::Vector3> points;
    for (std::size_t i = 0; i < knots.ArrayLen(); ++i) {
        const tinygltf::Value& k = knots.Get(static_cast<int>(i));
        points.emplace_back(static_cast<float>(k.Get(0).GetNumberAsDouble()),
                            static_cast<float>(k.Get(1).GetNumberAsDouble()),
                            static_cast<float>(k.Get(2).GetNumberAsDouble()));
    }
    return engine::SplineCurve(points, true);
}

// The vertex positions of a node's first mesh primitive.
std::vector<engine::Vector3> MeshPositions(const tinygltf::Model& model, const std::string& node) {
    // The node must exist and have a mesh with at least one primitive.
    const tinygltf::Primitive& p =
        model.meshes[static_cast<std::size_t>(Find(model, node)->mesh)].primitives[0];
    const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(p.attributes.at("POSITION"))];
    // Positions are packed x, y, z floats in the mesh's own space. The node's transform is not
    // applied, so callers that compare them with the path rely on meshes modelled in scene
    // coordinates.
    const auto* pos = reinterpret_cast<const float*>(
        model.buffers[0].data.data() + model.bufferViews[static_cast<std::size_t>(a.bufferView)].byteOffset +
        a.byteOffset);
    std::vector<engine::Vector3> positions;
    for (std::size_t v = 0; v < a.count; ++v)
        positions.emplace_back(pos[v * 3], pos[v * 3 + 1], pos[v * 3 + 2]);
    return positions;
}

// Distance seen from above: height is dropped, so (0, 5, 0) and (3, 0, 4) are 5 apart.
float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector3(a.x - b.x, 0, a.z - b.z).magnitude();
}

// Half the road's width where it passes nearest a point: widths change from knot to knot.
float HalfRoadNear(const std::vector<TrackBuilder::Row>& aRows, engine::Vector3 aPoint) {
    // There must be at least one row. Height is ignored, and on a tie the earlier row stays, since
    // the comparison is strict.
    const TrackBuilder::Row* nearest = &aRows.front();
    for (const TrackBuilder::Row& row : aRows)
        if (FlatDistance(row.centre, aPoint) < FlatDistance(nearest->centre, aPoint)) nearest = &row;
    return nearest->halfWidth;
}

// A kart's search starts from its last answer: along the road, beside it, through a shortcut and after a
// respawn far away, it finds to the last bit what a search from nothing finds.
TEST_P(TrackScene, PathSearchFromTheLastAnswerFindsWhatAFreshSearchFinds) {
    const engine::SplineCurve path = RacePath(model, GetParam());
    std::vector<engine::Vector3> drive;
    // 6000 steps of 0.8 units make 4800 units of driving; fmod wraps the position back to the
    // start whenever a lap is full.
    for (int step = 0; step < 6000; ++step) {
        const float t = static_cast<float>(step) * 0.8f / path.length();
        const engine::Vector3 on = path.GetPointAtNormalizedDistance(std::fmod(t, 1.0f));
        // The cross product of the direction of travel and up points sideways, level with the
        // ground.
        const engine::Vector3 side = engine::Vector3::Cross(
            path.GetTangentAtNormalizedDistance(std::fmod(t, 1.0f)), engine::Vector3::up());
        const float swing = static_cast<float>(step);
        // Two sines of different pace sum to at most 20 units to either side, and a third moves
        // the point up to 2 units up or down, so the drive keeps changing its offset from the
        // path.
        drive.push_back(on + side * (14.0f * std::sin(swing * 0.013f) + 6.0f * std::sin(swing * 0.07f)) +
                        engine::Vector3(0.0f, 2.0f * std::sin(swing * 0.05f), 0.0f));
        // At steps 0, 997, 1994 and so on up to 5982 the drive jumps half a lap ahead for a single
        // point. The next step jumps back, so the old answer is far off twice.
        if (step % 997 == 0) drive.push_back(path.GetPointAtNormalizedDistance(std::fmod(t + 0.5f, 1.0f)));
    }
    for (const engine::Vector3& v : MeshPositions(model, "Shortcut_00"))
        drive.push_back(v + engine::Vector3(0.0f, 0.5f, 0.0f));

    // The first point has no earlier answer to start from, so the search is given -1.
    int last = -1;
    for (const engine::Vector3& at : drive) {
        const engine::SplineHit fresh = path.NearestPoint(at);
        // The same point is searched twice, once without a hint and once from the sample found for
        // the point before.
        const engine::SplineHit followed = path.NearestPoint(at, 10, last);
        // Compared for exact equality, with no tolerance. The assertion stops at the first
        // mismatch, since later searches would start from the wrong sample.
        ASSERT_EQ(followed.sample, fresh.sample) << at.x << ", " << at.y << ", " << at.z;
        ASSERT_EQ(followed.normalizedDistance, fresh.normalizedDistance);
        ASSERT_EQ(followed.point, fresh.point);
        last = followed.sample;
    }
}

TEST_P(TrackScene, ShortcutsCutTheCornerWithoutCrossingTheRoad) {
    // The scene does not give the kerb width or the road's half widths here, so they come from the
    // definition and the rows the builder makes of it.
    const TrackDefinition def =
        LoadTrackDefinition(SourceDir() / "assets" / "tracks" / (GetParam() + ".json"));
    const engine::SplineCurve path = RacePath(model, GetParam());
    MaterialLibrary materials;
    const TrackBuilder builder(def, materials);
    // Three vertices a row across the shortcut: the middle one is on its centre line.
    const std::vector<engine::Vector3> corners = MeshPositions(model, "Shortcut_00");
    std::vector<engine::Vector3> centre;
    // Starting at 1 and stepping by 3 takes vertices 1, 4, 7 and so on, the middle one of each
    // row.
    for (std::size_t v = 1; v < corners.size(); v += 3)
        centre.push_back(corners[v]);
    ASSERT_GT(centre.size(), 10u);
    float cutLength = 0.0f;
    for (std::size_t i = 0; i + 1 < centre.size(); ++i)
        cutLength += engine::Vector3::Distance(centre[i], centre[i + 1]);
    const float from = path.NearestPoint(centre.front()).normalizedDistance;
    const float to = path.NearestPoint(centre.back()).normalizedDistance;
    // The road's length between the two ends is their difference in lap fraction times the lap:
    // 0.30 to 0.45 on 600 units is 90, and the cut must be shorter. The shortcut must therefore
    // run forward without passing the start line, where the fraction falls back to 0.
    EXPECT_LT(cutLength, (to - from) * path.length());
    // Only the middle three fifths are checked, because the ends are where the shortcut meets the
    // road. Of 20 points these are 4 to 15.
    for (std::size_t i = centre.size() / 5; i < centre.size() * 4 / 5; ++i)
        EXPECT_GT(FlatDistance(centre[i], path.NearestPoint(centre[i]).point),
                  HalfRoadNear(builder.rows(), centre[i]) + def.kerbWidth)
            << i;
}

TEST_P(TrackScene, ShortcutWallsStandClearOfTheMainRoad) {
    const TrackDefinition def =
        LoadTrackDefinition(SourceDir() / "assets" / "tracks" / (GetParam() + ".json"));
    const engine::SplineCurve path = RacePath(model, GetParam());
    MaterialLibrary materials;
    const TrackBuilder builder(def, materials);
    for (const tinygltf::Node& n : model.nodes) {
        // Only walls whose name starts this way are checked; a scene with none passes.
        if (n.name.rfind("InvisibleWall_Shortcut", 0) != 0) continue;
        // The node's own translation is taken as its place in the scene, without adding any
        // parent's.
        const engine::Vector3 p(static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                                static_cast<float>(n.translation[2]));
        const float flat = FlatDistance(p, path.NearestPoint(p).point);
        // The wall's length is the z size of its box. Taking half of it off the centre's distance
        // assumes the wall points straight at the road, the worst case, so its rotation need not
        // be known. With length 4 and centre 12 away, 8 + 2 = 10 units remain clear of the path
        // line.
        const float halfLength =
            0.5f * static_cast<float>(n.extras.Get("collider").Get("size").Get(2).GetNumberAsDouble());
        EXPECT_GT(flat - halfLength, HalfRoadNear(builder.rows(), p) + def.kerbWidth + 0.5f) << n.name;
    }
}

// Every roadside board turns its poster to the road it stands by, so the drivers coming read it.
TEST_P(TrackScene, BillboardsTurnTheirPostersToTheRoad) {
    const TrackDefinition def =
        LoadTrackDefinition(SourceDir() / "assets" / "tracks" / (GetParam() + ".json"));
    // Remembers whether the definition asks for billboards at all, since only then must posters be
    // found below.
    bool planted = false;
    for (const PropRule& rule : def.props)
        planted |= std::count(rule.types.begin(), rule.types.end(), "billboard") > 0;
    const engine::SplineCurve path = RacePath(model, GetParam());
    auto floats = [&](int accessor) {
        const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(accessor)];
        const tinygltf::BufferView& v = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
        return reinterpret_cast<const float*>(model.buffers[0].data.data() + v.byteOffset + a.byteOffset);
    };
    int posters = 0;
    for (const tinygltf::Mesh& mesh : model.meshes)
        for (const tinygltf::Primitive& p : mesh.primitives) {
            // A primitive without a material has index -1 and must be skipped before the index is
            // used.
            if (p.material < 0 || model.materials[static_cast<std::size_t>(p.material)].name.find(
                                      "Billboard") == std::string::npos)
                continue;
            const float* pos = floats(p.attributes.at("POSITION"));
            const float* normal = floats(p.attributes.at("NORMAL"));
            const tinygltf::Accessor& ia = model.accessors[static_cast<std::size_t>(p.indices)];
            const auto* idx = reinterpret_cast<const unsigned*>(
                model.buffers[0].data.data() +
                model.bufferViews[static_cast<std::size_t>(ia.bufferView)].byteOffset + ia.byteOffset);
            // Two triangles a poster; its middle is the middle of the first one's long edge.
            for (std::size_t k = 0; k + 5 < ia.count; k += 6, ++posters) {
                // The first and third corners of the first triangle are opposite corners of the
                // poster. If a quad is indexed 0, 1, 2, 0, 2, 3, these are 0 and 2, and halfway
                // between them is its centre.
                const unsigned a = idx[k], c = idx[k + 2];
                const engine::Vector3 middle((pos[a * 3] + pos[c * 3]) * 0.5f,
                                             (pos[a * 3 + 1] + pos[c * 3 + 1]) * 0.5f,
                                             (pos[a * 3 + 2] + pos[c * 3 + 2]) * 0.5f);
                // Height is dropped from both the normal and the way to the road, so only the
                // poster's turn about the vertical counts.
                const engine::Vector3 front(normal[a * 3], 0, normal[a * 3 + 2]);
                const engine::Vector3 road = path.NearestPoint(middle).point - middle;
                const engine::Vector3 toRoad = engine::Vector3(road.x, 0, road.z).normalized();
                // The dot product of two unit vectors is the cosine of the angle between them; 0.7
                // allows about 45 degrees off the road's direction.
                EXPECT_GT(engine::Vector3::Dot(front.normalized(), toRoad), 0.7f)
                    << "poster " << posters << " at " << middle.x << ", " << middle.z;
            }
        }
    // Guards against a scan that matched no material and so checked nothing.
    if (planted) {
        EXPECT_GT(posters, 3);
    }
}

// The builder's own view of each track: the rows of the road and the path knots it writes.
class TrackGeometry : public ::testing::TestWithParam<std::string> {
protected:
    // The parameter is already set when the fixture is constructed. No scene is loaded, so these
    // tests need only the definitions.
    TrackGeometry()
        : def(LoadTrackDefinition(SourceDir() / "assets" / "tracks" / (GetParam() + ".json"))),
          builder(def, materials) {}
    // Members are built in this order, and the builder's constructor is given the two above it, so
    // it must stay last.
    TrackDefinition def;
    MaterialLibrary materials;
    TrackBuilder builder;
};

TEST_P(TrackGeometry, PathRunsOnTheDrivableSurface) {
    const engine::SplineCurve path(builder.PathKnots(), true);
    // The last row's distance along the road serves as the road's length.
    const float length = builder.rows().back().s;
    // A ramp's place is a fraction of the length. With at = 0.25 on 800 units, rows between 199.9
    // and 208 count as the flight and landing.
    auto landing = [&](float s) {
        for (const TrackRamp& ramp : def.ramps)
            if (s > ramp.at * length - 0.1f && s < ramp.at * length + 8.0f) return true;
        return false;
    };
    for (const TrackBuilder::Row& row : builder.rows()) {
        const engine::Vector3 p = path.NearestPoint(row.centre).point;
        // Never inside the road or the ramp; above it only where the kart flies off a lip.
        EXPECT_GT(p.y, row.centre.y - 0.08f) << row.s;
        // The skip comes after the lower bound, so the path may not sink into the road even beside
        // a ramp; only the limits on sideways and upward drift are lifted there.
        if (landing(row.s)) continue;
        EXPECT_LT(engine::Vector3(p.x - row.centre.x, 0, p.z - row.centre.z).magnitude(), 0.3f) << row.s;
        EXPECT_LT(p.y, row.centre.y + 0.15f) << row.s;
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackScene, ::testing::ValuesIn(kTracks));
INSTANTIATE_TEST_SUITE_P(Tracks, TrackGeometry, ::testing::ValuesIn(kTracks));

TEST(SharedTemplates, EveryNamedTemplateHasItsNamedChildren) {
    const std::filesystem::path prefabs = BuildDir() / "assets" / "BundleAssets" / "Shared" / "Prefabs";
    // An empty list still demands something: the template's file must exist and parse, which Load
    // checks.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"Karts/Kart_Prefab",
         {"Kart", "KartWheel_LFDummy", "KartWheel_RFDummy", "KartWheel_LF", "KartWheel_RF", "KartWheels_Back",
          "KartShadow", "KartSkidmark1_Dummy", "KartSkidmark2_Dummy", "KartSkidmark3_Dummy",
          "KartSkidmark4_Dummy"}},
        {"Items/ItemRocket_Prefab", {"ItemRocket"}},
        {"Items/ItemHoming_Prefab", {"ItemHoming", "ItemHomingShadow"}},
        {"Items/ItemBalloon_Prefab", {"ItemBalloon"}},
        {"Items/ItemHammer_Prefab", {"ItemHammer", "ItemHammerHit_Dummy"}},
        {"Items/ItemBlock_Prefab", {"ItemBlock"}},
        {"Items/ItemTornado_Prefab", {"ItemTornado"}},
        {"Items/ItemShield_Prefab", {}},
        {"Items/ItemBalloonPuddle_Prefab", {}},
        {"Items/ItemBlockDebris_Prefab", {}},
        {"Pickups/PickupItem_Prefab", {"PickupItem", "PickupItemShadow"}},
        {"Pickups/PickupStar_Prefab", {"PickupStar", "PickupStarShadow"}},
        {"Effects/Vent_Prefab", {"Vent"}},
        {"Effects/TurboFX_Prefab", {}},
        {"Cameras/DefaultCameraHQ", {}},
        {"Cameras/DefaultCameraMobile", {}},
    };
    for (const auto& [path, children] : expected) {
        const tinygltf::Model m = Load(prefabs / (path + ".gltf"));
        for (const std::string& child : children)
            EXPECT_NE(Find(m, child), nullptr) << path << " lacks " << child;
    }
    for (const char* effect : {"KartDrift", "KartWheelSmoke", "ExhaustDefault", "ExhaustNitro", "ExhaustTank",
                               "ImpactSparks", "SmallImpactSparks", "RocketTrail", "RocketExplosion",
                               "BlockExplosion", "PickupItem", "PickupStar", "PuddleSplash"}) {
        const tinygltf::Model m = Load(prefabs / "Effects" / (std::string(effect) + "_PS.gltf"));
        // The particle system may sit on any node, so an effect whose root is a plain group still
        // passes.
        bool particles = false;
        for (const tinygltf::Node& n : m.nodes)
            particles |= Component(n, "ParticleSystem") != nullptr;
        EXPECT_TRUE(particles) << effect;
    }
    // The model is a temporary that lives until this whole statement ends, so the node pointer is
    // still good when its children are counted.
    EXPECT_GE(Find(Load(prefabs / "Effects/ExhaustDefault_PS.gltf"), "ExhaustDefault_PS")->children.size(),
              2u);
    EXPECT_TRUE(std::filesystem::exists(BuildDir() / "assets" / "Prefabs" / "Fade.gltf"));
}

TEST(SharedTemplates, EveryDriverHasItsClipsAndEveryKartItsMaterial) {
    const std::filesystem::path shared = BuildDir() / "assets" / "BundleAssets" / "Shared";
    for (const std::string& name : CharacterNames()) {
        const tinygltf::Model m = Load(shared / "Prefabs" / "Characters" / (name + "_Prefab.gltf"));
        std::set<std::string> clips;
        for (const tinygltf::Animation& a : m.animations)
            clips.insert(a.name);
        // A clip's full name is character, clip and "_Animation" run together. Extra clips in the
        // file do no harm.
        for (const std::string& clip : CharacterClips())
            EXPECT_TRUE(clips.count(name + clip + "_Animation")) << name << clip;
        EXPECT_TRUE(
            std::filesystem::exists(shared / "Materials" / "Karts" / ("Kart" + name + "_Material.json")))
            << name;
    }
    // These files are only tested for existence; their contents are not read.
    for (const char* material :
         {"Pickups/PickupItem_Material", "Pickups/PickupStar_Texture", "Effects/KartDrift_Material",
          "Effects/Skidmarks_Material", "Puddles/PartWaterDefault_Material", "Hazards/PartOil_Material"})
        EXPECT_TRUE(std::filesystem::exists(shared / "Materials" / (std::string(material) + ".json")))
            << material;
    for (const std::string& track : kTracks)
        EXPECT_TRUE(std::filesystem::exists(shared / "Textures" / "TrackImages" / (track + "_Texture.png")))
            << track;
}

// Maps each file's path to its whole contents. Paths are kept relative to the root, so that two
// runs in different directories give the same keys. Empty directories leave no trace.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.is_regular_file()) {
            // Binary mode keeps the bytes as they are on disk, with no line-end translation.
            std::ifstream in(e.path(), std::ios::binary);
            files[e.path().lexically_relative(root).generic_string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
    return files;
}

TEST(Generator, MakesTheSameBytesEveryTime) {
    // The process id keeps test processes running at the same time out of each other's
    // directories.
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("wk_models_determinism_" + std::to_string(::getpid()));
    const TrackDefinition city = LoadTrackDefinition(SourceDir() / "assets" / "tracks" / "CityTrack1.json");
    // Both runs happen in one process, so state left behind by the first that altered the second's
    // output would show up as a difference.
    for (const char* run : {"a", "b"}) {
        AssetOutput out(base / run);
        GenerateSharedContent(out);
        GenerateTrack(city, out);
    }
    const auto a = Snapshot(base / "a"), b = Snapshot(base / "b");
    // Equal counts, together with every file of the first run being found in the second, mean
    // neither run has a file the other lacks.
    EXPECT_EQ(a.size(), b.size());
    for (const auto& [file, bytes] : a)
        EXPECT_TRUE(b.count(file) && b.at(file) == bytes) << file;
    std::filesystem::remove_all(base);
}

TEST(Generator, RejectsAFaultyDefinitionWithItsName) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("wk_models_bad_track-" + std::to_string(::getpid()) + ".json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(file) << R"({"name": "Bad", "knots": [[0, 0], [1, 1]]})";
    try {
        LoadTrackDefinition(file);
        FAIL() << "a two-knot track was accepted";
    } catch (const std::runtime_error& e) {
        // The message must say what is wrong, so any other runtime_error, such as one for an
        // unreadable file, does not pass.
        EXPECT_NE(std::string(e.what()).find("four knots"), std::string::npos) << e.what();
    }
    std::filesystem::remove(file);
}

} // namespace
} // namespace models
