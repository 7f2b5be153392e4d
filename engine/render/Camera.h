// A view into the scene: projection, what it clears to, which layers it sees, where on the screen (or
// into which render texture) it draws, and the conversions between world, viewport and screen points.
//
// Coordinates: screen points are pixels from the bottom-left of the target (the window or the render
// texture), viewport points run 0 to 1 across the camera's own rectangle, and the z of a screen or
// viewport point is the distance in world units in front of the camera. Cameras draw in order of
// `depth` (lower first) every frame while enabled; a disabled camera draws only when Render() is called.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    // Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    // Half the view's height in world units, for orthographic cameras.
    float orthographicSize = 5.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    // Layers it sees: bit n for layer n.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    float depth = 0.0f;
    // Null draws to the window.
    std::shared_ptr<RenderTexture> targetTexture;

    // The viewport in normalised target coordinates (x, y from the bottom-left, width, height). A
    // rectangle reaching past the target's edge is clipped to it.
    Rect rect() const { return rect_; }
    void setRect(Rect value) { rect_ = value; }
    // The clipped rectangle in pixels of the current target.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the viewport.
    float aspect() const;

    // --- matrices (view space looks down -z, as the graphics device expects) ------------------------------
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    // --- conversions ---------------------------------------------------------------------------------------
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    Vector3 WorldToViewportPoint(Vector3 worldPoint) const;
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    Vector3 ScreenToViewportPoint(Vector3 screenPoint) const;
    Vector3 ViewportToScreenPoint(Vector3 viewportPoint) const;
    // From the camera (its near plane) through the point.
    Ray ScreenPointToRay(Vector3 screenPoint) const;
    Ray ViewportPointToRay(Vector3 viewportPoint) const;

    // Draws this camera now, enabled or not (to its target, or the window).
    void Render();
    // Draws the cube faces in faceMask (bit 0 +X, 1 -X, 2 +Y, 3 -Y, 4 +Z, 5 -Z) seen from this camera's
    // position into a cube render texture. False when the texture is not a cube map.
    bool RenderToCubemap(RenderTexture& cubemap, int faceMask = 63);

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras on active objects.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    void Awake() override { SkipFrameHooks(); }
    void OnEnable() override;
    void OnDisable() override;

    // Used while one cube face is drawn: overrides the orientation and the square 90-degree view.
    struct FaceOverride {
        bool active = false;
        Quaternion rotation;
        int size = 0; // face edge in pixels
    };
    const FaceOverride& faceOverride() const { return face_; }

private:
    // Size in pixels of what the camera draws into.
    Vector2 TargetSize() const;
    Vector3 ViewportToWorldPointInRect(Vector3 viewportPoint) const;

    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    FaceOverride face_;
};

} // namespace engine
