// The driver's debug messages reach the log in builds that turn them on (the dev preset).
#include "engine/render/gl/GlDebugOutput.h"

#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/render/pixels/PixelTestSupport.h"

#include <epoxy/gl.h>

namespace engine::testing {
namespace {

class GlDebugOutputTest : public PixelTest {
protected:
    LogCapture driverLog;
};

TEST_F(GlDebugOutputTest, AWrongGlCallIsLoggedAsADriverError) {
    if (!GlDebugOutput::Install()) GTEST_SKIP() << "this build or context has no GL debug output";
    glEnable(0x1234); // no such capability
    glGetError();
    ASSERT_FALSE(driverLog.errors.empty());
    EXPECT_EQ(driverLog.errors.front().rfind("GL driver (error): ", 0), 0u) << driverLog.errors.front();
}

TEST_F(GlDebugOutputTest, AFrameOfTheSceneLeavesTheDriverSilent) {
    if (!GlDebugOutput::Install()) GTEST_SKIP() << "this build or context has no GL debug output";
    AddCamera({0, 0, -5}, Color::blue());
    AddMesh("Cube", Primitives::Cube(), MakeMaterial("Wildkart/Lit", Color::red()));
    AddSun({50, -30, 0});
    Frame();
    EXPECT_TRUE(driverLog.errors.empty()) << driverLog.errors.front();
}

} // namespace
} // namespace engine::testing
