// The glTF loader's hooks for colliders, components and animations, and template instantiation.
#include "engine/content/SceneContent.h"

#include "engine/animation/Animation.h"
#include "engine/content/ComponentFactories.h"
#include "engine/content/ExtrasRead.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"

#include <map>

namespace engine {

namespace {

// Turns the extras of glTF nodes into live colliders and components, and unwraps instantiated
// models. Install stores the material lookup and registers the handlers with GltfLoader and
// ComponentFactories; after that the loader drives the code. AddAnimation only queues a
// ClipRequest, and GiveClips answers the queue once the loader hands over the clips. The lookup,
// the collision mesh cache and the queue are static and unlocked, so all of this must stay on one
// thread.
SceneContent::MaterialLookup& materialLookup() {
    static SceneContent::MaterialLookup lookup;
    return lookup;
}

// =========================================================================================================
// Colliders
// =========================================================================================================

struct CachedCollisionMesh {
    // The map's key is a bare address, which a new mesh may reuse after the old one dies;
    // comparing this pointer with the caller's mesh tells the two apart.
    std::weak_ptr<Mesh> source;
    // Weak, so the cache keeps no collision mesh alive: once its last user lets go, the next
    // request builds it anew.
    std::weak_ptr<const CollisionMesh> built;
};

std::map<const Mesh*, CachedCollisionMesh>& collisionMeshes() {
    static std::map<const Mesh*, CachedCollisionMesh> cache;
    return cache;
}

std::shared_ptr<const CollisionMesh> BuildCollisionMesh(const Mesh& mesh) {
    auto built = std::make_shared<CollisionMesh>();
    built->vertices = mesh.vertices();
    // Texture coordinates are taken only when there is one per vertex, so a partial set never gets
    // paired with the wrong vertices.
    if (mesh.uv().size() == mesh.vertices().size()) built->uvs = mesh.uv();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const std::vector<int>& triangles = mesh.GetTriangles(s);
        // The range constructor converts each int index to unsigned; a negative index would wrap
        // to a huge one, so the render mesh must hold none.
        built->AddSubMesh(std::vector<std::uint32_t>(triangles.begin(), triangles.end()));
    }
    return built;
}

// The MeshFilter and its mesh must already be on the object. Without them this logs a warning and
// adds nothing, which AddCollider has to allow for.
void AddMeshCollider(GameObject& object) {
    auto* filter = object.GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) {
        Log::Write(LogLevel::Warning, "Mesh collider without a mesh", object.name());
        return;
    }
    object.AddComponent<MeshCollider>()->SetMesh(SceneContent::CollisionMeshOf(filter->sharedMesh));
}

void AddCollider(GameObject& object, const ExtrasValue& settings) {
    const std::string type = Extras::String(settings, "type");
    const bool trigger = Extras::Bool(settings, "isTrigger", false);
    Collider* collider = nullptr;
    if (type == "mesh") {
        AddMeshCollider(object);
        // Looked up rather than returned, and null when AddMeshCollider found no mesh to use.
        collider = object.GetComponent<MeshCollider>();
    } else if (type == "box") {
        auto* box = object.AddComponent<BoxCollider>();
        box->setCenter(Extras::PositionAt(settings, "center", Vector3::zero()));
        box->setSize(Extras::SizeAt(settings, "size", Vector3::one()));
        collider = box;
    } else if (type == "sphere") {
        auto* sphere = object.AddComponent<SphereCollider>();
        sphere->setCenter(Extras::PositionAt(settings, "center", Vector3::zero()));
        sphere->setRadius(Extras::Float(settings, "radius", 0.5f));
        collider = sphere;
    } else if (type == "capsule") {
        auto* capsule = object.AddComponent<CapsuleCollider>();
        capsule->setCenter(Extras::PositionAt(settings, "center", Vector3::zero()));
        capsule->setRadius(Extras::Float(settings, "radius", 0.5f));
        capsule->setHeight(Extras::Float(settings, "height", 2.0f));
        capsule->setDirection(Extras::Int(settings, "direction", 1));
        collider = capsule;
    } else {
        Log::Write(LogLevel::Warning, "No collider type '" + type + "'", object.name());
    }
    // Shared by all collider types; null here means an unknown type or a missing mesh, both
    // already logged.
    if (collider) collider->setIsTrigger(trigger);
}

