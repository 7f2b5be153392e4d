// The minimap's road, laid out from the track's path, and its kart dots.
#include "game/ui/Minimap.h"

#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"
#include "engine/ui/UIAtlas.h"
#include "game/race/KartController.h"
#include "game/race/KartScript.h"
#include "game/race/TrackData.h"

#include <algorithm>
#include <limits>

namespace game {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// Draws the track from above, fitted to the widget, with a dot for each kart. LateUpdate compares
// the current path and rectangle with those last laid out and calls LayOutRoad when either
// differs. LayOutRoad samples the path, sets the scale and centre and stores the road's quads in
// pRoad. Fill copies those quads and adds the dots on top. Road and dots both go through MapPoint,
// so they line up as long as pScale, pWorldCentre and pLaidOutIn come from the same layout.
const engine::Rect& DiscUv() {
    static const engine::Rect uv = [] {
        const auto& atlas = engine::UIAtlas::Shared();
        const engine::UISpriteData* disc = atlas ? atlas->GetSprite("MinimapDot") : nullptr;
        if (!disc) return engine::Rect{};
        return atlas->PixelsToUv(static_cast<float>(disc->x), static_cast<float>(disc->y),
                                 static_cast<float>(disc->width), static_cast<float>(disc->height));
    }();
    return uv;
}

// The middle of the disc: plain colour for the road's straight parts.
Vector2 DiscCentreUv() {
    // DiscUv works out its rectangle once and keeps it, so the atlas must be there before the
    // first layout or dot asks for it.
    return DiscUv().center();
}

const Color kRoad{0.93f, 0.93f, 0.97f, 0.95f};
const Color kEdge{0.1f, 0.07f, 0.2f, 0.85f};
const Color kComputer{1.0f, 1.0f, 1.0f, 1.0f};
const Color kComputerRing{0.1f, 0.07f, 0.2f, 1.0f};

Color WithAlpha(Color aColour, float anAlpha) {
    aColour.a *= anAlpha;
    return aColour;
}

} // namespace

Color Minimap::PlayerColour(int aPlayerID) {
    // The colours of the players' tags.
    return aPlayerID == 2 ? Color{0.94f, 0.27f, 0.23f, 1.0f} : Color{0.18f, 0.56f, 0.94f, 1.0f};
}

float Minimap::Side() const {
    // The shorter side sets the scale and every line and dot size, so the map keeps its
    // proportions in a widget that is not square.
    return std::min(width, height);
}

void Minimap::LateUpdate() {
    engine::Spline* path = TrackData::trackPath.get();
    if (!path) {
        // Forgetting the path as well as the road makes the next path count as new.
        pPath = nullptr;
        pRoad.Clear();
        return;
    }
    // This compares which path it is, not its shape: a path moved or edited in place keeps the
    // road already laid out.
    if (path == pPath.get() && localRect() == pLaidOutIn) return;
    LayOutRoad(*path);
}

void Minimap::LayOutRoad(engine::Spline& aPath) {
    pPath = &aPath;
    pLaidOutIn = localRect();
    // The samples are taken as relative to the path object, so its position is added back wherever
    // they become world points.
    pPathOffset = aPath.transform()->position();
    std::vector<Vector2> points;
    points.reserve(kPathSamples);
    Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // The bounds start inside out, so the first sample sets both.
    Vector2 high{-low.x, -low.y};
    for (int i = 0; i < kPathSamples; ++i) {
        // The fraction stays below 1, so the start is not sampled twice; the modulo below joins
        // the last point to the first.
        const Vector3 point = aPath.GetPointAtNormalizedDistance(static_cast<float>(i) / kPathSamples);
        points.push_back({point.x, point.z});
        low = {std::min(low.x, point.x), std::min(low.y, point.z)};
        high = {std::max(high.x, point.x), std::max(high.y, point.z)};
    }
    const float usable = 1.0f - 2.0f * kInset;
    // The floor of 1 keeps the division below from failing when all samples coincide. With an
    // inset of 0.1, a side of 200 and a track 400 by 250, the scale is 200 * 0.8 / 400 = 0.4.
    const float extent = std::max({high.x - low.x, high.y - low.y, 1.0f});
    pScale = Side() * usable / extent;
    pWorldCentre = {(low.x + high.x) * 0.5f + pPathOffset.x, (low.y + high.y) * 0.5f + pPathOffset.z};

    pRoad.Clear();
    const float side = Side();
    // The whole edge goes in before the road, because later quads lie on top; segment by segment,
    // each new edge would cover road already drawn.
    for (const float widthPart : {kEdgeWidth, kRoadWidth}) {
        const Color colour = widthPart == kEdgeWidth ? kEdge : kRoad;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vector2 from = MapPoint({points[i].x + pPathOffset.x, 0.0f, points[i].y + pPathOffset.z});
            const Vector2& next = points[(i + 1) % points.size()];
            const Vector2 to = MapPoint({next.x + pPathOffset.x, 0.0f, next.y + pPathOffset.z});
            AddSegment(from, to, side * widthPart, colour);
            // Round joints, so the corners show no notches.
            AddDisc(pRoad, from, side * widthPart, colour);
        }
    }
}

