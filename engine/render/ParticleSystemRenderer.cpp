// Camera-facing particle quads.
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <numeric>

namespace engine {

// Turns the particles of the system on the same object into a bounding box and into quads for one
// camera. BuildQuads finds the world positions once, settles a drawing order over indices, then
// writes four corners for each particle along two axes chosen by the render mode. Its working
// arrays are members overwritten by every build, so builds on one renderer must not run at the
// same time.
ParticleSystem* ParticleSystemRenderer::system() const {
    return GetComponent<ParticleSystem>();
}

Bounds ParticleSystemRenderer::bounds() const {
    const ParticleSystem* particles = system();
    if (!particles || particles->particleCount() == 0)
        return Bounds(transform()->position(), Vector3::zero());
    // Starting from a particle rather than the object keeps the box tight when world-space
    // particles have been left behind.
    Vector3 first = particles->WorldPosition(particles->particles().front());
    Bounds box(first, Vector3::zero());
    float largest = 0.0f;
    for (const auto& p : particles->particles()) {
        box.Encapsulate(particles->WorldPosition(p));
        largest = Mathf::Max(largest, particles->CurrentSize(p));
    }
    // The box so far holds only the centres, so it grows by the largest current size to allow for
    // the quads around them.
    box.Expand(largest * Mathf::Max(1.0f, lengthScale));
    return box;
}

void ParticleSystemRenderer::BuildQuads(const Camera& camera, std::vector<ParticleVertex>& out) const {
    const ParticleSystem* particles = system();
    if (!particles || particles->particleCount() == 0) return;
    const Transform& eye = *camera.transform();
    const Vector3 eyePosition = eye.position();
    const Vector3 right = eye.right();
    const Vector3 up = eye.up();
    const Vector3 forward = eye.forward();
    const auto& list = particles->particles();
    const bool world = particles->main.simulationSpace == ParticleSystemSimulationSpace::World;

    std::vector<std::size_t>& order = order_;
    order.resize(list.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::vector<Vector3>& positions = positions_;
    positions.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        positions[i] = particles->WorldPosition(list[i]);
    const std::shared_ptr<Material>& mat = sharedMaterial();
    // Alpha blending depends on what is already drawn, so far particles must come first; other
    // blend modes keep the list's order.
    if (sortByDistance && mat && mat->shader()->blend == BlendMode::AlphaBlend) {
        std::vector<float>& depth = depths_;
        depth.resize(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            depth[i] = Vector3::Dot(positions[i] - eyePosition, forward);
        // Sorting indices leaves the particle list and positions untouched. Depth is measured
        // along the view direction, not as straight distance to the eye.
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return depth[a] > depth[b]; });
    }

    out.reserve(out.size() + list.size() * 4);
    static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (std::size_t index : order) {
        const auto& p = list[index];
        const Vector3 center = positions[index];
        const float half = particles->CurrentSize(p) * 0.5f;
        const Color c = particles->CurrentColor(p);
        Vector3 axisX, axisY;
        if (renderMode == ParticleSystemRenderMode::HorizontalBillboard) {
            axisX = Vector3::right() * half;
            axisY = Vector3::forward() * half;
        } else if (renderMode == ParticleSystemRenderMode::Stretch) {
            Vector3 velocity = world ? p.velocity : particles->transform()->TransformDirection(p.velocity);
            Vector3 toEye = (eyePosition - center).normalized();
            // Only motion across the line of sight can be seen as a streak, so the part towards
            // the eye is removed.
            Vector3 along = Vector3::ProjectOnPlane(velocity, toEye);
            float speed = velocity.magnitude();
            // A particle at rest or flying straight along the line of sight has no such direction;
            // the camera's up avoids normalising a near-zero vector.
            if (along.sqrMagnitude() < 1e-8f) along = up;
            along = along.normalized();
            // This is half the streak: size 0.2, lengthScale 2, speed 5 and velocityScale 0.1 give
            // 0.2 + 0.25 = 0.45, or 0.9 in full.
            float length = half * lengthScale + speed * velocityScale * 0.5f;
            axisY = along * length;
            axisX = Vector3::Cross(toEye, along).normalized() * half;
        } else {
            float radians = p.rotation * Mathf::Deg2Rad;
            float s = Mathf::Sin(radians), co = Mathf::Cos(radians);
            axisX = (right * co + up * s) * half;
            axisY = (up * co - right * s) * half;
        }
        const std::uint8_t rgba[4] = {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b),
                                      Color::ToByte(c.a)};
        for (const Vector2& corner : corners) {
            ParticleVertex v;
            // Corner values 0 and 1 become -1 and 1, so (0, 1) lands at center - axisX + axisY.
            v.position = center + axisX * (corner.x * 2.0f - 1.0f) + axisY * (corner.y * 2.0f - 1.0f);
            v.uv = corner;
            std::copy(rgba, rgba + 4, v.color);
            out.push_back(v);
        }
    }
}

} // namespace engine
