// The engine sounds of a player's kart and the sounds the race logic asks the audio manager for.
#include "KartTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputSystem.h"
#include "game/audio/GlobalAudio.h"

namespace game::testing {
namespace {

// Player one's engine sources are checked by setting the kart's state by hand and calling
// UpdateEngineSound directly, so no driving physics decides the numbers.
TEST_F(PadTest, ThePlayersEngineFollowsSpeedThrottleAndDrift) {
    Data::sfxVolume = 0.5f;
    KartScript* kart = AddKart("Rhino", {0, 0, -200});
    KartController& controller = *kart->controller;
    Frames(3);
    // Stops the test here if a source is missing, because the lines below dereference all three.
    ASSERT_TRUE(controller.tEngineLoop && controller.tEngineIdle && controller.tKartSlide);
    EXPECT_TRUE(controller.tEngineLoop->loop);
    EXPECT_EQ(controller.tEngineLoop->priority, 2);
    EXPECT_EQ(controller.tEngineIdle->priority, 1);
    EXPECT_EQ(controller.tKartSlide->priority, 3);
    EXPECT_EQ(AddKart("Croc", {20, 0, -200})->controller->tEngineLoop, nullptr)
        << "computer drivers are quiet";

    struct Case {
        const char* name;
        LevelScript::gameState state;
        float speed;
        bool throttleKey, drifting;
        // Expected volumes of the three sources, with the effects volume at 0.5, and the loop's
        // pitch.
        float loop, idle, slide, pitch;
    };
    // In the countdown and the race the idle volume fits 0.5 * (1 - speed / 40) and the pitch 1 +
    // 0.013 * speed, but not below 1: speed 10 gives 0.375 and 1.13, speed -5 gives 0.5625 and 1.
    // Intro and finish silence all three sources.
    const Case cases[] = {
        {"cruising", LevelScript::RACE, 20, false, false, 0.25f, 0.25f, 0, 1.26f},
        {"pulling away with W held", LevelScript::RACE, 4, true, false, 0.45f, 0.45f, 0, 1.052f},
        {"drifting", LevelScript::RACE, 10, false, true, 0.25f, 0.375f, 0.5f, 1.13f},
        {"reversing", LevelScript::RACE, -5, false, false, 0, 0.5625f, 0, 1},
        {"top speed in the countdown", LevelScript::COUNTDOWN, 40, false, false, 0.25f, 0, 0, 1.52f},
        {"intro", LevelScript::INTRO, 20, false, false, 0, 0, 0, 1.26f},
        {"finished", LevelScript::FINISHED, 20, false, false, 0, 0, 0, 1.26f},
    };
    engine::InputSystem& input = engine::Input::system();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level->levelState = c.state;
        // The key is set before the frame so that the frame's input update can take it in.
        input.SimulateKey(engine::KeyCode::W, c.throttleKey);
        Frames(1);
        // Speed, ground contact and drift are set after the frame, since the kart's own update
        // could overwrite them. No frame may run between here and the checks.
        kart->currentSpeed = c.speed;
        kart->isGrounded = true;
        controller.drift = c.drifting;
        controller.tEngineLoop->pitch = 1.26f; // what the silent states leave alone
        controller.UpdateEngineSound();
        EXPECT_NEAR(controller.tEngineLoop->volume, c.loop, 1e-5f);
        EXPECT_NEAR(controller.tEngineIdle->volume, c.idle, 1e-5f);
        EXPECT_NEAR(controller.tKartSlide->volume, c.slide, 1e-5f);
        EXPECT_NEAR(controller.tEngineLoop->pitch, c.pitch, 1e-5f);
    }