// =========================================================================================================
// The engine's component types
// =========================================================================================================

Component* AddSpline(GameObject& object, const ExtrasValue& settings) {
    auto* spline = object.AddComponent<Spline>();
    std::vector<Vector3> knots;
    if (const ExtrasValue* list = settings.Find("knots"))
        for (const ExtrasValue& knot : list->items())
            knots.push_back(Extras::PositionValue(knot, Vector3::zero()));
    // Only the exact text "CatmullRom" selects that mode; any other text gives Centripetal.
    const SplineInterpolation interpolation = Extras::String(settings, "interpolation") == "CatmullRom"
                                                  ? SplineInterpolation::CatmullRom
                                                  : SplineInterpolation::Centripetal;
    // Without a "knots" list the spline still gets SetKnots, with an empty vector. It is closed
    // unless the settings say otherwise.
    spline->SetKnots(std::move(knots), Extras::Bool(settings, "closed", true), interpolation);
    return spline;
}

// Evenly spaced keys over a particle's life.
template <typename T, typename Read>
std::vector<Keyframe<T>> EvenKeys(const ExtrasValue* list, Read read) {
    std::vector<Keyframe<T>> keys;
    // A missing and an empty list both give no keys, which AddParticleSystem reads as "leave this
    // module off".
    if (!list || list->items().empty()) return keys;
    const std::size_t count = list->items().size();
    for (std::size_t i = 0; i < count; ++i) {
        // The first key lands on 0 and the last on 1: three values get the times 0, 0.5 and 1. A
        // single value gets 0, which also avoids dividing by zero.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        keys.push_back({t, read(list->items()[i])});
    }
    return keys;
}

Component* AddParticleSystem(GameObject& object, const ExtrasValue& settings) {
    auto* system = object.AddComponent<ParticleSystem>();
    // Where the fallback is read from the new component itself, a missing setting keeps the
    // engine's default.
    system->emission.rateOverTime = Extras::Float(settings, "rate", system->emission.rateOverTime);
    // The setting is one number while the component's value has a max, so that max serves as the
    // fallback here and in the next two lines.
    system->main.startLifetime = Extras::Float(settings, "lifetime", system->main.startLifetime.max);
    system->main.startSpeed = Extras::Float(settings, "startSpeed", system->main.startSpeed.max);
    system->main.startSize = Extras::Float(settings, "startSize", system->main.startSize.max);
    // Gravity, looping and playOnAwake fall back to fixed values instead, so changing the
    // component's own defaults does not affect content that omits them.
    system->main.gravityModifier = Extras::Float(settings, "gravity", 0.0f);
    system->main.loop = Extras::Bool(settings, "looping", true);
    system->main.playOnAwake = Extras::Bool(settings, "playOnAwake", true);
    system->main.simulationSpace = Extras::String(settings, "simulationSpace") == "World"
                                       ? ParticleSystemSimulationSpace::World
                                       : ParticleSystemSimulationSpace::Local;
    system->shape.angle = Extras::Float(settings, "shapeAngle", system->shape.angle);
    if (const int burst = Extras::Int(settings, "burst", 0); burst > 0)
        system->emission.bursts.push_back({0.0f, burst, 1, 0.01f});
    system->sizeOverLifetime.size.keys =
        EvenKeys<float>(settings.Find("sizeOverLife"), [](const ExtrasValue& v) { return v.AsFloat(1.0f); });
    // Set both ways from the keys, so the module runs exactly when the content supplied a curve;
    // the colour module below follows the same rule.
    system->sizeOverLifetime.enabled = !system->sizeOverLifetime.size.keys.empty();
    system->colorOverLifetime.color.keys =
        EvenKeys<Color>(settings.Find("colorOverLife"),
                        [](const ExtrasValue& v) { return Extras::ColorValue(v, Color::white()); });
    system->colorOverLifetime.enabled = !system->colorOverLifetime.color.keys.empty();
    // The renderer is added even when no material is named; it then keeps the material it was
    // created with. A named material that is not found is passed on as null.
    auto* renderer = object.AddComponent<ParticleSystemRenderer>();
    if (const std::string material = Extras::String(settings, "material"); !material.empty())
        renderer->setSharedMaterial(SceneContent::FindMaterial(material));
    return system;
}

