// Culling, sorting and light and fog gathering for one camera.
#include "engine/render/DrawListBuilder.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraHooks.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MobileBloom.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <tuple>

namespace engine {

namespace {

// Fills one camera's CameraDraw from the scene's renderers and lights. Build copies the camera's
// state first, because the later steps read it back from the draw: the frustum, the distances in
// AddMeshRenderer and the shadow box in AddShadowCasters. Renderers that pass the layer mask and
// the frustum become items in the opaque or transparent list, chosen by their material's queue,
// and both lists are sorted once all are in. Shadow casters come last and from the full renderer
// list, since an object outside the view can still throw a shadow into it.
void SortOpaque(std::vector<DrawItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        // The queue leads because it fixes the drawing order; the other fields only bring draws
        // that share state next to each other. Distance plays no part here.
        auto key = [](const DrawItem& d) {
            return std::make_tuple(d.material->renderQueue(), static_cast<int>(d.material->shader()->program),
                                   d.material->shader()->alphaTest, d.material->id(), d.mesh, d.stream);
        };
        return key(a) < key(b);
    });
}

// The queue outranks distance: an item 5 units away in a lower queue still goes before one 50
// units away in a higher queue. Equal distances keep the order in which they were added.
void SortTransparent(std::vector<DrawItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        int qa = a.material->renderQueue(), qb = b.material->renderQueue();
        if (qa != qb) return qa < qb;
        return a.distance > b.distance;
    });
}

bool Sees(std::uint32_t mask, const Component& component) {
    return LayerMask::Contains(mask, component.gameObject()->layer());
}

} // namespace

// Compares intensity alone, not colour, and a tie keeps the earlier light: intensities 1.0, 1.5,
// 1.5 select the second.
const Light* DrawListBuilder::FindSun(const std::vector<Light*>& lights) {
    const Light* best = nullptr;
    for (const Light* light : lights)
        if (light->type == LightType::Directional && (!best || light->intensity > best->intensity))
            best = light;
    return best;
}

void DrawListBuilder::Build(Camera& camera, const DrawTarget& target, const QualityProfile& quality,
                            long frame, CameraDraw& out, RenderStats& stats) const {
    // A fresh draw whose lists keep the room of the last one: a frame's draws allocate nothing.
    std::vector<DrawItem> opaque = std::move(out.opaque), transparent = std::move(out.transparent),
                          shadowCasters = std::move(out.shadowCasters);
    std::vector<ImageEffect*> imageEffects = std::move(out.imageEffects);
    // This assignment drops whatever vectors `out` still holds, so the four lists are moved aside
    // before it and handed back, emptied, after it.
    out = CameraDraw();
    const auto keep = [](auto& list, auto& kept) {
        kept.clear();
        list = std::move(kept);
    };
    keep(out.opaque, opaque);
    keep(out.transparent, transparent);
    keep(out.shadowCasters, shadowCasters);
    keep(out.imageEffects, imageEffects);
    out.camera = &camera;
    out.view = camera.worldToCameraMatrix();
    out.projection = camera.projectionMatrix();
    out.eye = camera.transform()->position();
    out.nearClip = camera.nearClipPlane;
    out.farClip = camera.farClipPlane;
    out.viewport = camera.pixelRect();
    out.target = target.texture;
    out.cubeFace = target.cubeFace;
    out.targetWidth = target.width;
    out.targetHeight = target.height;
    out.flipWinding = target.cubeFace >= 0;
    out.clearFlags = static_cast<int>(camera.clearFlags);
    out.background = camera.backgroundColor;
    out.skybox = RenderSettings::skybox.get();
    out.quality = quality;
    out.ambient = RenderSettings::ambientLight;
    out.fog = {RenderSettings::fog,        RenderSettings::fogMode,          RenderSettings::fogColor,
               RenderSettings::fogDensity, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance};

    if (const Light* sun = FindSun(lights_)) {
        out.sun.present = true;
        out.sun.direction = sun->transform()->forward();
        out.sun.color = sun->color * sun->intensity;
        // Both the quality level and the light must allow shadows. The flag also decides below
        // whether casters are gathered at all.
        out.sun.shadows = quality.shadows && sun->shadows != LightShadows::None;
        out.sun.shadowStrength = Mathf::Clamp01(sun->shadowStrength);
        out.sun.shadowBias = sun->shadowBias;
    }

    // Effects only on whole views of a 2D target (not cube faces).
    if (target.cubeFace < 0) {
        auto* post = camera.GetComponent<PostProcessing>();
        if (post && post->enabled()) out.post = post;
        auto* bloom = camera.GetComponent<MobileBloom>();
        if (bloom && bloom->enabled()) out.mobileBloom = bloom;
        for (const auto& component : camera.gameObject()->components())
            if (auto* effect = dynamic_cast<ImageEffect*>(component.get()); effect && component->enabled())
                out.imageEffects.push_back(effect);
    }

    // Taken from projection times view, the planes lie in world space, where the renderer and
    // chunk bounds are tested.
    const Frustum frustum = Frustum::FromMatrix(out.projection * out.view);
    const Vector3 forward = camera.transform()->forward();
    for (Renderer* renderer : renderers_) {
        if (!Sees(camera.cullingMask, *renderer)) continue;
        // Left out before the frustum test, so these are neither counted as culled nor marked
        // visible; AddShadowCasters finds them in its own pass.
        if (renderer->shadowCastingMode == ShadowCastingMode::ShadowsOnly) continue;
        const Bounds box = renderer->bounds();
        if (!frustum.Intersects(box)) {
            ++stats.culledRenderers;
            continue;
        }
        renderer->MarkVisible(frame);
        if (auto* meshRenderer = dynamic_cast<MeshRenderer*>(renderer)) {
            AddMeshRenderer(*meshRenderer, frustum, out);
        } else if (auto* particles = dynamic_cast<ParticleSystemRenderer*>(renderer)) {
            const Material* material = particles->sharedMaterial().get();
            if (!material) continue;
            DrawItem item;
            item.material = material;
            item.particles = particles;
            // Depth along the view axis, not straight-line distance: a centre 4 units ahead and 3
            // to the side gives 4, not 5.
            item.distance = Vector3::Dot(box.center - out.eye, forward);
            (RenderQueue::IsTransparent(material->renderQueue()) ? out.transparent : out.opaque)
                .push_back(item);
        }
    }
    SortOpaque(out.opaque);
    SortTransparent(out.transparent);
    // `out` is passed both as source and as result. This works because AddShadowCasters writes
    // only the shadow matrix, depth range and caster list, and reads none of them from `draw`.
    if (out.sun.shadows) AddShadowCasters(out, camera.cullingMask, out);
}