    // The last case left the speed at 20, which gives an idle volume of 0.25 in a race, so the
    // zero below can come only from the mute.
    level->levelState = LevelScript::RACE;
    Data::muteAllSound = true;
    controller.UpdateEngineSound();
    EXPECT_FLOAT_EQ(controller.tEngineIdle->volume, 0.0f) << "all sound muted";
    Data::muteAllSound = false;
}

// Registers an audio manager for the race logic to find through Scripts, and clears that static
// pointer before the base fixtures are torn down.
class RingSounds : public RingTest {
protected:
    RingSounds() {
        audio = GameObject::Create("GameAudio")->AddComponent<GlobalAudio>();
        Scripts::audioManager = audio;
    }
    ~RingSounds() override { Scripts::audioManager = nullptr; }
    // The flat effects the race asked for: the audio manager logs each one it plays ("Lap_SFX - True -
    // False"), or names the file it could not find.
    int Asked(const std::string& aSound) const {
        // "Interface/Lap" becomes "Lap_SFX". A name without a slash is kept whole, because npos +
        // 1 wraps round to 0.
        const std::string clip = aSound.substr(aSound.rfind('/') + 1) + "_SFX";
        int count = 0;
        // Counts over the whole log so far, so results are running totals. Either form of line
        // counts, so the sound file need not exist.
        for (const std::string& line : lines)
            if (line.rfind(clip + " - ", 0) == 0 ||
                line.find("Audio/SFX/" + aSound + "_SFX") != std::string::npos)
                ++count;
        return count;
    }
    GlobalAudio* audio = nullptr;
};

TEST_F(RingSounds, APlayerHearsEachLapAndTheFinalLapJingleAtTheLastLap) {
    LevelScript* flow = BuildRace(LevelScript::COUNTDOWN);
    // Player one is the last kart of the grid.
    KartScript* player = TrackData::kartList.back().get();
    ASSERT_FALSE(player->controller->isAIController);
    for (const auto& kart : TrackData::kartList)
        if (kart.get() != player) engine::Object::Destroy(kart->gameObject());
    const auto visit = [&](float aProgression) {
        player->rigidBody->setPosition(TrackData::PathPoint(aProgression) + Vector3{0, 0.3f, 0});
        Frames(2);
    };
    int laps = 0, jingles = 0;
    // With three laps to race, the third crossing starts the final lap and brings the one jingle;
    // a fourth would finish the race.
    for (int crossing = 1; crossing <= 3; ++crossing) {
        visit(0.504f);
        visit(0.003f);
        EXPECT_EQ(player->controller->laps, crossing);
        laps = Asked("Interface/Lap");
        jingles = Asked("Jingles/FinalLap");
        EXPECT_EQ(laps, crossing);
        EXPECT_EQ(jingles, crossing == 3 ? 1 : 0);
    }
    EXPECT_TRUE(player->controller->IsInvoking("ResumeGameMusic"));
    Seconds(3.1f);
    EXPECT_FALSE(player->controller->IsInvoking("ResumeGameMusic"));
    // The state never left the countdown, so the lap count and its sounds do not depend on the
    // race state.
    EXPECT_EQ(flow->levelState, LevelScript::COUNTDOWN);
}

TEST_F(RingSounds, VoicesAreSilentOnceTheRaceIsOverAndComputerDriversPauseBetweenLines) {
    BuildRace(LevelScript::RACE);
    KartScript* player = TrackData::kartList.back().get();
    KartScript* driver = TrackData::kartList.front().get();
    player->controller->hitItemRocket();
    const std::string playerVoice = "Characters/Rhino/RhinoHit";
    EXPECT_EQ(Asked(playerVoice), 1) << "a player always speaks, as a flat sound";
    driver->controller->pSpeechDelay = 0.0f;
    driver->controller->PlayCharacterSFX("Characters/Cat/CatCheer");
    EXPECT_FLOAT_EQ(driver->controller->pSpeechDelay, 0.3f);
    // A value other than 0.3 shows whether the call spoke: a spoken line would have set the delay
    // back to 0.3.
    driver->controller->pSpeechDelay = 0.2f;
    driver->controller->PlayCharacterSFX("Characters/Cat/CatCheer");
    EXPECT_FLOAT_EQ(driver->controller->pSpeechDelay, 0.2f) << "still pausing: no line";

    Scripts::levelScript->levelState = LevelScript::FINISHED;
    player->controller->PlayCharacterSFX(playerVoice);
    // Still the one line from the rocket hit, as the total would be 2 had the finished race let
    // the voice through.
    EXPECT_EQ(Asked(playerVoice), 1);
}

} // namespace
} // namespace game::testing
