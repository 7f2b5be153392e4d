// Quality levels and each camera's effects for high and low details, on desktop and mobile.
#include "game/core/Options.h"

#include "../support/GameTestSupport.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/render/MobileBloom.h"
#include "engine/render/PostProcessing.h"
#include "game/core/GameData.h"

namespace game::testing {
namespace {

// Checks which quality level and camera effects Options::SetVisuals chooses from the detail and
// mobile flags. The fixture builds one camera carrying both effect components and keeps pointers
// to them. Each case sets a known start state, calls SetVisuals once and compares the result. The
// flags and quality names are global, so the destructor puts mobile and the names back.
class OptionsTest : public GameTest {
protected:
    OptionsTest() {
        LoadEmptyScene();
        engine::GameObject* object = engine::GameObject::Create("Camera");
        object->AddComponent<engine::Camera>();
        post = object->AddComponent<engine::PostProcessing>();
        bloom = object->AddComponent<engine::MobileBloom>();
    }
    ~OptionsTest() override {
        GameData::isMobile = false;
        engine::QualitySettings::SetNames({"Fastest", "Fantastic"});
    }
    engine::PostProcessing* post = nullptr;
    engine::MobileBloom* bloom = nullptr;
};

TEST_F(OptionsTest, DetailsPickTheLevelAndTheCameraEffects) {
    struct Case {
        bool high, mobile;
        int level, preset;
        bool occlusion, bloomOn, stackOn;
    };
    // Only low details on desktop lower the preset from 2 to 0 and turn occlusion off. Low details
    // on mobile leave both at their start values, because there the component as a whole is
    // disabled.
    const Case cases[] = {
        {true, false, 1, 2, true, true, true},
        {false, false, 0, 0, false, false, true},
        {true, true, 1, 2, true, true, true},
        {false, true, 0, 2, true, false, false}, // mobile switches the whole stack, not its parts
    };
    for (const Case& c : cases) {
        // Start values are set again for each case; otherwise the preset 0 left by the second case
        // would show up in the third.
        post->antialiasing.qualityPreset = 2;
        post->ambientOcclusion.enabled = true;
        post->setEnabled(true);
        Data::highDetails = c.high;
        GameData::isMobile = c.mobile;
        Options::SetVisuals();
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(post->antialiasing.qualityPreset, c.preset);
        EXPECT_EQ(post->ambientOcclusion.enabled, c.occlusion);
        EXPECT_EQ(post->bloom.enabled, c.bloomOn);
        EXPECT_EQ(post->enabled(), c.stackOn);
        EXPECT_EQ(bloom->enabled(), c.high);
    }
}

TEST_F(OptionsTest, AMissingLevelIsAnError) {
    // Neither name is one that SetVisuals looks for, so the lookup fails whichever detail setting
    // is active.
    engine::QualitySettings::SetNames({"Low", "High"});
    try {
        Options::SetVisuals();
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Unknown quality setting!");
    }
}

} // namespace
} // namespace game::testing