Component* AddLight(GameObject& object, const ExtrasValue& settings) {
    auto* light = object.AddComponent<Light>();
    const std::string type = Extras::String(settings, "lightType");
    // Any type other than "Point" or "Spot", a misspelt one included, becomes a directional light
    // without a warning.
    light->type = type == "Point"  ? LightType::Point
                  : type == "Spot" ? LightType::Spot
                                   : LightType::Directional;
    light->color = Extras::ColorAt(settings, "color", light->color);
    light->intensity = Extras::Float(settings, "intensity", light->intensity);
    light->range = Extras::Float(settings, "range", light->range);
    light->spotAngle = Extras::Float(settings, "spotAngle", light->spotAngle);
    light->shadowBias = Extras::Float(settings, "shadowBias", light->shadowBias);
    return light;
}

// Cameras come switched off, as every camera of a loaded model: game code enables its viewpoints.
Component* AddCamera(GameObject& object, const ExtrasValue& settings) {
    auto* camera = object.AddComponent<Camera>();
    camera->fieldOfView = Extras::Float(settings, "fieldOfView", camera->fieldOfView);
    camera->nearClipPlane = Extras::Float(settings, "nearClipPlane", camera->nearClipPlane);
    camera->farClipPlane = Extras::Float(settings, "farClipPlane", camera->farClipPlane);
    camera->depth = Extras::Float(settings, "depth", camera->depth);
    // Unlike the light's type, an unknown value here changes nothing: the camera keeps the clear
    // flags it was created with.
    const std::string clear = Extras::String(settings, "clearFlags");
    if (clear == "SolidColor")
        camera->clearFlags = CameraClearFlags::SolidColor;
    else if (clear == "Depth")
        camera->clearFlags = CameraClearFlags::Depth;
    else if (clear == "Nothing")
        camera->clearFlags = CameraClearFlags::Nothing;
    camera->setEnabled(false);
    return camera;
}

// Matches case exactly. Anything else gives nullopt, and GiveClips then leaves the wrap modes
// alone.
std::optional<WrapMode> WrapModeOf(const std::string& name) {
    if (name == "Loop") return WrapMode::Loop;
    if (name == "PingPong") return WrapMode::PingPong;
    if (name == "ClampForever") return WrapMode::ClampForever;
    if (name == "Once") return WrapMode::Once;
    return std::nullopt;
}

// What an Animation's settings ask of the model's clips, kept until the loader hands the clips over
// (right after the extras of the same instantiation).
struct ClipRequest {
    // GiveClips tests this for null and drops the request when the component is gone.
    Ref<Animation> animation;
    // Only takes effect if a clip of this name is also let through by `clips`.
    std::string defaultClip;
    std::vector<std::string> clips; // every clip of the model when empty
    std::optional<WrapMode> wrapMode;
};

// Filled by AddAnimation and drained by GiveClips; a request stays until its own model's clips
// arrive.
std::vector<ClipRequest>& clipRequests() {
    static std::vector<ClipRequest> requests;
    return requests;
}

