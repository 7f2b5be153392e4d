// Builds a track scene from its definition: the road with kerbs and slow shoulders, overlays, walls, the
// path, cameras, grid, scenery and terrain, sky, and the baked vertex light of all of it.
#pragma once

#include "engine/spline/SplineCurve.h"
#include "tools/common/image/Image.h"
#include "tools/models/GltfWriter.h"
#include "tools/models/MaterialLibrary.h"
#include "tools/models/TrackDefinition.h"
#include "tools/models/vLighterData.h"

namespace models {

class TrackBuilder {
public:
    TrackBuilder(const TrackDefinition& definition, MaterialLibrary& materials);

    // The scene: roots T + "_Prefab", "Path_Prefab", "Dummies_Prefab", "Misc_Prefab", "Skybox_Prefab", and
    // the clip T + "Dummies".
    GltfDocument Build();
    // A stylised map of the track for the loading screen.
    tools::Image TrackImage() const;
    // The light stack the scene was baked with.
    const vLighterData& lighterData() const { return lighterData_; }

    // One cross-section of the road every couple of metres.
    struct Row {
        float s = 0.0f;
        Vector3 centre, tangent, right, up;
        float halfWidth = 6.0f;
        float shoulderLeft = 5.0f, shoulderRight = 5.0f;
        bool lipTop = false; // the step to the next row is a ramp's lip, dropping back to the road
    };
    const std::vector<Row>& rows() const { return rows_; }
    // Knots of the race path: the centre line on the drivable surface, over the ramps too.
    std::vector<Vector3> PathKnots() const;

private:
    // Scenery placed so far (centre, radius), kept clear of each other.
    std::vector<std::pair<Vector3, float>> placedProps_;

    void BuildRows();
    Row RowAt(float s) const;
    std::string RoadMaterialAt(float s) const;
    float RampHeight(float s) const;
    Vector3 Surface(const Row& row, float offset) const;

    SceneNode BuildTrackObject();
    void AddRoadChunks(SceneNode& track);
    void AddRowVertices(MeshData& mesh, const Row& row, Vector3 normal) const;
    void AddRowQuads(MeshData& mesh, std::uint32_t a, std::uint32_t b, const std::string& material) const;
    SceneNode BuildRampLip(const Row& top, const Row& foot, int index) const;
    void AddShortcuts(SceneNode& track);
    void AddOverlays(SceneNode& track);
    void AddWalls(SceneNode& track);
    SceneNode WallBox(const std::string& name, Vector3 p0, Vector3 p1, Vector3 up, Vector3 outward,
                      float height, float thickness) const;
    void AddMarkers(SceneNode& track);
    void AddScenery(SceneNode& track);
    // A grandstand with a cheering crowd by the start and a turning windmill further on, both well clear
    // of the road and without colliders.
    void AddAmbience(SceneNode& track);
    void AddTerrain(SceneNode& track);
    // The terrain's height at a point, and the highest terrain or road within a cell of it.
    float TerrainHeight(float x, float z) const;
    float HighestGroundNear(Vector3 position) const;
    SceneNode BuildPath() const;
    SceneNode BuildDummies(AnimationClip& clip) const;
    SceneNode BuildMisc() const;
    SceneNode BuildSkybox() const;
    // The sky tube: an open band round the whole track showing the track's sky picture (clouds, sun, haze)
    // from the horizon up, turned slowly about its upright axis by its component.
    SceneNode BuildSkyTube() const;
    void Bake(SceneNode& track);
    bool ClearOfRoads(Vector3 position, float radius) const;
    float RoadClearance(Vector3 position) const;
    void DefineMaterials();

    const TrackDefinition& def_;
    MaterialLibrary& materials_;
    engine::SplineCurve path_;
    std::vector<Row> rows_;
    // Centre lines of the shortcuts, for keeping scenery off them.
    std::vector<std::vector<Row>> shortcutRows_;
    vLighterData lighterData_;
    std::vector<PointLight> lavaLights_;
};

} // namespace models