Vector2 Minimap::MapPoint(Vector3 aWorld) const {
    const Vector2 centre = pLaidOutIn.center();
    // World z becomes map y, and pWorldCentre.y holds a z; height is ignored. At a scale of 0.4, a
    // point 50 units along x from the centre lands 20 to the right.
    return {centre.x + (aWorld.x - pWorldCentre.x) * pScale, centre.y + (aWorld.z - pWorldCentre.y) * pScale};
}

void Minimap::AddSegment(Vector2 aFrom, Vector2 aTo, float aWidth, Color aColour) {
    const Vector2 along{aTo.x - aFrom.x, aTo.y - aFrom.y};
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    // Two samples at the same spot give no direction, and the next line would divide by zero.
    if (length <= 0.0f) return;
    // The perpendicular, half the width long. For along (3, 4) and width 10 it is (-4, 3), whose
    // length is 5.
    const Vector2 across{-along.y / length * aWidth * 0.5f, along.x / length * aWidth * 0.5f};
    const Vector2 uv = DiscCentreUv();
    // Bottom-left, top-left, top-right, bottom-right of the quad the root expects.
    auto& vertices = pRoad.vertices();
    vertices.push_back({{aFrom.x - across.x, aFrom.y - across.y}, uv, aColour});
    vertices.push_back({{aFrom.x + across.x, aFrom.y + across.y}, uv, aColour});
    vertices.push_back({{aTo.x + across.x, aTo.y + across.y}, uv, aColour});
    vertices.push_back({{aTo.x - across.x, aTo.y - across.y}, uv, aColour});
}

void Minimap::AddDisc(engine::UIGeometry& aGeometry, Vector2 aCentre, float aDiameter, Color aColour) const {
    const float half = aDiameter * 0.5f;
    aGeometry.AddQuad({aCentre.x - half, aCentre.y - half, aDiameter, aDiameter}, DiscUv(), aColour);
}

const engine::Texture* Minimap::mainTexture() const {
    const auto& atlas = engine::UIAtlas::Shared();
    return atlas ? atlas->texture().get() : nullptr;
}

void Minimap::Fill(engine::UIGeometry& geometry, float alpha) const {
    if (!hasRoad() || !pPath) return;
    auto& vertices = geometry.vertices();
    // Each vertex is copied, so the alpha does not build up in the stored road from one fill to
    // the next.
    for (engine::UIGeometry::Vertex vertex : pRoad.vertices()) {
        vertex.color.a *= alpha;
        vertices.push_back(vertex);
    }
    // The computer drivers first, then the other player, then the view's own on top.
    enum class Layer { Computer, OtherPlayer, OwnPlayer };
    const auto layerOf = [this](const KartController& aKart) {
        // The computer test comes first, so a computer kart never counts as a player, whatever its
        // playerID.
        if (aKart.isAIController) return Layer::Computer;
        return aKart.playerID == viewPlayer ? Layer::OwnPlayer : Layer::OtherPlayer;
    };
    for (const Layer layer : {Layer::Computer, Layer::OtherPlayer, Layer::OwnPlayer})
        for (const auto& kart : TrackData::kartList) {
            const KartController* controller = kart ? kart->controller.get() : nullptr;
            if (controller && layerOf(*controller) == layer) AddKartDot(geometry, *controller, alpha);
        }
}

void Minimap::AddKartDot(engine::UIGeometry& aGeometry, const KartController& aKart, float anAlpha) const {
    const float side = Side();
    // A kart out by the road's edge, or off the track, keeps its whole dot on the map.
    const float radius =
        side * (aKart.isAIController ? kComputerDot + kRingWidth : kPlayerDot + 2.0f * kRingWidth) * 0.5f;
    Vector2 at = MapPoint(aKart.transform()->position());
    // std::clamp needs its lower bound no greater than the upper, so the rectangle must be at
    // least as wide and high as the dot with its rings.
    at.x = std::clamp(at.x, pLaidOutIn.x + radius, pLaidOutIn.xMax() - radius);
    at.y = std::clamp(at.y, pLaidOutIn.y + radius, pLaidOutIn.yMax() - radius);
    if (aKart.isAIController) {
        AddDisc(aGeometry, at, side * (kComputerDot + kRingWidth), WithAlpha(kComputerRing, anAlpha));
        AddDisc(aGeometry, at, side * kComputerDot, WithAlpha(kComputer, anAlpha));
        return;
    }
    // Drawn from the outside in: dark ring, white ring, player's colour. The diameters differ by
    // kRingWidth, so each ring shows half that width around the next disc.
    AddDisc(aGeometry, at, side * (kPlayerDot + 2.0f * kRingWidth), WithAlpha(kComputerRing, anAlpha));
    AddDisc(aGeometry, at, side * (kPlayerDot + kRingWidth), WithAlpha(Color::white(), anAlpha));
    AddDisc(aGeometry, at, side * kPlayerDot, WithAlpha(PlayerColour(aKart.playerID), anAlpha));
}

} // namespace game
