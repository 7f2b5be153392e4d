// What the race costs the physics: one step with eight karts on a 50 000-triangle track and a road ray per
// kart (also among 400 static scenery colliders, as a real track has), single rays against that track, and
// building the track's collider.
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

namespace engine {
namespace {

// Times physics on a generated ring road. TrackMesh makes the road's triangles, Race puts them in
// a scene with eight karts and optional scenery, and a RingDriver on each kart steers it and casts
// its road ray at every fixed step. TrackHeight gives the centre line's height to both the mesh
// and the placing of objects, so they stay together when the hills change. The step and ray
// benchmarks also report the share of rays that hit, which shows whether the karts and rays really
// met the road.
constexpr int kRoadLayer = 12;
constexpr float kTrackRadius = 150.0f;
constexpr float kTrackWidth = 12.0f;

// Whole numbers of waves fit in a full turn, so the height at the end equals the height at the
// start and the ring closes without a step. The result stays within 4.5 of zero.
float TrackHeight(float angle) {
    return 3.0f * std::sin(3.0f * angle) + 1.5f * std::sin(7.0f * angle);
}

// A closed ring road with hills and banking: 2 500 segments along, 10 cells across, two triangles per cell.
std::shared_ptr<CollisionMesh> TrackMesh() {
    constexpr int kAlong = 2500;
    constexpr int kAcross = 10;
    auto mesh = std::make_shared<CollisionMesh>();
    for (int i = 0; i < kAlong; ++i) {
        float angle = 2.0f * Mathf::PI * static_cast<float>(i) / kAlong;
        // The bank is a slope across the road. At its steepest, 0.15, the edge 6 units from the
        // centre is raised or lowered by 0.9.
        float bank = 0.15f * std::sin(5.0f * angle);
        // Ten cells need eleven vertices, so the last index is included. The side then runs from
        // -6 to 6 and both edges of the road exist.
        for (int j = 0; j <= kAcross; ++j) {
            float side = (static_cast<float>(j) / kAcross - 0.5f) * kTrackWidth;
            float radius = kTrackRadius + side;
            mesh->vertices.push_back(
                {radius * std::cos(angle), TrackHeight(angle) + side * bank, radius * std::sin(angle)});
            mesh->uvs.push_back({static_cast<float>(j) / kAcross, static_cast<float>(i) / 50.0f});
        }
    }
    std::vector<std::uint32_t> indices;
    const std::uint32_t row = kAcross + 1;
    for (std::uint32_t i = 0; i < kAlong; ++i) {
        // The last row joins back to row 0 instead of to a duplicate of it: for i = 2499, next is
        // 0.
        std::uint32_t next = (i + 1) % kAlong;
        for (std::uint32_t j = 0; j < kAcross; ++j) {
            std::uint32_t a = i * row + j, b = next * row + j;
            // Both triangles of a cell are wound the same way, with their normals pointing up. For
            // the first cell a is 0 and b is 11, giving 0, 11, 1 and 1, 11, 12.
            indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    mesh->AddSubMesh(std::move(indices));
    return mesh;
}

// Drives around the ring at race speed and casts the road ray every step, as a kart does.
class RingDriver : public Component {
public:
    void FixedUpdate() override {
        Vector3 position = transform()->position();
        RaycastHit hit;
        // The ray starts one unit above the kart and tests the road layer alone, so the kart's own
        // capsule and the scenery can't be counted as road.
        if (Physics::Raycast(position + Vector3::up(), Vector3::down(), hit, 100.0f, 1u << kRoadLayer))
            ++roadHits;
        float radius = std::sqrt(position.x * position.x + position.z * position.z);
        // Needs a kart away from the ring's centre, where the radius would be zero. The pull
        // towards the lane below keeps it out there.
        Vector3 outward = Vector3(position.x, 0.0f, position.z) / radius;
        Vector3 along = Vector3::Cross(outward, Vector3::up());
        auto* body = GetComponent<Rigidbody>();
        // Drives at 30 along the ring and corrects sideways in proportion to the error: at radius
        // 152 with lane 150, the outward speed is -4.
        Vector3 drive = along * 30.0f + outward * ((lane - radius) * 2.0f);
        // The vertical speed is passed through, so gravity and the contact with the road still
        // decide it.
        body->setVelocity({drive.x, body->velocity().y, drive.z});
    }
    float lane = kTrackRadius;
    long roadHits = 0;
};

// Holds the scene that the step and ray benchmarks run on. The scene is loaded before any object
// is created, and the drivers are plain pointers into it, to be used only while the runtime lives.
class Race {
public:
    // `scenery` static boxes stand beside the road, clear of the karts: walls, posts, houses.
    explicit Race(int scenery = 0) {
        runtime.sceneManager().Register("Track", 0, nullptr);
        runtime.sceneManager().LoadScene("Track");
        runtime.sceneManager().ProcessRequests();
        GameObject* track = GameObject::Create("Track");
        track->setLayer(kRoadLayer);
        track->AddComponent<MeshCollider>()->SetMesh(TrackMesh());
        for (int kart = 0; kart < 8; ++kart) {
            float angle = 0.05f * static_cast<float>(kart);
            // Four lanes lie 3 and 1 units either side of the centre, and each kart starts 0.05
            // radians, about 7.5 units, after the one before. Kart 5 gets lane 149 at angle 0.25.
            float lane = kTrackRadius + static_cast<float>(kart % 4) * 2.0f - 3.0f;
            GameObject* object = GameObject::Create("Kart");
            object->setLayer(10);
            object->transform()->setPosition(
                {lane * std::cos(angle), TrackHeight(angle) + 1.0f, lane * std::sin(angle)});
            object->AddComponent<CapsuleCollider>()->setHeight(0.2f);
            auto* body = object->AddComponent<Rigidbody>();
            body->setMass(2000.0f);
            body->setFreezeRotation(true);
            body->setInterpolation(RigidbodyInterpolation::Interpolate);
            drivers.push_back(object->AddComponent<RingDriver>());
            drivers.back()->lane = lane;
        }
        for (int i = 0; i < scenery; ++i) {
            float angle = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(scenery);
            // Boxes alternate between radius 158 and 142, two units beyond the road's edges. Being
            // one unit wide, they stay off the road.
            float radius = kTrackRadius + (i % 2 == 0 ? 1.0f : -1.0f) * (kTrackWidth * 0.5f + 2.0f);
            GameObject* object = GameObject::Create("Scenery");
            object->transform()->setPosition(
                {radius * std::cos(angle), TrackHeight(angle) + 1.0f, radius * std::sin(angle)});
            object->AddComponent<BoxCollider>()->setSize({1.0f, 2.0f, 1.0f});
        }
    }
    Runtime runtime;
    std::vector<RingDriver*> drivers;
};

void BM_PhysicsStepEightKarts(benchmark::State& state) {
    Race race(static_cast<int>(state.range(0)));
    // Fifty untimed steps let the karts drop from their starting height and get up to speed before
    // measuring.
    for (int warmUp = 0; warmUp < 50; ++warmUp)
        race.runtime.Tick(0.02f);
    for (auto _ : state)
        race.runtime.Tick(0.02f); // one fixed step: eight road rays, the world step, the contact hooks
    long hits = 0;
    for (RingDriver* driver : race.drivers)
        hits += driver->roadHits;
    // The drivers also counted hits during the warm-up, so its 50 steps belong in the divisor: 100
    // timed steps make 8 * 150 = 1200 rays. A share of 1 means every ray found the road. The 8 and
    // the 50 must follow the kart count and the warm-up loop.
    state.counters["roadHitShare"] =
        static_cast<double>(hits) / (8.0 * static_cast<double>(state.iterations() + 50));
}
BENCHMARK(BM_PhysicsStepEightKarts)->Arg(0)->Arg(400)->ArgName("scenery")->Unit(benchmark::kMicrosecond);

void BM_TenThousandRoadRays(benchmark::State& state) {
    Race race;
    race.runtime.Tick(0.02f);
    // A fixed seed gives the same origins in every run, so results can be compared. They are made
    // before the timed loop to keep their cost out of it.
    RandomGenerator random(7);
    std::vector<Vector3> origins;
    for (int i = 0; i < 10000; ++i) {
        float angle = random.Range(0.0f, 2.0f * Mathf::PI);
        // Stays within 5.4 of the centre line, inside the edge at 6, so a ray straight down has
        // road below it.
        float radius = kTrackRadius + random.Range(-0.45f, 0.45f) * kTrackWidth;
        origins.push_back({radius * std::cos(angle), TrackHeight(angle) + 10.0f, radius * std::sin(angle)});
    }
    long hits = 0;
    for (auto _ : state) {
        for (Vector3 origin : origins) {
            RaycastHit hit;
            hits += Physics::Raycast(origin, Vector3::down(), hit, 100.0f, 1u << kRoadLayer) ? 1 : 0;
            // Keeps the compiler from dropping the work behind a result that is not otherwise
            // read.
            benchmark::DoNotOptimize(hit.textureCoord);
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    state.counters["hitShare"] =
        static_cast<double>(hits) / (10000.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TenThousandRoadRays)->Unit(benchmark::kMillisecond);

void BM_BuildTrackCollider(benchmark::State& state) {
    Runtime runtime;
    runtime.sceneManager().Register("Track", 0, nullptr);
    runtime.sceneManager().LoadScene("Track");
    runtime.sceneManager().ProcessRequests();
    // One mesh serves all iterations, so making its vertices is not part of the measured time.
    std::shared_ptr<CollisionMesh> mesh = TrackMesh();
    for (auto _ : state) {
        GameObject* track = GameObject::Create("Track");
        track->AddComponent<MeshCollider>()->SetMesh(mesh);
        Physics::SyncTransforms(); // builds the tree and the edge data
        // Removing the track is left out of the timing but done each time, so colliders don't pile
        // up and every build starts from an empty scene.
        state.PauseTiming();
        runtime.DestroyImmediate(track);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildTrackCollider)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace engine
