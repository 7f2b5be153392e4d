// Waypoint measuring, camera dummies, road mesh tables and the track's rules.
#include "game/race/TrackData.h"

#include "engine/animation/Animation.h"
#include "engine/content/PrimitiveObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/GameLayers.h"
#include "game/core/InvariantNumbers.h"
#include "game/items/ItemVent.h"
#include "game/race/TrackStreetSubMeshDataScript.h"

#include <cmath>

namespace game {

namespace {

using engine::Vector3;

// Distance from `from` to where a ray hits; a miss measures to the world origin (tracks are authored
// so that both sides of every waypoint have a wall).
float DistanceToHit(Vector3 from, Vector3 direction) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(from, direction, hit, 1000.0f, engine::LayerMask::Everything))
        return Vector3::Distance(from, hit.point);
    return Vector3::Distance(from, Vector3::zero());
}

Waypoint MeasureWaypoint(int anIndex, float anAlpha) {
    const Vector3 p = TrackData::PathPoint(anAlpha);
    // A point slightly further along the path, used only to give the marker its driving direction.
    const Vector3 q = TrackData::PathPoint(anAlpha + 0.001f);
    engine::RaycastHit ground;
    Vector3 measuringPoint = Vector3::zero();
    Vector3 up = Vector3::up();
    // The ray starts one unit above the path, so a path point lying level with the road still
    // finds the surface beneath it.
    if (engine::Physics::Raycast(p + Vector3::up(), Vector3::down(), ground, 10.0f,
                                 engine::LayerMask::Everything)) {
        // Lifts the measuring point four units off the path along the ground's normal, so on a
        // banked road the side rays tilt with the surface. Without a ground hit they start from
        // the world origin.
        measuringPoint = p + ground.normal * 4.0f;
        up = ground.normal;
    }
    // The marker stays in the scene, under the path, invisible and without collisions.
    engine::GameObject* marker =
        engine::CreatePrimitive(engine::PrimitiveType::Cube, "Waypoint" + std::to_string(anIndex));
    marker->transform()->setPosition(p);
    marker->transform()->LookAt(q, up);
    marker->transform()->SetParent(TrackData::trackPath->transform(), true);
    // The rays here accept every layer, so an enabled collider on a marker could be hit in place
    // of the road or a wall.
    marker->GetComponent<engine::Collider>()->setEnabled(false);
    marker->GetComponent<engine::MeshRenderer>()->setEnabled(false);
    // Read after LookAt, so it points across the road, square to both the driving direction and
    // the ground normal.
    const Vector3 right = marker->transform()->right();
    Waypoint waypoint;
    waypoint.rightWidth = DistanceToHit(measuringPoint, right);
    waypoint.leftWidth = DistanceToHit(measuringPoint, -right);
    waypoint.alpha = anAlpha;
    return waypoint;
}

// Sorts the children of the track's dummies object by name. "CameraAnimation" is tested first; of
// the "CameraTV" names, those that also contain "Dummy" go to the dummy list and the rest to the
// camera list. A track without the object leaves all three lists empty.
void CollectCameraDummies(const std::string& aTrack) {
    engine::GameObject* dummies = engine::GameObject::Find(aTrack + "Dummies_Prefab");
    if (!dummies) return;
    if (auto* animation = dummies->GetComponent<engine::Animation>())
        if (const engine::AnimationState* clip = (*animation)[aTrack + "Dummies"])
            TrackData::introCameraAnimationDuration = clip->length();
    for (engine::Transform* child : dummies->transform()->children()) {
        const std::string& name = child->gameObject()->name();
        if (name.find("CameraAnimation") != std::string::npos)
            TrackData::introCameraList.push_back(child->gameObject());
        else if (name.find("CameraTV") != std::string::npos)
            (name.find("Dummy") != std::string::npos ? TrackData::tvCameraDummyList : TrackData::tvCameraList)
                .push_back(child->gameObject());
    }
}

// Stores running triangle totals per submesh, the form SubMeshOfTriangle searches: submeshes of
// 10, 5 and 20 triangles give 10, 15, 35. The three tables share the object's name as key, so a
// second road object of the same name replaces the first. The caller has checked that the mesh
// exists.
void StoreRoadMesh(engine::MeshFilter& aFilter) {
    const engine::Mesh& mesh = *aFilter.sharedMesh;
    std::vector<int> cumulative;
    int triangles = 0;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        triangles += static_cast<int>(mesh.GetTriangles(s).size() / 3);
        cumulative.push_back(triangles);
    }
    const std::string& name = aFilter.gameObject()->name();
    TrackData::streetSubMeshData[name] = std::move(cumulative);
    TrackData::streetTriangleData[name] = mesh.triangles();
    TrackData::streetRendererData[name] = aFilter.GetComponent<engine::MeshRenderer>();
}

} // namespace

