// The wrong-way rule on the ring: a player's kart held at a heading against the path, over time, raises the
// notice in the player's race data only after a second, and only turning clearly round clears it.
#include "KartTestSupport.h"
#include "game/race/WrongWayWatch.h"

#include <cmath>

namespace game::testing {
namespace {

class WrongWayRace : public RingTest {
protected:
    KartScript* Player() {
        for (const auto& kart : TrackData::kartList)
            if (!kart->controller->isAIController) return kart.get();
        return nullptr;
    }

    // The kart turned this many degrees away from the path's direction where it stands.
    void Face(KartScript& aKart, float aDegreesFromPath) {
        const Vector3 path =
            TrackData::trackPath->GetTangentAtNormalizedDistance(aKart.controller->trackProgression);
        const float along = std::atan2(path.x, path.z) * engine::Mathf::Rad2Deg;
        aKart.transform()->setRotation(Quaternion::Euler(0.0f, along + aDegreesFromPath, 0.0f));
    }

    // Holds the heading for some seconds; whether the notice showed at the end in the kart's player slot.
    bool HoldHeading(KartScript& aKart, float aDegreesFromPath, float aSeconds) {
        for (int frame = 0; frame < static_cast<int>(std::lround(aSeconds / 0.02f)); ++frame) {
            Face(aKart, aDegreesFromPath);
            Frames(1);
        }
        return GameData::playerData[static_cast<std::size_t>(aKart.controller->playerID)]
            .playerControllerWrongWay;
    }
};

TEST_F(WrongWayRace, TheNoticeShowsAfterASecondAgainstThePathAndGoesOnceTurnedRound) {
    BuildRace(LevelScript::RACE);
    KartScript* player = Player();
    ASSERT_TRUE(player);
    struct Step {
        const char* what;
        float degreesFromPath;
        float seconds;
        bool shows;
    };
    // One drive, step after step: the notice carries over from the step before.
    const Step steps[] = {
        {"along the path", 0, 2.0f, false},
        {"across the road", 80, 2.0f, false},
        {"backwards, not yet a second", 180, 0.8f, false},
        {"backwards past a second", 180, 0.4f, true},
        {"round to across the road: not clearly turned", 80, 1.0f, true},
        {"clearly round", 30, 0.1f, false},
        {"slanting back, just under a second", 120, 0.9f, false},
        {"along again resets the time", 0, 0.1f, false},
        {"slanting back, under a second again", 120, 0.9f, false},
        {"slanting back past a second", 120, 0.3f, true},
    };
    for (const Step& step : steps)
        EXPECT_EQ(HoldHeading(*player, step.degreesFromPath, step.seconds), step.shows) << step.what;
}

TEST_F(WrongWayRace, NoNoticeBeforeTheStartNorOnceFinished) {
    LevelScript* level = BuildRace(LevelScript::COUNTDOWN);
    KartScript* player = Player();
    ASSERT_TRUE(player);
    EXPECT_FALSE(HoldHeading(*player, 180, 2.0f)) << "the grid is no place for the notice";
    level->levelState = LevelScript::RACE;
    EXPECT_TRUE(HoldHeading(*player, 180, 1.2f));
    player->controller->isFinished = true;
    EXPECT_FALSE(HoldHeading(*player, 180, 0.1f)) << "a finished player is driven by the autopilot";
}

TEST_F(WrongWayRace, OnASplitScreenEachPlayerIsToldAlone) {
    GameData::splitScreen = true;
    BuildRace(LevelScript::RACE);
    std::vector<KartScript*> players;
    for (const auto& kart : TrackData::kartList)
        if (!kart->controller->isAIController) players.push_back(kart.get());
    ASSERT_EQ(players.size(), 2u);
    for (int frame = 0; frame < 60; ++frame) {
        Face(*players[0], 180);
        Face(*players[1], 0);
        Frames(1);
    }
    const int first = players[0]->controller->playerID, second = players[1]->controller->playerID;
    EXPECT_TRUE(GameData::playerData[static_cast<std::size_t>(first)].playerControllerWrongWay);
    EXPECT_FALSE(GameData::playerData[static_cast<std::size_t>(second)].playerControllerWrongWay);
}

} // namespace
} // namespace game::testing
