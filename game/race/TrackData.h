// The run-time track model every race part reads: the path, the waypoints measured along it, the karts, the
// camera dummies and the road mesh tables. Static; every race overwrites it (TrackManager.SetupTrack).
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "game/race/Waypoint.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class MeshRenderer;
class Spline;
} // namespace engine

namespace game {

class ItemBlock;
class KartScript;

class TrackData {
public:
    TrackData() = delete;

    // The track's centre path; its curve is the racing line from the start line round to it again.
    static inline engine::Ref<engine::Spline> trackPath;
    // One every trackStep units along the path, in order: waypoint k lies at (k + 1) × trackStep.
    static inline std::vector<Waypoint> trackWaypoints;
    // Every kart in creation order; a kart's index here is its id.
    static inline std::vector<engine::Ref<KartScript>> kartList;
    // Karts on the track that take no part in the race (a time trial's ghost): the track's winds still
    // carry them, as they carried the run they replay.
    static inline std::vector<engine::Ref<KartScript>> ghostList;
    static inline std::vector<engine::Ref<ItemBlock>> blockList;
    static inline std::vector<engine::Ref<engine::GameObject>> introCameraList;
    static inline std::vector<engine::Ref<engine::GameObject>> tvCameraList;
    static inline std::vector<engine::Ref<engine::GameObject>> tvCameraDummyList;
    static inline float trackLength = 0.0f; // world units
    static inline int trackStep = 10;       // world units between waypoints
    // Fraction of each half-width of the road that lane points may use.
    static inline float trackAIBorder = 0.8f;
    static inline float trackFirstWaypointAlpha = 0.0f;
    static inline float trackLastWaypointAlpha = 0.0f;
    // Parents of every kart's alignment marker and skid marks.
    static inline engine::Ref<engine::GameObject> kartAlignHelpers;
    static inline engine::Ref<engine::GameObject> kartSkidMarks;
    // Seconds each intro camera flies.
    static inline float introCameraAnimationDuration = 0.0f;
    // Per road mesh, by its object's name: the cumulative triangle counts of its sub-meshes, its whole
    // triangle index array (three vertex indices a triangle), and its renderer (material slot k draws
    // sub-mesh k).
    static inline std::map<std::string, std::vector<int>> streetSubMeshData;
    static inline std::map<std::string, std::vector<int>> streetTriangleData;
    static inline std::map<std::string, engine::Ref<engine::MeshRenderer>> streetRendererData;
    static inline bool pDebug = true;

    // Measures the waypoints along trackPath, collects the camera dummies, dresses vents and turbo pads and
    // builds the road mesh tables of the track object. Needs trackPath.
    static void Initialize(engine::GameObject* aTrackObject);
    static void SetupStreetSubMeshData(engine::GameObject* aTrackObject);

    // --- the track's rules ---------------------------------------------------------------------------------
    // The path's point at a normalized distance, in world space (the path object's translation applied).
    static engine::Vector3 PathPoint(float anAlpha);
    // The index of the first waypoint strictly beyond a track progression; past the last one it wraps to
    // 0. -1 without waypoints.
    static int WaypointAhead(float aTrackProgression);
    // A point across the road at waypoint k: lane fraction 0 is the left usable edge, 1 the right one.
    static engine::Vector3 LanePoint(int aWaypoint, float aLaneFraction);
    // The sub-mesh holding triangle t of a road mesh's table (the first k with t < entry k), or -1.
    static int SubMeshOfTriangle(const std::vector<int>& aCumulativeCounts, int aTriangle);
};

} // namespace game