// Joins neighbouring visible chunks of a sub-mesh into one draw. With five chunks of which the
// third is outside the frustum, it adds two items: chunks 0 to 1 and chunks 3 to 4.
void DrawListBuilder::AddMeshRenderer(MeshRenderer& renderer, const Frustum& frustum, CameraDraw& out) const {
    const Mesh* mesh = renderer.mesh();
    if (!mesh || mesh->vertexCount() == 0) return;
    const Mesh* stream = renderer.additionalVertexStreams.get();
    // The stream is read alongside the mesh's own vertices, so it needs one colour for each of
    // them; otherwise the mesh is drawn without it.
    if (stream && (stream->vertexCount() != mesh->vertexCount() ||
                   stream->colors().size() != static_cast<std::size_t>(mesh->vertexCount())))
        stream = nullptr;
    const Matrix4x4& model = renderer.transform()->localToWorldMatrix();
    const MeshChunks& chunks = mesh->chunks();
    const auto& materials = renderer.sharedMaterials();
    // The view looks down its negative z, so its third row negated is the camera's forward
    // direction in world space.
    const Vector3 forward = Vector3(-out.view(2, 0), -out.view(2, 1), -out.view(2, 2));
    for (int s = 0; s < mesh->subMeshCount() && s < static_cast<int>(materials.size()); ++s) {
        const Material* material = materials[static_cast<std::size_t>(s)].get();
        if (!material) continue;
        const int begin = chunks.firstChunk[static_cast<std::size_t>(s)];
        // firstChunk holds one entry more than there are sub-meshes: with {0, 3, 5}, sub-mesh 1
        // owns chunks 3 and 4.
        const int end = chunks.firstChunk[static_cast<std::size_t>(s) + 1];
        // A lone chunk is not tested again, as the renderer's whole bounds have already passed.
        const bool split = end - begin > 1;
        DrawItem run;
        bool open = false;
        auto close = [&] {
            if (!open) return;
            (RenderQueue::IsTransparent(material->renderQueue()) ? out.transparent : out.opaque)
                .push_back(run);
            open = false;
        };
        for (int c = begin; c < end; ++c) {
            const MeshChunk& chunk = chunks.chunks[static_cast<std::size_t>(c)];
            const Bounds world = chunk.bounds.Transformed(model);
            if (split && !frustum.Intersects(world)) {
                close();
                continue;
            }
            if (open) {
                // Only the count grows, which relies on a sub-mesh's chunks lying back to back in
                // the index list. The run keeps the distance of its first chunk.
                run.indexCount += chunk.indexCount;
                continue;
            }
            run = DrawItem();
            run.material = material;
            run.mesh = mesh;
            run.stream = stream;
            run.firstIndex = chunk.firstIndex;
            run.indexCount = chunk.indexCount;
            run.model = model;
            run.distance = Vector3::Dot(world.center - out.eye, forward);
            run.receiveShadows = renderer.receiveShadows;
            open = true;
        }
        // A run that reaches the last chunk is still open here and would be lost without this.
        close();
    }
}