Component* AddAnimation(GameObject& object, const ExtrasValue& settings) {
    auto* animation = object.AddComponent<Animation>();
    animation->playAutomatically = Extras::Bool(settings, "playAutomatically", true);
    ClipRequest request{
        animation, Extras::String(settings, "clip"), {}, WrapModeOf(Extras::String(settings, "wrapMode"))};
    // Entries that are not strings are ignored. If none remains, as with [3], the list stays empty
    // and therefore asks for every clip.
    if (const ExtrasValue* clips = settings.Find("clips"))
        for (const ExtrasValue& name : clips->items())
            if (name.isString()) request.clips.push_back(name.AsString());
    clipRequests().push_back(std::move(request));
    return animation;
}

Component* AddRigidbody(GameObject& object, const ExtrasValue& settings) {
    auto* body = object.AddComponent<Rigidbody>();
    body->setMass(Extras::Float(settings, "mass", body->mass()));
    // The three switches have fixed defaults, while mass and the drags fall back to what the new
    // body reports.
    body->setUseGravity(Extras::Bool(settings, "useGravity", true));
    body->setIsKinematic(Extras::Bool(settings, "isKinematic", false));
    body->setFreezeRotation(Extras::Bool(settings, "freezeRotation", false));
    body->setDrag(Extras::Float(settings, "drag", body->drag()));
    body->setAngularDrag(Extras::Float(settings, "angularDrag", body->angularDrag()));
    return body;
}

// =========================================================================================================
// Animations
// =========================================================================================================

// The clip with every curve path made relative to `prefix` (the Animation's object); curves outside it
// are left out.
std::shared_ptr<const AnimationClip> Rebased(const AnimationClip& clip, const std::string& prefix) {
    auto rebased = std::make_shared<AnimationClip>();
    rebased->name = clip.name;
    rebased->length = clip.length;
    rebased->wrapMode = clip.wrapMode;
    for (const AnimationCurveSet& curve : clip.curves) {
        // Works on a copy because the model's clip is const and may be re-based again for another
        // Animation with a different prefix.
        AnimationCurveSet copy = curve;
        // An empty prefix means the Animation sits on the root itself, so the paths already fit.
        if (prefix.empty()) {
            rebased->curves.push_back(std::move(copy));
        } else if (curve.path == prefix) {
            // The curve drives the Animation's own object, which an empty path stands for.
            copy.path.clear();
            rebased->curves.push_back(std::move(copy));
        } else if (curve.path.size() > prefix.size() && curve.path.compare(0, prefix.size(), prefix) == 0 &&
                   curve.path[prefix.size()] == '/') {
            // With prefix "Body", "Body/Arm/Hand" becomes "Arm/Hand". The test for '/' keeps out
            // "Bodyguard/Arm", which merely starts with the same letters.
            copy.path = curve.path.substr(prefix.size() + 1);
            rebased->curves.push_back(std::move(copy));
        }
    }
    return rebased;
}

// Climbs from the object to the root, putting each name in front; the root's own name is left out.
// For a Wheel under Car under the root this gives "Car/Wheel", and for the root itself an empty
// path. The object must lie below the root, or the climb runs on to the top of the hierarchy;
// GiveClips checks this first.
std::string PathBelow(const Transform& root, const Transform& object) {
    std::string path;
    for (const Transform* at = &object; at && at != &root; at = at->parent())
        path = path.empty() ? at->gameObject()->name() : at->gameObject()->name() + "/" + path;
    return path;
}

void GiveClips(GameObject& root, const std::vector<std::shared_ptr<const AnimationClip>>& clips) {
    auto& requests = clipRequests();
    // The loop has no step of its own: erasing invalidates the iterator, so each turn either
    // advances it or takes the one erase returns.
    for (auto it = requests.begin(); it != requests.end();) {
        Animation* animation = it->animation.get();
        // This request belongs to another instance, so it stays queued for that one's call.
        if (animation && !animation->transform()->IsChildOf(root.transform())) {
            ++it;
            continue;
        }
        if (animation) {
            const std::string prefix = PathBelow(*root.transform(), *animation->transform());
            for (const auto& clip : clips) {
                const auto& wanted = it->clips;
                if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), clip->name) == wanted.end())
                    continue;
                auto rebased = Rebased(*clip, prefix);
                animation->AddClip(rebased, clip->name);
                // Has to follow AddClip, since it looks up the entry stored under the clip's name.
                if (it->wrapMode) (*animation)[clip->name]->wrapMode = *it->wrapMode;
                // Clips filtered out above never get here: a default of "Run" with only "Idle"
                // wanted sets no default clip.
                if (clip->name == it->defaultClip) animation->clip = rebased;
            }
        }
        // Reached for answered requests and for those whose Animation is gone, so neither is seen
        // again.
        it = requests.erase(it);
    }
}

