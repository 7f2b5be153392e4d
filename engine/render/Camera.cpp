// Camera projection, viewport and point conversions, and registration with the render system.
#include "engine/render/Camera.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Derives a camera's matrices, points and rays from its transform, lens fields and target size on
// each call, without caching. World points pass through the view and projection matrices to
// viewport coordinates, then through pixelRect to pixels; the way back scales a plane at the given
// distance instead of inverting matrices. While RenderToCubemap draws a face, an override replaces
// the rotation, size, rectangle and lens the matrices use. OnEnable and OnDisable register the
// camera with the render system, whose list main and allCameras read.
Rect ClipToUnit(Rect r) {
    float x0 = Mathf::Clamp01(r.x), y0 = Mathf::Clamp01(r.y);
    // Clamping both edges, not the width, keeps the visible part in place: x -0.25 with width 0.5
    // becomes x 0 with width 0.25. A rectangle wholly outside ends up with no area.
    float x1 = Mathf::Clamp01(r.x + r.width), y1 = Mathf::Clamp01(r.y + r.height);
    return {x0, y0, Mathf::Max(0.0f, x1 - x0), Mathf::Max(0.0f, y1 - y0)};
}

// Cube faces in the order of the face mask bits, each looking along its axis. With the flipped
// projection the device uses for cube faces, these orientations land the image where the device's
// cube map lookup expects it.
Quaternion CubeFaceRotation(int face) {
    // Faces 2 and 3 look along the y axis, so their up direction has to come from another axis.
    switch (face) {
    case 0:
        return Quaternion::LookRotation(Vector3::right(), Vector3::up());
    case 1:
        return Quaternion::LookRotation(Vector3::left(), Vector3::up());
    case 2:
        return Quaternion::LookRotation(Vector3::up(), Vector3::back());
    case 3:
        return Quaternion::LookRotation(Vector3::down(), Vector3::forward());
    case 4:
        return Quaternion::LookRotation(Vector3::forward(), Vector3::up());
    default:
        return Quaternion::LookRotation(Vector3::back(), Vector3::up());
    }
}

} // namespace

Vector2 Camera::TargetSize() const {
    // The face size comes first, so a targetTexture set on the camera does not affect cube faces.
    if (face_.active) return {static_cast<float>(face_.size), static_cast<float>(face_.size)};
    if (targetTexture)
        return {static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height())};
    const auto& screen = RenderSystem::Instance().window();
    return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

Rect Camera::pixelRect() const {
    Vector2 size = TargetSize();
    Rect unit = face_.active ? Rect(0, 0, 1, 1) : ClipToUnit(rect_);
    return {unit.x * size.x, unit.y * size.y, unit.width * size.x, unit.height * size.y};
}

int Camera::pixelWidth() const {
    return Mathf::RoundToInt(pixelRect().width);
}

int Camera::pixelHeight() const {
    return Mathf::RoundToInt(pixelRect().height);
}

float Camera::aspect() const {
    if (face_.active) return 1.0f;
    Rect r = pixelRect();
    // A viewport without height gets aspect 1 instead of a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Quaternion rotation = face_.active ? face_.rotation : transform()->rotation();
    // The scale is fixed at one, so scaling the camera's object does not stretch the view.
    Matrix4x4 cameraToWorld = Matrix4x4::TRS(transform()->position(), rotation, Vector3::one());
    // The device's view space is right-handed and looks down -z: mirror z.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * cameraToWorld.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    Matrix4x4 p;
    const float n = nearClipPlane, f = farClipPlane;
    const float a = aspect();
    if (orthographic && !face_.active) {
        // With size 5 and aspect 2 the view is 20 by 10 units, giving factors 0.1 and 0.2. The
        // depth terms map the near plane to -1 and the far plane to 1.
        p(0, 0) = 1.0f / (orthographicSize * a);
        p(1, 1) = 1.0f / orthographicSize;
        p(2, 2) = -2.0f / (f - n);
        p(2, 3) = -(f + n) / (f - n);
        return p;
    }
    const float fov = face_.active ? 90.0f : fieldOfView;
    const float cot = 1.0f / Mathf::Tan(fov * 0.5f * Mathf::Deg2Rad);
    p(0, 0) = cot / a;
    // The negative sign turns the image upside down for cube faces, which CubeFaceRotation counts
    // on.
    p(1, 1) = face_.active ? -cot : cot;
    // After the division by w, these two terms put the near plane at -1 and the far plane at 1.
    p(2, 2) = (f + n) / (n - f);
    p(2, 3) = 2.0f * f * n / (n - f);
    // Makes w the distance in front of the camera, since view space looks down -z.
    p(3, 2) = -1.0f;
    p(3, 3) = 0.0f;
    return p;
}

