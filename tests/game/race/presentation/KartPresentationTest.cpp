// The kart's looks on the flat test pad: the driver's animation rules, skid marks while drifting on the
// road, the tank's shield timing and the light tint's turn-taking.
#include "game/race/presentation/KartPresentation.h"

#include "../karts/KartTestSupport.h"
#include "engine/animation/Animation.h"
#include "engine/render/Shader.h"
#include "engine/scene/Time.h"
#include "game/race/presentation/ShieldAnimationScript.h"
#include "game/race/presentation/Skidmarks.h"
#include "game/rendering/vLighterColorStream.h"

namespace game::testing {
namespace {

// The first test hands plain values to the driver's animation choice and compares the answers. The
// others put karts on the pad, set the controller's inputs by hand, run frames and then read what
// the kart's presentation has left in its public fields. Each pad test is one continuous timeline:
// waits add up and later checks rest on the state earlier steps left, so a changed wait shifts
// everything after it.
TEST(CharacterAnimationRules, ChooseTheDriversAnimationByRaceState) {
    struct Case {
        const char* name;
        DriverSituation situation;
        DriverAnimation expected;
    };
    // The rows read as level state, finished, driving forwards, steering, place. They pin the
    // borders: 0.05 gives Idle and 0.5 gives Right, but exactly 0.1 gives None, so both
    // comparisons are strict. Third place still wins and fourth loses, and a kart's own finish
    // counts even while the level is in RACE.
    const Case cases[] = {
        {"intro keeps the idle", {LevelScript::INTRO, false, true, 1.0f, 1}, DriverAnimation::None},
        {"countdown keeps the idle", {LevelScript::COUNTDOWN, false, true, -1.0f, 1}, DriverAnimation::None},
        {"straight ahead", {LevelScript::RACE, false, true, 0.05f, 1}, DriverAnimation::Idle},
        {"steering right", {LevelScript::RACE, false, true, 0.5f, 1}, DriverAnimation::Right},
        {"steering left", {LevelScript::RACE, false, true, -0.5f, 1}, DriverAnimation::Left},
        {"computer full lock", {LevelScript::RACE, false, true, 3.0f, 1}, DriverAnimation::Right},
        {"exactly at the threshold", {LevelScript::RACE, false, true, 0.1f, 1}, DriverAnimation::None},
        {"reversing", {LevelScript::RACE, false, false, 0.8f, 1}, DriverAnimation::Reverse},
        {"finished third", {LevelScript::FINISHED, true, true, 0.0f, 3}, DriverAnimation::Victory},
        {"finished fourth", {LevelScript::FINISHED, true, true, 0.0f, 4}, DriverAnimation::Defeat},
        {"finished while the others race",
         {LevelScript::RACE, true, true, 1.0f, 1},
         DriverAnimation::Victory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CharacterAnimation::Choose(c.situation), c.expected);
    }
}

// A computer driver without a path keeps the inputs the test gives it.
KartScript* Driver(const std::string& aCharacter, float aX, float aZ) {
    KartScript* kart = AddKart(aCharacter, {aX, 0.0f, aZ});
    // Full throttle from the start, so the waits in the tests are also the run-up; steering and
    // drift are left for each test to set.
    kart->controller->inputVerAxis = 1.0f;
    return kart;
}

TEST_F(PadTest, EveryKartCarriesItsDriverWithWheelsShadowAndEffects) {
    KartScript* kart = Driver("Croc", -100, -250);
    ASSERT_TRUE(kart->presentation);
    const KartPresentation& looks = *kart->presentation;
    ASSERT_TRUE(looks.pCharacter);
    EXPECT_TRUE(looks.pCharacter->transform()->IsChildOf(kart->kart->transform()));
    EXPECT_EQ(looks.pCharacterName, "Croc");
    EXPECT_TRUE(looks.pWheelLF && looks.pWheelRF && looks.pWheelsBack && looks.pKartShadow);
    EXPECT_NEAR(looks.pWheelCircumference, looks.pWheelRadius * engine::Mathf::PI, 1e-4f);
    EXPECT_TRUE(looks.pDriftParticle[0] && looks.pDriftParticle[1] && looks.pWheelSmoke[0]);
    ASSERT_TRUE(looks.pItemShield);
    // The shield is built with the kart but stays switched off until a tank is equipped.
    EXPECT_FALSE(looks.pItemShield->activeSelf());
    EXPECT_GT(looks.lightTint.materialCount, 0);

    // 0.6 is well past the 0.1 steering threshold, so the Right clip must play; its name is put
    // together from the character's name.
    kart->controller->inputHorAxis = 0.6f;
    Seconds(1.0f);
    auto* animation = looks.pCharacter->GetComponentInChildren<engine::Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->IsPlaying("CrocRight_Animation"));
    // Driving forward the wheels roll and the front ones steer by the input.
    EXPECT_NE(looks.pWheelRotation, 0.0f);
    EXPECT_NEAR(looks.pWheelLFDummy->localEulerAngles().z, 0.6f * KartPresentation::kSteerDegrees, 0.01f);
    // The shadow lies on the road under the kart.
    EXPECT_NEAR(looks.pKartShadow->position().y, 0.01f, 0.02f);