// Callers first move the nodes they return out of the wrapper, so that those do not go down with
// it.
void DestroyWrapper(GameObject* wrapper) {
    if (Runtime::Exists())
        Runtime::Current().DestroyImmediate(wrapper);
    else
        Object::Destroy(wrapper);
}

} // namespace

void SceneContent::Install(MaterialLookup materials) {
    materialLookup() = std::move(materials);
    GltfLoader::RegisterExtrasHandler("collider", AddCollider);
    GltfLoader::RegisterExtrasHandler("components", [](GameObject& object, const ExtrasValue& list) {
        ComponentFactories::AddAll(object, list);
    });
    GltfLoader::SetAnimationHandler(GiveClips);
    // These names are what content files write as "type"; renaming one breaks the files that use
    // it.
    ComponentFactories::Register("Spline", AddSpline);
    ComponentFactories::Register("ParticleSystem", AddParticleSystem);
    ComponentFactories::Register("Light", AddLight);
    ComponentFactories::Register("Camera", AddCamera);
    ComponentFactories::Register("Animation", AddAnimation);
    ComponentFactories::Register("Rigidbody", AddRigidbody);
}

std::shared_ptr<Material> SceneContent::FindMaterial(const std::string& path) {
    // Calling an empty std::function throws, so before Install, or with an empty lookup, the
    // answer is null.
    return materialLookup() ? materialLookup()(path) : nullptr;
}

GameObject* SceneContent::InstantiateTemplate(const ModelAsset& model) {
    GameObject* wrapper = model.Instantiate();
    // With no child or several, the wrapper itself is the result and stays alive.
    if (wrapper->transform()->childCount() != 1) return wrapper;
    GameObject* root = wrapper->transform()->GetChild(0)->gameObject();
    // Detaching must come before DestroyWrapper; the `true` asks for the world pose to be kept.
    root->transform()->SetParent(nullptr, true);
    DestroyWrapper(wrapper);
    return root;
}

std::vector<GameObject*> SceneContent::InstantiateRoots(const ModelAsset& model) {
    GameObject* wrapper = model.Instantiate();
    std::vector<GameObject*> roots;
    // Detaching a node shortens the child list, so child 0 is the next one each time: this keeps
    // the order and ends the loop. An index counting up would skip every second node.
    while (wrapper->transform()->childCount() > 0) {
        GameObject* root = wrapper->transform()->GetChild(0)->gameObject();
        root->transform()->SetParent(nullptr, true);
        roots.push_back(root);
    }
    DestroyWrapper(wrapper);
    return roots;
}

std::shared_ptr<const CollisionMesh> SceneContent::CollisionMeshOf(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) return nullptr;
    auto& cache = collisionMeshes();
    // For a new address this creates an entry with two empty pointers, which fails the test below
    // and leads to a build.
    CachedCollisionMesh& entry = cache[mesh.get()];
    // A hit needs the same living mesh and a result still in use. The contents are not compared,
    // so edits to the mesh do not show while the earlier result is alive.
    if (entry.source.lock() == mesh)
        if (auto built = entry.built.lock()) return built;
    // This local is the only owner; the entry merely watches it, so the caller must hold on to the
    // result.
    auto built = BuildCollisionMesh(*mesh);
    entry.source = mesh;
    entry.built = built;
    return built;
}

} // namespace engine