Vector3 Camera::WorldToViewportPoint(Vector3 worldPoint) const {
    Vector4 view = worldToCameraMatrix() * Vector4(worldPoint, 1.0f);
    Vector4 clip = projectionMatrix() * view;
    // In perspective, a point level with the camera has w 0 and would divide by zero. Behind the
    // camera w is negative and x and y come out mirrored; the negative z of the result marks such
    // points.
    float w = Mathf::Abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    // An empty viewport yields 0 for the coordinate it cannot divide.
    return {r.width > 0.0f ? (s.x - r.x) / r.width : 0.0f, r.height > 0.0f ? (s.y - r.y) / r.height : 0.0f,
            s.z};
}

Vector3 Camera::ViewportToWorldPointInRect(Vector3 v) const {
    const float distance = v.z;
    // In perspective the plane grows with distance: 60 degrees at distance 10 gives a half height
    // of about 5.77. An orthographic view keeps its size at any distance.
    float halfHeight =
        orthographic ? orthographicSize : distance * Mathf::Tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    float halfWidth = halfHeight * aspect();
    Vector3 local{(v.x * 2.0f - 1.0f) * halfWidth, (v.y * 2.0f - 1.0f) * halfHeight, distance};
    // Only rotation and position are applied, in step with the unscaled view matrix.
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewportPoint) const {
    return ViewportToWorldPointInRect(viewportPoint);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    return ViewportToWorldPointInRect(ScreenToViewportPoint(screenPoint));
}

Ray Camera::ViewportPointToRay(Vector3 viewportPoint) const {
    Vector3 nearPoint = ViewportToWorldPointInRect({viewportPoint.x, viewportPoint.y, nearClipPlane});
    // Perspective rays fan out from the camera position, so nearClipPlane must be above 0 or the
    // two points coincide and leave no direction. Orthographic rays all run parallel to forward.
    Vector3 direction = orthographic ? transform()->forward() : nearPoint - transform()->position();
    return Ray(nearPoint, direction);
}

Ray Camera::ScreenPointToRay(Vector3 screenPoint) const {
    return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

void Camera::Render() {
    RenderSystem::Instance().RenderCamera(*this);
}

bool Camera::RenderToCubemap(RenderTexture& cubemap, int faceMask) {
    if (!cubemap.isCubemap()) return false;
    for (int face = 0; face < 6; ++face) {
        // A mask of 5 has bits 0 and 2 set and draws faces 0 and 2 only.
        if (!(faceMask & (1 << face))) continue;
        // Must be set before the draw, because the matrices and pixelRect read it.
        face_ = {true, CubeFaceRotation(face), cubemap.width()};
        RenderSystem::Instance().RenderCameraToCubeFace(*this, cubemap, face);
    }
    // Without this reset, later draws and conversions would keep the last face's rotation and
    // square view.
    face_ = {};
    return true;
}

Camera* Camera::main() {
    // With several tagged cameras, the render system's list order decides.
    for (Camera* camera : RenderSystem::Instance().cameras())
        if (camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    // The caller gets its own copy of the list, so enabling or disabling cameras while walking it
    // does not disturb the loop. The pointers do not own the cameras.
    return RenderSystem::Instance().cameras();
}

void Camera::OnEnable() {
    RenderSystem::Instance().AddCamera(this);
}

void Camera::OnDisable() {
    // Takes the pointer back out of the list that main searches, so it has to happen before the
    // camera is destroyed.
    RenderSystem::Instance().RemoveCamera(this);
}

} // namespace engine
