// A small map of the track on a player's view of the race display: the track's path drawn as a light road
// with a dark edge, and a dot for every kart. The players' dots are bigger, ringed in white and in the
// colours of their tags (player one blue, player two red); the computer drivers' are small and white.
//
// The road is laid out once a race, when the track's path is there and whenever the map's size changes;
// each frame only the dots are added, into storage kept from frame to frame, so a race in progress
// allocates nothing here. The race display adds one to each view in windowed runs only.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UIWidget.h"

#include <vector>

namespace engine {
class Spline;
}

namespace game {

class KartController;

class Minimap : public engine::UIWidget {
public:
    // Points along the path the road is drawn through.
    static constexpr int kPathSamples = 160;
    // Sizes as parts of the map's smaller side.
    static constexpr float kInset = 0.1f; // the track keeps this far from the map's edge
    static constexpr float kRoadWidth = 0.055f;
    static constexpr float kEdgeWidth = 0.095f;
    static constexpr float kComputerDot = 0.075f;
    static constexpr float kPlayerDot = 0.13f;
    static constexpr float kRingWidth = 0.03f; // around a player's dot

    static engine::Color PlayerColour(int aPlayerID);

    // The player whose view the map is on (a playerID); that player's dot lies over every other.
    int viewPlayer = 0;

    // Unlike other widgets it has a frame hook: the road follows the path of this race and the map's size.
    void Awake() override {}
    void LateUpdate() override;

    const engine::Texture* mainTexture() const override;
    void Fill(engine::UIGeometry& geometry, float alpha) const override;

    // Where a point of the world lands on the map, in the widget's local units: the path's box fills the
    // map inside its inset at one scale for both directions, world x to the right and world z up.
    engine::Vector2 MapPoint(engine::Vector3 aWorld) const;
    // Whether the road is laid out for the current path.
    bool hasRoad() const { return !pRoad.vertices().empty(); }

private:
    void LayOutRoad(engine::Spline& aPath);
    void AddSegment(engine::Vector2 aFrom, engine::Vector2 aTo, float aWidth, engine::Color aColour);
    void AddDisc(engine::UIGeometry& aGeometry, engine::Vector2 aCentre, float aDiameter,
                 engine::Color aColour) const;
    void AddKartDot(engine::UIGeometry& aGeometry, const KartController& aKart, float anAlpha) const;
    float Side() const;

    engine::Ref<engine::Spline> pPath; // the path the road was laid out for
    engine::Rect pLaidOutIn;           // and the rectangle
    engine::Vector2 pWorldCentre;      // of the path's box, world x and z
    float pScale = 0.0f;               // map units a world unit
    engine::Vector3 pPathOffset;       // the path object's translation
    // The road's quads at full alpha; Fill copies them with the frame's alpha.
    engine::UIGeometry pRoad;
};

} // namespace game
