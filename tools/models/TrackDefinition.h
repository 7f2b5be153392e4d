// A track's compact definition, read from assets/tracks/<Track>.json: the closed centre line with height and
// widths, the surfaces and features along it (as fractions of the lap, offsets in metres, negative = left),
// the scenery rules, and the sky, fog and light.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <filesystem>
#include <string>
#include <vector>

namespace models {

using engine::Color;
using engine::Vector3;

struct TrackFeature {
    float at = 0.0f;
    float offset = 0.0f;
    float radius = 2.5f;
    std::string kind;
};

struct TrackRange {
    float from = 0.0f;
    float to = 0.0f;
    std::string material;
};

struct TrackRamp {
    float at = 0.0f;
    float length = 14.0f;
    float height = 2.0f;
};

struct TrackShortcut {
    float from = 0.0f;
    float to = 0.0f;
    int side = -1; // -1 left, 1 right
    float bulge = 0.0f;
    float width = 8.0f;
    std::string material;
};

struct TrackCrateRow {
    float at = 0.0f;
    int count = 4;
};

struct PropRule {
    std::vector<std::string> types;
    float from = 0.0f, to = 1.0f;
    float spacing = 20.0f;
    int side = 0; // -1 left, 1 right, 0 both
    float nearDistance = 4.0f, farDistance = 30.0f;
};

struct Landmark {
    std::string type;
    Vector3 position;
    float yaw = 0.0f;
    float scale = 1.0f;
};

struct RoadMaterialStyle {
    std::string name;
    std::string style; // texture painter: asphalt, boardwalk, dirt, snow, sand, basalt, grass, mud, ash, ...
    Color tint = Color::white();
};

struct TrackDefinition {
    std::string name;
    std::string displayName;
    std::uint32_t seed = 1;
    // x, z and height y of each knot, and the road width there.
    std::vector<Vector3> knots;
    std::vector<float> knotWidths;
    // Corner-cutting passes over the knots before the centre line is built: each pass replaces every edge
    // by its quarter points, spreading a corner's turn over its two edges, so the knots mark where the road
    // turns and the curve between them stays within what a kart can steer at speed.
    int cornerPasses = 0;
    // The knots' ground plan (and the landmarks and the sea with it) spread out by this factor, so every bend
    // opens up in proportion.
    float layoutScale = 1.0f;
    float roadWidth = 12.0f;
    float kerbWidth = 1.2f;
    float shoulderWidth = 5.0f;
    float bankFactor = 220.0f;
    float maxBank = 10.0f;
    std::string roadMaterial;
    std::string shoulderMaterial;
    std::string kerbMaterial = "Kerb";
    std::vector<RoadMaterialStyle> materials;
    std::vector<TrackRange> surfaces;
    std::vector<TrackRamp> ramps;
    std::vector<TrackShortcut> shortcuts;
    std::vector<TrackFeature> pads, puddles, hazards, vents, stars, dynamicProps;
    std::vector<TrackCrateRow> crateRows;
    std::vector<PropRule> props;
    std::vector<Landmark> landmarks;
    // Look.
    Color skyTop, skyHorizon, fogColor, sunColor, ambientColor, shadowColor, groundColor, groundColor2;
    float fogDensity = 0.002f;
    Vector3 sunDirection{0.4f, -0.8f, 0.35f};
    float hills = 6.0f;
    // The sky tube's clouds: the share of the sky they cover (0 clear, 1 overcast) and their sunlit and
    // shaded colours; and how high the far hills rise over the horizon, degrees (0: open sea or plain).
    float cloudCover = 0.4f;
    Color cloudLight, cloudShade;
    float farHills = 2.5f;
    bool water = false;
    float waterLevel = -2.0f;
    Color waterColor;
    Vector3 seaDirection{1, 0, 0};
    float seaDistance = 150.0f;
    bool lavaGlow = false;
};

// Throws std::runtime_error naming the file and the fault.
TrackDefinition LoadTrackDefinition(const std::filesystem::path& file);

} // namespace models
