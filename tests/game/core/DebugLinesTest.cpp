// Debug lines through the frame loop: a line without a duration shows for one frame, one with a duration
// for that long, each in the overlay of its depth test; the developer console keeps errors until cleared.
#include "game/core/DebugLines.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/core/Debug.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class DebugLinesTest : public ::testing::Test {
protected:
    DebugLinesTest() {
        runtime.sceneManager().Register("Main", 0, nullptr);
        runtime.sceneManager().LoadScene("Main");
        runtime.sceneManager().ProcessRequests();
    }
    // Strips drawn now in the scene and over it.
    static std::pair<int, int> Strips() {
        engine::Transform* overlay = DebugLines::Instance().transform();
        auto count = [&](const char* aName) {
            return overlay->Find(aName)
                       ->gameObject()
                       ->GetComponent<engine::MeshFilter>()
                       ->sharedMesh->triangleCount() /
                   4;
        };
        return {count("DebugLinesInScene"), count("DebugLinesOnTop")};
    }

    engine::Runtime runtime;
};

TEST_F(DebugLinesTest, LinesShowForTheirDurationInTheirOverlay) {
    Debug::DrawLine({0, 0, 0}, {0, 0, 5});
    Debug::DrawRay({1, 0, 0}, {0, 2, 0}, engine::Color::red(), 0.5f, false);
    runtime.Tick(0.1f);
    EXPECT_EQ(Strips(), std::make_pair(1, 1));
    runtime.Tick(0.1f);
    EXPECT_EQ(Strips(), std::make_pair(0, 1)) << "the one-frame line is gone, the ray stays";
    const auto& ray = DebugLines::Instance().lines().front();
    EXPECT_EQ(ray.end.y, 2.0f);
    runtime.Tick(0.5f);
    EXPECT_EQ(Strips(), std::make_pair(0, 0));
}

TEST(DeveloperConsole, KeepsTheErrorsOfADevelopmentBuildUntilCleared) {
    Debug::SetLoggingEnabled(true);
    Debug::ClearDeveloperConsole();
    Debug::LogError("no track scene");
    Debug::Log("a plain line");
    EXPECT_EQ(Debug::developerConsoleLines().size(), Debug::isDebugBuild() ? 1u : 0u);
    Debug::setDeveloperConsoleVisible(true);
    EXPECT_TRUE(Debug::developerConsoleVisible());
    Debug::ClearDeveloperConsole();
    EXPECT_TRUE(Debug::developerConsoleLines().empty());
    Debug::setDeveloperConsoleVisible(false);
    Debug::SetLoggingEnabled(false);
}

} // namespace
} // namespace game