// The lists are static and outlive a track, so they are emptied before the new one is measured.
// The path, its step and the track name must be set beforehand.
void TrackData::Initialize(engine::GameObject* aTrackObject) {
    trackWaypoints.clear();
    kartList.clear();
    ghostList.clear();
    blockList.clear();
    introCameraList.clear();
    tvCameraList.clear();
    tvCameraDummyList.clear();
    kartAlignHelpers = engine::GameObject::Create("KartAlignHelpers");
    kartSkidMarks = engine::GameObject::Create("KartSkidMarks");

    trackLength = trackPath ? trackPath->length() : 0.0f;
    if (pDebug) Debug::Log("Length = " + InvariantNumbers::FormatFloat(trackLength));
    // A missing path has length 0 and so gives no waypoints, which also keeps the division by the
    // length below from running. A length of 105 with a step of 10 gives 10 waypoints, at
    // distances 10 to 100.
    const int count = trackStep > 0 ? static_cast<int>(trackLength / static_cast<float>(trackStep)) : 0;
    if (pDebug) Debug::Log("Waypoints to be made: " + std::to_string(count));
    for (int i = 1; i <= count; ++i) {
        const float alpha = static_cast<float>(i * trackStep) / trackLength;
        if (i == 1) trackFirstWaypointAlpha = alpha;
        if (i == count) trackLastWaypointAlpha = alpha;
        trackWaypoints.push_back(MeasureWaypoint(i, alpha));
    }
    // Goes only after the measuring loop, because the side rays may need these walls to find the
    // road's edges.
    if (engine::GameObject* walls = engine::GameObject::Find("InvisibleWallAI"))
        engine::Object::Destroy(walls);

    CollectCameraDummies(Data::track);
    ItemVent::CreateTrackVents();
    SetupStreetSubMeshData(aTrackObject);
}

void TrackData::SetupStreetSubMeshData(engine::GameObject* aTrackObject) {
    streetSubMeshData.clear();
    streetTriangleData.clear();
    streetRendererData.clear();
    if (!aTrackObject) return;
    // Authored tables take precedence, and the meshes are then not scanned at all.
    if (auto* authored = aTrackObject->GetComponent<TrackStreetSubMeshDataScript>()) {
        streetSubMeshData = authored->GetSubMeshData();
        streetRendererData = authored->GetRendererData();
        streetTriangleData = authored->GetTriangleData();
        return;
    }
    // The engine never merges renderers into static batches, so every road renderer keeps its own mesh.
    for (engine::MeshFilter* filter : aTrackObject->GetComponentsInChildren<engine::MeshFilter>()) {
        const int layer = filter->gameObject()->layer();
        if (filter->sharedMesh && (layer == GameLayers::Road || layer == GameLayers::RoadOverlay))
            StoreRoadMesh(*filter);
    }
}

// Adds only the path object's position; its rotation and scale are not applied here.
engine::Vector3 TrackData::PathPoint(float anAlpha) {
    if (!trackPath) return Vector3::zero();
    return trackPath->GetPointAtNormalizedDistance(anAlpha) + trackPath->transform()->position();
}

// Waypoint 0 lies one step into the lap, so the whole steps already driven give the index of the
// next one. With length 105 and step 10, progression 0.25 is distance 26, index 2, the waypoint at
// 30. Past the last waypoint the index wraps to 0; without waypoints the result is -1, which
// LanePoint must not be given, as its at() would throw.
int TrackData::WaypointAhead(float aTrackProgression) {
    const int count = static_cast<int>(trackWaypoints.size());
    if (count == 0 || trackStep <= 0) return -1;
    const int index = static_cast<int>(std::floor(trackLength * aTrackProgression)) / trackStep;
    return index >= 0 && index < count ? index : 0;
}

engine::Vector3 TrackData::LanePoint(int aWaypoint, float aLaneFraction) {
    const Waypoint& waypoint = trackWaypoints.at(static_cast<std::size_t>(aWaypoint));
    const Vector3 p = PathPoint(waypoint.alpha);
    // Looks further ahead than the marker does and uses the world's up, so the sideways direction
    // stays level even on banked road.
    const Vector3 ahead = PathPoint(waypoint.alpha + 0.035f);
    const Vector3 right = engine::Quaternion::LookRotation(ahead - p, Vector3::up()) * Vector3::right();
    const float left = waypoint.leftWidth * trackAIBorder;
    const float rightWidth = waypoint.rightWidth * trackAIBorder;
    // Fraction 0 is the left border and 1 the right. With scaled widths of 3 left and 2 right, 0.5
    // gives -3 + 2.5, half a unit left of the path.
    return p - right * left + right * (aLaneFraction * (left + rightWidth));
}

// The first total above the triangle number wins: with 10, 15, 35, triangle 9 is in submesh 0, 10
// in submesh 1, and 35 is past the end, giving -1. An empty submesh repeats the previous total and
// is never chosen.
int TrackData::SubMeshOfTriangle(const std::vector<int>& aCumulativeCounts, int aTriangle) {
    for (std::size_t k = 0; k < aCumulativeCounts.size(); ++k)
        if (aTriangle < aCumulativeCounts[k]) return static_cast<int>(k);
    return -1;
}

} // namespace game
