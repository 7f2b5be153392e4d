// The minimap on the ring road (radius 60 round the origin): the road laid out inside the map's inset at one
// scale, and each kart's dot where its kart stands, the player's in player one's colour, frame after frame.
#include "game/ui/Minimap.h"

#include "../race/karts/KartTestSupport.h"
#include "engine/ui/UIGeometry.h"

namespace game::testing {
namespace {

class MinimapRace : public RingTest {
protected:
    static constexpr float kSide = 200.0f;

    Minimap* AddMap() {
        auto* map = GameObject::Create("Map")->AddComponent<Minimap>();
        map->width = map->height = kSide;
        return map;
    }

    // The centre of each quad of the given colour.
    static std::vector<engine::Vector2> Centres(const engine::UIGeometry& aGeometry, engine::Color aColour) {
        std::vector<engine::Vector2> centres;
        const auto& vertices = aGeometry.vertices();
        for (std::size_t quad = 0; quad + 3 < vertices.size(); quad += 4)
            if (vertices[quad].color == aColour)
                centres.push_back({(vertices[quad].position.x + vertices[quad + 2].position.x) * 0.5f,
                                   (vertices[quad].position.y + vertices[quad + 2].position.y) * 0.5f});
        return centres;
    }
};

TEST_F(MinimapRace, TheRoadFillsTheMapInsideItsInsetAndEveryKartHasItsDot) {
    KartPlayer::autopilot = true;
    BuildRace(LevelScript::RACE);
    Minimap* map = AddMap();
    Frames(1);
    ASSERT_TRUE(map->hasRoad());
    // 120 units of ring across 200 less two insets of 20: 4/3 map units a world unit, north up.
    const float reach = kSide * (1.0f - 2.0f * Minimap::kInset) / 2.0f;
    const std::pair<Vector3, engine::Vector2> places[] = {{{60, 0, 0}, {reach, 0}},
                                                          {{0, 0, 60}, {0, reach}},
                                                          {{-60, 0, 0}, {-reach, 0}},
                                                          {{30, 5, -30}, {40, -40}}};
    for (const auto& [world, expected] : places) {
        const engine::Vector2 at = map->MapPoint(world);
        EXPECT_NEAR(at.x, expected.x, 1.0f) << world.x << " " << world.z;
        EXPECT_NEAR(at.y, expected.y, 1.0f) << world.x << " " << world.z;
    }

    engine::UIGeometry geometry;
    map->Fill(geometry, 1.0f);
    for (const auto& vertex : geometry.vertices()) {
        EXPECT_LE(std::abs(vertex.position.x), kSide / 2) << "nothing drawn outside the map";
        EXPECT_LE(std::abs(vertex.position.y), kSide / 2);
    }
    const auto computers = Centres(geometry, engine::Color::white());
    const auto players = Centres(geometry, Minimap::PlayerColour(0));
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(computers.size(), 8u) << "seven computer dots and the white ring round the player's";
    // A dot keeps whole on the map: the kart's place, held in from the edge by the dot's size.
    auto dotOf = [&](const KartScript& aKart) {
        const float radius =
            kSide / 2 *
            (aKart.controller->isAIController ? Minimap::kComputerDot + Minimap::kRingWidth
                                              : Minimap::kPlayerDot + 2 * Minimap::kRingWidth);
        const engine::Vector2 at = map->MapPoint(aKart.transform()->position());
        return engine::Vector2{std::clamp(at.x, -kSide / 2 + radius, kSide / 2 - radius),
                               std::clamp(at.y, -kSide / 2 + radius, kSide / 2 - radius)};
    };
    for (const auto& kart : TrackData::kartList) {
        const engine::Vector2 expected = dotOf(*kart);
        const auto& dots = kart->controller->isAIController ? computers : players;
        EXPECT_TRUE(std::any_of(dots.begin(), dots.end(), [&](engine::Vector2 aDot) {
            return std::abs(aDot.x - expected.x) < 0.01f && std::abs(aDot.y - expected.y) < 0.01f;
        })) << kart->controller->controllerCharacter;
    }

    // The dots follow the karts; the road stays as it was laid out.
    const std::size_t quads = geometry.vertices().size();
    Seconds(2.0f);
    engine::UIGeometry later;
    map->Fill(later, 0.5f);
    EXPECT_EQ(later.vertices().size(), quads);
    EXPECT_FLOAT_EQ(later.vertices().back().color.a, 0.5f) << "the map fades with its panel";
    engine::Color faded = Minimap::PlayerColour(0);
    faded.a = 0.5f;
    const auto moved = Centres(later, faded);
    ASSERT_EQ(moved.size(), 1u);
    const auto player = std::find_if(TrackData::kartList.begin(), TrackData::kartList.end(),
                                     [](const auto& aKart) { return !aKart->controller->isAIController; });
    ASSERT_NE(player, TrackData::kartList.end());
    const engine::Vector2 now = dotOf(**player);
    EXPECT_NEAR(moved.front().x, now.x, 0.01f);
    EXPECT_NEAR(moved.front().y, now.y, 0.01f);
    EXPECT_GT(std::abs(moved.front().y - players.front().y), 1.0f) << "two seconds of racing move the dot";
}

TEST_F(MinimapRace, AMapWithoutATrackDrawsNothing) {
    Minimap* map = AddMap();
    Frames(1);
    engine::UIGeometry geometry;
    map->Fill(geometry, 1.0f);
    EXPECT_FALSE(map->hasRoad());
    EXPECT_TRUE(geometry.vertices().empty());
}

} // namespace
} // namespace game::testing
