// Camera maths headless: projections of known points, viewport clipping, rays, and the camera lists.
#include "engine/render/Camera.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace engine {
namespace {

class CameraTest : public testing::SceneTest {
protected:
    CameraTest() {
        Screen::SetResolution(800, 600, false);
        object = GameObject::Create("Camera");
        camera = object->AddComponent<Camera>();
        camera->fieldOfView = 90.0f;
    }
    GameObject* object;
    Camera* camera;
};

TEST_F(CameraTest, ProjectsPointsAsAPinholeCameraWould) {
    object->transform()->setPosition({0, 0, -10});
    // At 90 degrees, a point at distance d and height d sits on the top edge.
    EXPECT_EQ(camera->WorldToScreenPoint({0, 0, 0}), Vector3(400, 300, 10));
    EXPECT_EQ(camera->WorldToViewportPoint({0, 10, 0}), Vector3(0.5f, 1.0f, 10));
    // Aspect 4:3 stretches the width: x = d × 4/3 reaches the right edge.
    EXPECT_EQ(camera->WorldToViewportPoint({40.0f / 3.0f, 0, 0}), Vector3(1.0f, 0.5f, 10));
    // Round trips.
    const Vector3 screen{123, 456, 7};
    const Vector3 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen));
    EXPECT_LT((back - screen).magnitude(), 1e-3f);
    EXPECT_EQ(camera->ViewportToWorldPoint({1, 1, 10}), Vector3(40.0f / 3.0f, 10, 0));

    // Turned to look along +x: screen right is world -z.
    object->transform()->setPosition(Vector3::zero());
    object->transform()->setRotation(Quaternion::LookRotation(Vector3::right()));
    EXPECT_GT(camera->WorldToScreenPoint({10, 0, -3}).x, 400.0f);
    Ray ray = camera->ScreenPointToRay({400, 300, 0});
    EXPECT_EQ(ray.direction, Vector3::right());
    EXPECT_NEAR(ray.origin.x, camera->nearClipPlane, 1e-4f);
}

TEST_F(CameraTest, ViewportRectanglesAreClippedToTheScreen) {
    struct Case {
        Rect rect;
        Rect pixels;
    };
    const Case cases[] = {
        {Rect(0, 0, 1, 1), Rect(0, 0, 800, 600)},
        {Rect(0.5f, 0, 1, 1), Rect(400, 0, 400, 600)}, // right half
        {Rect(0, 0.5f, 1, 1), Rect(0, 300, 800, 300)}, // top half
        {Rect(0, 0, 1, 0.5f), Rect(0, 0, 800, 300)},   // bottom half
        {Rect(-0.5f, 0, 1, 1), Rect(0, 0, 400, 600)},  // left half, from the other side
        {Rect(1.2f, 0, 1, 1), Rect(800, 0, 0, 600)},   // entirely off screen
    };
    for (const Case& c : cases) {
        camera->setRect(c.rect);
        EXPECT_EQ(camera->pixelRect(), c.pixels) << c.rect.x << "," << c.rect.y;
    }
    camera->setRect(Rect(0.5f, 0, 1, 1));
    EXPECT_FLOAT_EQ(camera->aspect(), 400.0f / 600.0f);
    // Screen points stay whole-screen pixels: the right half's centre is at x = 600.
    object->transform()->setPosition({0, 0, -10});
    EXPECT_EQ(camera->WorldToScreenPoint(Vector3::zero()), Vector3(600, 300, 10));
}

TEST_F(CameraTest, OrthographicCamerasMapSizeToHalfTheHeight) {
    camera->orthographic = true;
    camera->orthographicSize = 5;
    object->transform()->setPosition({0, 0, -10});
    EXPECT_EQ(camera->WorldToViewportPoint({0, 5, 0}), Vector3(0.5f, 1.0f, 10));
    EXPECT_EQ(camera->WorldToViewportPoint({0, 5, 90}), Vector3(0.5f, 1.0f, 100));
    EXPECT_EQ(camera->ScreenPointToRay({0, 0, 0}).direction, Vector3::forward());
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* other = GameObject::Create("Main");
    other->setTag("MainCamera");
    auto* main = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    main->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{camera});
    Object::Destroy(object);
    Frames(1);
    EXPECT_EQ(Camera::allCamerasCount(), 0);
}

TEST_F(CameraTest, HeadlessScreenAndCursorKeepTheirSettings) {
    EXPECT_FALSE(RenderSystem::Instance().drawsPixels());
    Screen::SetResolution(1280, 720, true);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_TRUE(Screen::fullScreen());
    Screen::setFullScreen(false);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_FALSE(Screen::resolutions().empty());
    Cursor::setVisible(false);
    Cursor::setLockState(CursorLockMode::Locked);
    EXPECT_FALSE(Cursor::visible());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
}

} // namespace
} // namespace engine
