// Scene ambience through the frame loop: texture scrollers wrap inside [0, 1] and leave their material
// clean, the crowd cycles its four frames.
#include "../support/GameTestSupport.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "game/rendering/CrowdScrollScript.h"
#include "game/rendering/TextureScrollScript.h"

namespace game::testing {
namespace {

// Puts a quad that shows one shared material into an empty scene, adds a script to it, runs frames
// at a fixed step and compares the texture offset the script leaves. The scroller is judged on the
// shared material itself. The crowd is judged through its renderer's material, and the shared one
// must then stay untouched.
class AmbienceTest : public GameTest {
protected:
    AmbienceTest() { LoadEmptyScene(); }

    engine::GameObject* Quad(const std::string& aName) {
        engine::GameObject* object = engine::GameObject::Create(aName);
        object->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Primitives::Quad(1, 1);
        object->AddComponent<engine::MeshRenderer>()->setSharedMaterial(material);
        return object;
    }
    void Frames(int aCount, float aStep) {
        for (int i = 0; i < aCount; ++i)
            runtime.Tick(aStep);
    }

    // Members of this class are built after the base class, so the runtime already exists when the
    // shader is looked up.
    std::shared_ptr<engine::Material> material =
        std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Texture"));
};

TEST_F(AmbienceTest, ATurboPadScrollerWrapsInsideTheUnitAndCleansUpItsMaterial) {
    engine::GameObject* pad = Quad("TurboPad01");
    auto* scroller = pad->AddComponent<TextureScrollScript>();
    Frames(1, 0.02f); // the first frame starts the component
    std::vector<float> offsets;
    // 25 samples of 5 frames at 0.02 s make 2.5 s. At 0.1 a sample the offset travels about 2.5
    // units, so it has to wrap more than once.
    for (int i = 0; i < 25; ++i) {
        Frames(5, 0.02f);
        offsets.push_back(material->mainTextureOffset().y);
        EXPECT_GE(offsets.back(), 0.0f);
        EXPECT_LE(offsets.back(), 1.0f);
        EXPECT_FLOAT_EQ(material->mainTextureOffset().x, 0.0f);
    }
    // 0.1 a step downwards, jumping back to just below 1 after 0.
    EXPECT_NEAR(offsets[0], 0.9f, 0.03f);
    EXPECT_NEAR(offsets[1], 0.8f, 0.03f);
    bool wrapped = false;
    // The offset falls from sample to sample, so a rise between two neighbours can only be a wrap.
    for (std::size_t i = 1; i < offsets.size(); ++i)
        wrapped = wrapped || offsets[i] > offsets[i - 1];
    EXPECT_TRUE(wrapped);

    struct Case {
        engine::Vector2 in, out;
    };
    // The fraction is kept on both sides: -0.05 comes back as 0.95 and 1.2 as 0.2. Exactly 1 stays
    // 1 instead of becoming 0, which is why the bounds above include both ends.
    for (const Case& c : {Case{{-0.05f, 1.2f}, {0.95f, 0.2f}}, Case{{0.5f, 1.0f}, {0.5f, 1.0f}},
                          Case{{0.0f, -0.0f}, {0.0f, 0.0f}}}) {
        const engine::Vector2 wrappedOffset = TextureScrollScript::Wrap(c.in);
        EXPECT_NEAR(wrappedOffset.x, c.out.x, 1e-5f);
        EXPECT_NEAR(wrappedOffset.y, c.out.y, 1e-5f);
    }

    // The offset is read one frame after the destroy call, which gives the component time to go
    // and put the material back to 0.
    engine::Object::Destroy(scroller);
    Frames(1, 0.02f);
    EXPECT_FLOAT_EQ(material->mainTextureOffset().y, 0.0f);
}

TEST_F(AmbienceTest, TheCrowdCyclesItsFourFramesEverySecond) {
    engine::GameObject* crowd = Quad("Crowd");
    auto* script = crowd->AddComponent<CrowdScrollScript>();
    Frames(1, 0.05f);
    std::vector<int> frames;
    // 60 frames of 0.05 s are 3 s, about twelve changes at four a second, so the eight compared
    // below are reached with room to spare.
    for (int i = 0; i < 60; ++i) {
        Frames(1, 0.05f);
        // Keeps a value only when it changes, so the list holds the order of the frames and not
        // how long each was shown.
        if (frames.empty() || frames.back() != script->tIndex) frames.push_back(script->tIndex);
        auto* renderer = crowd->GetComponent<engine::MeshRenderer>();
        // The index runs from 1 to 4, so the offsets are 0.25, 0.5, 0.75 and 1.
        EXPECT_FLOAT_EQ(renderer->material()->mainTextureOffset().y,
                        static_cast<float>(script->tIndex) * 0.25f);
    }
    // Stops the test here if too few changes were seen, because the loop below indexes the first
    // eight.
    ASSERT_GE(frames.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(frames[i], static_cast<int>(i % 4) + 1) << i;
    // The crowd shows on its own copy of the material.
    EXPECT_FLOAT_EQ(material->mainTextureOffset().y, 0.0f);
}

} // namespace
} // namespace game::testing