void DrawListBuilder::AddShadowCasters(const CameraDraw& draw, std::uint32_t cullingMask,
                                       CameraDraw& out) const {
    // Serves as the box's half width and as its centre's distance ahead of the eye, so a
    // shadowDistance of 45 gives 22.5 and covers roughly 0 to 45 units along the view.
    const float radius = draw.quality.shadowDistance * 0.5f;
    const Vector3 forward = Vector3(-draw.view(2, 0), -draw.view(2, 1), -draw.view(2, 2));
    const Vector3 direction = draw.sun.direction.normalized();
    // LookRotation needs an up vector that is not parallel to the direction, so a nearly vertical
    // sun uses world forward instead.
    const Quaternion lightRotation = Quaternion::LookRotation(
        direction, Mathf::Abs(direction.y) > 0.99f ? Vector3::forward() : Vector3::up());
    // The shadow box follows the camera in whole shadow-map texels, so edges do not crawl.
    Vector3 center = draw.eye + forward * radius;
    // A box 45 units wide on a 1024 map has texels of about 0.044 units. Rounding is done in light
    // space, where x and y run along the map; z only shifts depth and stays as it is.
    const float texel = radius * 2.0f / static_cast<float>(draw.quality.shadowMapSize);
    Vector3 local = Quaternion::Inverse(lightRotation) * center;
    local.x = Mathf::Floor(local.x / texel) * texel;
    local.y = Mathf::Floor(local.y / texel) * texel;
    center = lightRotation * local;
    // Moves the light's viewpoint back so that casters up to about 60 units in front of the box,
    // towards the sun, still fall inside the volume. A radius of 22.5 gives 82.5 here and a far
    // plane at 105.
    const float pullBack = radius + 60.0f;
    Matrix4x4 lightToWorld = Matrix4x4::TRS(center - direction * pullBack, lightRotation, Vector3::one());
    // The rotation faces along positive z while the projection below expects negative z, hence the
    // mirrored axis.
    Matrix4x4 view = Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * lightToWorld.inverse();
    Matrix4x4 projection;
    const float n = 0.1f, f = pullBack + radius;
    projection(0, 0) = 1.0f / radius;
    projection(1, 1) = 1.0f / radius;
    // Orthographic depth: view z of -n maps to -1 and -f to 1.
    projection(2, 2) = -2.0f / (f - n);
    projection(2, 3) = -(f + n) / (f - n);
    out.shadowViewProjection = projection * view;
    out.shadowDepthRange = f - n;
    const Frustum volume = Frustum::FromMatrix(out.shadowViewProjection);

    for (Renderer* renderer : renderers_) {
        if (renderer->shadowCastingMode == ShadowCastingMode::Off || !Sees(cullingMask, *renderer)) continue;
        auto* meshRenderer = dynamic_cast<MeshRenderer*>(renderer);
        if (!meshRenderer) continue;
        const Mesh* mesh = meshRenderer->mesh();
        if (!mesh || !volume.Intersects(renderer->bounds())) continue;
        const auto& materials = renderer->sharedMaterials();
        const MeshChunks& chunks = mesh->chunks();
        for (int s = 0; s < mesh->subMeshCount() && s < static_cast<int>(materials.size()); ++s) {
            const Material* material = materials[static_cast<std::size_t>(s)].get();
            // Unlit and transparent materials cast no shadow.
            if (!material || !material->shader()->lit || RenderQueue::IsTransparent(material->renderQueue()))
                continue;
            const int begin = chunks.firstChunk[static_cast<std::size_t>(s)];
            const int end = chunks.firstChunk[static_cast<std::size_t>(s) + 1];
            // Without this, `end - 1` below would name a chunk of another sub-mesh, or -1.
            if (begin == end) continue;
            DrawItem item;
            item.material = material;
            item.mesh = mesh;
            item.firstIndex = chunks.chunks[static_cast<std::size_t>(begin)].firstIndex;
            const MeshChunk& last = chunks.chunks[static_cast<std::size_t>(end - 1)];
            // Casters are drawn as whole sub-meshes, from the first chunk's start to the last
            // one's end: starts of 300 and 900 with a last count of 150 give 750 indices.
            item.indexCount = last.firstIndex + last.indexCount - item.firstIndex;
            item.model = renderer->transform()->localToWorldMatrix();
            item.twoSidedShadow = renderer->shadowCastingMode == ShadowCastingMode::TwoSided;
            out.shadowCasters.push_back(item);
        }
    }
}

} // namespace engine