    // A hit overrides the steering animation for most of the hit clip.
    kart->controller->hitItemRocket();
    // The steering input is still 0.6 here, so without the override the Right clip would be chosen
    // again and hide the hit.
    Frames(2);
    EXPECT_TRUE(animation->IsPlaying("CrocHit_Animation"));
    EXPECT_GT(kart->presentation->pAnimationOverride, 0.0f);
}

TEST_F(PadTest, SkidMarksAreLaidOnlyWhileDriftingOnTheRoadAndKeepABoundedRing) {
    KartScript* kart = Driver("Cat", -100, -280);
    // This run-up gathers speed and also shows that plain driving lays nothing.
    Seconds(1.5f);
    KartPresentation& looks = *kart->presentation;
    Skidmarks& strip = *looks.pSkidMarkScript[0];
    EXPECT_EQ(strip.numMarks, 0) << "no marks without a drift";

    kart->controller->inputDrift = 1.0f;
    kart->Jump();
    Frames(3);
    EXPECT_EQ(strip.numMarks, 0) << "no marks while the hop lifts the kart";
    Seconds(1.0f);
    // Must stop the test on failure: with no marks the index below would start from -1. The count
    // goes on rising past the size of the ring, so the newest mark is found modulo maxMarks.
    ASSERT_GT(strip.numMarks, 0) << "marks once the kart has landed";
    EXPECT_NE(looks.pSkidMarkLastIndex[0], -1);
    // Intensity follows speed, at most 0.7.
    const markSection& newest =
        strip.skidmarks[static_cast<std::size_t>((strip.numMarks - 1) % strip.maxMarks)];
    // At a speed of 30 this expects 0.3; the cap takes over from 70 on. The tolerance allows for
    // speed gained since the mark was laid.
    EXPECT_NEAR(newest.intensity, std::min(0.7f, 0.01f * kart->currentSpeed), 0.05f);

    kart->controller->inputDrift = 0.0f;
    Frames(1);
    // Counted one frame after the release, so the ten frames that follow must add nothing at all.
    const int laid = strip.numMarks;
    Frames(10);
    EXPECT_EQ(strip.numMarks, laid) << "releasing the drift closes the strips";
    // -1 means a wheel has no mark to join on to, so the next drift begins a strip of its own.
    EXPECT_EQ(looks.pSkidMarkLastIndex, (std::array<int, 4>{-1, -1, -1, -1}));

    // A long drift: the ring keeps the newest 63 quads of the strip.
    kart->controller->inputDrift = 1.0f;
    Seconds(3.0f);
    // The new strip alone must outgrow the ring, hence the added laid: only then are all marks of
    // the first drift overwritten. Left-over marks would put a gap between two strips and lower
    // the quad count.
    ASSERT_GT(strip.numMarks, strip.maxMarks + laid);
    strip.BuildMesh();
    // A quad joins two neighbouring marks, so a ring filled by one unbroken strip gives one quad
    // fewer than it has marks.
    EXPECT_EQ(strip.quadCount(), strip.maxMarks - 1);
}

TEST_F(PadTest, TheTankShieldScalesInAndOutOverHalfASecond) {
    KartScript* kart = Driver("Dog", -100, -280);
    Seconds(0.5f);
    KartPresentation& looks = *kart->presentation;
    ShieldAnimationScript& shield = *looks.itemShieldScript;
    kart->controller->equipItemTank();
    EXPECT_TRUE(looks.pItemShield->activeSelf());
    Seconds(0.2f);
    EXPECT_EQ(shield.state, ShieldAnimationScript::States::In);
    // 0.2 s of a half-second scale-in is 0.2 / 0.5 = 0.4.
    EXPECT_NEAR(shield.percentage, 0.4f, 0.05f);
    EXPECT_NEAR(shield.factor, shield.curveIn.Evaluate(shield.percentage), 1e-5f);
    ASSERT_FALSE(shield.transforms.empty());
    EXPECT_NEAR(shield.transforms[0]->localScale().x, shield.factor, 1e-5f);
    Seconds(0.4f);
    // 0.6 s after equipping, the scale-in is over and the scale rests at the end value of its
    // curve.
    EXPECT_EQ(shield.state, ShieldAnimationScript::States::Idle);
    EXPECT_NEAR(shield.transforms[0]->localScale().x, shield.curveIn.Evaluate(1.0f), 1e-5f);

    // Seven seconds of tank, then half a second of shrinking, then gone.
    Seconds(6.5f);
    // 0.2 + 0.4 + 6.5 = 7.1 s after equipping: the tank has run out, but the shield must stay
    // active or its shrinking would not be seen. The next wait reaches 7.7 s, past the end at 7.5.
    EXPECT_EQ(shield.state, ShieldAnimationScript::States::Out);
    EXPECT_TRUE(looks.pItemShield->activeSelf());
    Seconds(0.6f);
    EXPECT_EQ(shield.state, ShieldAnimationScript::States::Idle);
    EXPECT_FALSE(looks.pItemShield->activeSelf());
}

TEST_F(PadTest, KartsTakeTurnsReadingTheRoadLightAndEaseTowardsIt) {
    // A lit square far from the other lanes: dark blue light on a material that takes it fully.
    auto material = std::make_shared<engine::Material>(engine::Shader::Find("Wildkart/VertexLit"));
    material->SetFloat("_VertexIntensity", 1.0f);
    GameObject* lit =
        Surface("Road_Shade", GameLayers::Road,
                FlatMesh(-200, 200, 100, 300, 0.05f, 20, 1, [](float, float) { return 0; }), {"Shade"});
    lit->GetComponent<engine::MeshRenderer>()->setSharedMaterial(material);
    const engine::Color shade(0.2f, 0.3f, 0.6f, 1.0f);
    const int vertices = lit->GetComponent<engine::MeshFilter>()->sharedMesh->vertexCount();
    // One colour for every vertex, so a kart reads the same shade wherever it stands on the
    // square.
    lit->AddComponent<vLighterColorStream>()->setColors(
        std::vector<engine::Color>(static_cast<std::size_t>(vertices), shade));
    TrackData::SetupStreetSubMeshData(lit);

    // Karts are added in the order of their ids, because the id later serves as the index into the
    // colours noted before the frame. They stand at x = -50, -10 and 30, all on the lit square.
    std::vector<KartScript*> karts;
    for (const char* character : {"Croc", "Cat", "Dog"})
        karts.push_back(
            AddKart(character, {-50.0f + 40.0f * static_cast<float>(karts.size()), 0.1f, 200.0f}));
    // Longer than one round of eight frames, so each kart has had a turn before the checks begin.
    Frames(10);
    for (int frame = 0; frame < 24; ++frame) {
        std::vector<engine::Color> before;
        for (KartScript* kart : karts)
            before.push_back(kart->presentation->lightTint.currentColor);
        Frames(1);
        // Taken after the tick, as the number of the frame just run; the turn check below depends
        // on that.
        const long number = engine::Time::frameCount();
        for (KartScript* kart : karts) {
            const KartLightTint& tint = kart->presentation->lightTint;
            SCOPED_TRACE(kart->id);
            // Refreshed in its own turn only; eased a tenth of the way every frame.
            if (KartLightTint::CanUpdate(number, kart->id)) {
                EXPECT_NEAR(tint.targetColor.b, shade.b, 1e-4f);
                EXPECT_NEAR(tint.targetColor.r, shade.r, 1e-4f);
            }
            // Uses the target as it is after the frame, since a refresh comes before the easing.
            // From a red of 1.0 towards 0.2, one frame gives 0.92 and the next 0.848.
            const engine::Color expected =
                engine::Color::Lerp(before[static_cast<std::size_t>(kart->id)], tint.targetColor, 0.1f);
            EXPECT_NEAR(tint.currentColor.b, expected.b, 1e-4f);
        }
    }
    // Before every kart's first turn the target stays white: only one kart in eight frames reads.
    const KartLightTint& tint = karts[0]->presentation->lightTint;
    EXPECT_LT(tint.currentColor.r, 0.95f);
    // The eased colour must also reach the material, not just the tint's own field.
    EXPECT_TRUE(tint.materials.front()->GetColor("_Color") == tint.currentColor);
}

} // namespace
} // namespace game::testing
