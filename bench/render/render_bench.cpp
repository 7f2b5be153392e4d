// Draws a race-sized scene at 1280x720 and reports frame times: a 50,000-triangle textured,
// vertex-coloured track, eight animated karts of several parts, 2,000 particles, sky, fog and the sun's
// shadow, seen by a chase camera with the post-processing stack set as the game sets it per quality.
//
//   render_bench [--frames N] [--quality Fastest|Fantastic|both] [--screenshot PREFIX]
//                [--particles on|off] [--post on|off] [--ao on|off] [--bloom on|off]
// The switches take parts away to show what each costs.
// Run with SDL_VIDEODRIVER=offscreen for Mesa's software rasteriser.
#include "engine/platform/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameTimeRecorder.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Builds a racing scene in code, plays it for a fixed number of frames at each chosen quality
// level and prints how long the frames took. main turns the switches into an Options and calls Run
// once per level; Run sets up its own Runtime, window, track, karts and camera, then repeats one
// step that moves the scene, ticks it and finishes the rendering. Warm-up steps go unrecorded, and
// the counters are read after the last timed one. BuildTrack and OnTrack share TrackRadius and the
// same height wave, so a change to the ring's shape has to be made in both.
constexpr float TrackRadius = 150.0f;
constexpr float TrackWidth = 30.0f;
constexpr int Karts = 8;

// A closed ring of road and verge: 500 segments around, 50 across, two triangles each (50,000).
std::shared_ptr<Mesh> BuildTrack() {
    // Lays out a grid of 501 by 51 vertices. The last ring lies on the first but has its own
    // vertices, because its texture coordinate is 250 rather than 0; sharing them would squeeze
    // the whole texture run back into the final segment.
    const int around = 500, across = 50;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    for (int i = 0; i <= around; ++i) {
        const float a = static_cast<float>(i) / around * 2.0f * Mathf::PI;
        const Vector3 out{Mathf::Cos(a), 0.0f, Mathf::Sin(a)};
        for (int j = 0; j <= across; ++j) {
            const float t = static_cast<float>(j) / across;
            const float r = TrackRadius + (t - 0.5f) * TrackWidth;
            // Two shapes added together: three hills per lap, 4 units up and down, and a bank that
            // is 0 at the centre line and rises to 0.5 * 0.5 * 8 = 2 units at either edge.
            const float height =
                Mathf::Sin(a * 3.0f) * 4.0f + Mathf::Abs(t - 0.5f) * Mathf::Abs(t - 0.5f) * 8.0f;
            vertices.push_back(out * r + Vector3(0, height, 0));
            normals.push_back(Vector3::up());
            uv.push_back({t * 4.0f, static_cast<float>(i) * 0.5f});
            // Baked-looking light: darker towards the verges, warm on the sunny side.
            const float shade = 0.65f + 0.35f * (1.0f - Mathf::Abs(t - 0.5f) * 2.0f);
            // shade is 1.0 at the centre line and 0.65 at the edges. On top of it red varies from
            // 0.9 to 1.0 with out.x, and blue from 1.0 down to 0.8 as out.z goes from -1 to 1.
            colors.push_back(
                Color(shade * (0.95f + 0.05f * out.x), shade, shade * (0.9f - 0.1f * out.z), 1.0f));
        }
    }
    std::vector<int> triangles;
    const int row = across + 1;
    for (int i = 0; i < around; ++i) {
        for (int j = 0; j < across; ++j) {
            // The corners of one grid cell; for i = 0, j = 0 they are a = 0, b = 1, c = 52, d =
            // 51. Both triangles share the diagonal a-c and wind the same way, with (c - a) x (b -
            // a) pointing up. Reversing one of them would turn its face downwards.
            const int a = i * row + j, b = a + 1, c = a + row + 1, d = a + row;
            triangles.insert(triangles.end(), {a, c, b, a, d, c});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Track";
    mesh->setVertices(std::move(vertices));
    mesh->setUv(std::move(uv));
    mesh->setColors(std::move(colors));
    mesh->setTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Texture2D> BuildRoadTexture() {
    const int size = 256;
    auto texture = std::make_shared<Texture2D>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Lane dashes are 7 pixels wide (125 to 131), 32 rows on and 32 off. Their 64-row
            // period and the kerb's 32-row one both divide 256, so the pattern carries on unbroken
            // from the last row to the first.
            const bool lane = (x > 124 && x < 132 && (y / 32) % 2 == 0);
            const bool kerb = x < 12 || x > 243;
            // Repeatable speckle without a random generator: the remainder is 0 to 16, giving
            // greys from 0.45 to about 0.544. At x = y = 255 the sum is under 29 million, so it
            // fits an int and is never negative.
            const float grain = 0.45f + 0.1f * static_cast<float>((x * 7919 + y * 104729) % 17) / 17.0f;
            Color c = lane   ? Color(0.95f, 0.95f, 0.9f)
                      : kerb ? ((y / 16) % 2 ? Color::red() : Color::white())
                             : Color(grain, grain, grain * 1.05f);
            texture->SetPixel(x, y, c);
        }
    }
    texture->Apply();
    return texture;
}

// Handles to the parts Run moves each step. The pointers refer to scene objects and the struct
// frees nothing; phase is a starting position in laps, not an angle.
struct Kart {
    Transform* root = nullptr;
    std::vector<Transform*> wheels;
    float phase = 0.0f;
};

// The index must be below Karts, since it picks the paint directly. The two meshes are shared by
// all karts, while each kart gets three materials of its own.
Kart BuildKart(int index, const std::shared_ptr<Mesh>& cube, const std::shared_ptr<Mesh>& sphere) {
    const Color paint[Karts] = {Color::red(),     Color::blue(), Color::green(),    Color::yellow(),
                                Color::magenta(), Color::cyan(), Color(1, 0.5f, 0), Color(0.6f, 0.3f, 1)};
    auto body = std::make_shared<Material>(Shader::Find("Wildkart/Lit"));
    body->setColor(paint[index]);
    body->SetColor("_RimColor", Color(1, 1, 1, 0.3f));
    auto dark = std::make_shared<Material>(Shader::Find("Wildkart/Lit"));
    dark->setColor(Color(0.15f, 0.15f, 0.15f));
    auto skin = std::make_shared<Material>(Shader::Find("Wildkart/Lit"));
    skin->setColor(Color(0.9f, 0.75f, 0.6f));

    Kart kart;
    // Karts start 0.06 of a lap apart, about 57 units along the centre line, so the last one
    // begins 0.42 of a lap ahead of the first.
    kart.phase = static_cast<float>(index) * 0.06f;
    GameObject* root = GameObject::Create("Kart" + std::to_string(index));
    kart.root = root->transform();
    // Position and scale are set after parenting, as local values, so a part inherits its parent's
    // scale. The spoiler sits 0.6 above the chassis in a parent scaled by 0.5, which puts it 0.3
    // units above the chassis centre.
    auto part = [&](const std::string& name, const std::shared_ptr<Mesh>& mesh,
                    const std::shared_ptr<Material>& m, Vector3 position, Vector3 scale, Transform* parent) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetParent(parent, false);
        object->transform()->setLocalPosition(position);
        object->transform()->setLocalScale(scale);
        object->AddComponent<MeshFilter>()->sharedMesh = mesh;
        object->AddComponent<MeshRenderer>()->setSharedMaterial(m);
        return object->transform();
    };
    Transform* chassis = part("Body", cube, body, {0, 0.5f, 0}, {1.4f, 0.5f, 2.2f}, kart.root);
    part("Spoiler", cube, body, {0, 0.6f, -0.45f}, {1.0f, 0.2f, 0.1f}, chassis);
    Transform* driver = part("Driver", sphere, skin, {0, 1.2f, -0.1f}, {0.7f, 0.7f, 0.7f}, kart.root);
    part("Ears", sphere, skin, {0, 0.45f, 0}, {1.2f, 0.35f, 0.35f}, driver);
    for (int w = 0; w < 4; ++w) {
        // Wheels 0 and 1 are at the front, 2 and 3 at the back, and odd numbers are on the +x
        // side. A sphere of radius 0.5 scaled by 0.6 has radius 0.3, equal to the height here, so
        // the wheels just reach the kart root's level.
        const Vector3 at{w % 2 ? 0.75f : -0.75f, 0.3f, w < 2 ? 0.75f : -0.75f};
        kart.wheels.push_back(
            part("Wheel" + std::to_string(w), sphere, dark, at, {0.3f, 0.6f, 0.6f}, kart.root));
    }
    return kart;
}

ParticleSystem* AddEffect(Transform* parent, bool sparks) {
    GameObject* object = GameObject::Create(sparks ? "KartDrift_PS" : "KartWheelSmoke_PS");
    object->transform()->SetParent(parent, false);
    object->transform()->setLocalPosition({sparks ? 0.6f : -0.6f, 0.2f, -1.0f});
    object->transform()->setLocalEulerAngles({-20, 180, 0});
    auto* system = object->AddComponent<ParticleSystem>();
    // World space leaves particles where they were emitted, so they trail behind the moving kart
    // instead of being carried along with it.
    system->main.simulationSpace = ParticleSystemSimulationSpace::World;
    // Eight karts with two effects of 125 give the 2,000 particles. Even at the shortest life, 160
    // a second * 0.8 s = 128 exceeds the cap, so a filled system stays close to full.
    system->main.maxParticles = 125;
    system->main.startLifetime = ParticleRange(0.8f, 1.0f);
    system->emission.rateOverTime = 160.0f;
    auto* renderer = object->AddComponent<ParticleSystemRenderer>();
    if (sparks) {
        system->main.startSpeed = ParticleRange(4.0f, 8.0f);
        system->main.startSize = ParticleRange(0.1f, 0.2f);
        system->main.startColor = Color(1, 0.8f, 0.3f);
        system->main.startColor2 = Color(1, 0.4f, 0.1f);
        system->main.gravityModifier = 1.0f;
        system->shape.angle = 30.0f;
        system->shape.radius = 0.1f;
        renderer->renderMode = ParticleSystemRenderMode::Stretch;
        renderer->velocityScale = 0.05f;
        renderer->setSharedMaterial(std::make_shared<Material>(Shader::Find("Particles/Additive")));
    } else {
        system->main.startSpeed = ParticleRange(0.5f, 1.5f);
        system->main.startSize = ParticleRange(0.6f, 1.0f);
        system->main.startColor = Color(0.85f, 0.85f, 0.85f, 0.5f);
        system->main.startColor2 = Color(0.7f, 0.7f, 0.7f, 0.35f);
        system->sizeOverLifetime.enabled = true;
        system->sizeOverLifetime.size.keys = {{0.0f, 0.6f}, {1.0f, 2.0f}};
        system->colorOverLifetime.enabled = true;
        system->colorOverLifetime.color.keys = {{0.0f, Color(1, 1, 1, 1)}, {1.0f, Color(1, 1, 1, 0)}};
        system->velocityOverLifetime.enabled = true;
        system->velocityOverLifetime.velocity = {0, 0.8f, 0};
        system->velocityOverLifetime.drag = 1.0f;
        renderer->setSharedMaterial(std::make_shared<Material>(Shader::Find("Particles/Alpha Blended")));
    }
    return system;
}

// Takes a position in laps and a sideways offset from the centre line. Laps beyond 1 need no
// wrapping, because the circle and the three hills both repeat after each whole turn.
Vector3 OnTrack(float turns, float lane) {
    const float a = turns * 2.0f * Mathf::PI;
    const float r = TrackRadius + lane;
    return {Mathf::Cos(a) * r, Mathf::Sin(a * 3.0f) * 4.0f, Mathf::Sin(a) * r};
}

struct Result {
    FrameTimeRecorder frames;
    RenderStats stats;
    int particles = 0;
};

struct Options {
    int frames = 300;
    std::string screenshot;
    bool particles = true;
    bool post = true;
    // This and bloom can only take an effect away: Run combines them with the quality level, so
    // leaving them on adds nothing at Fastest.
    bool ambientOcclusion = true;
    bool bloom = true;
};

Result Run(int quality, const Options& options) {
    const int frames = options.frames;
    const std::string& screenshot = options.screenshot;
    Result result;
    Runtime runtime;
    runtime.sceneManager().Register("Bench", 0, nullptr);
    runtime.sceneManager().LoadScene("Bench");
    runtime.sceneManager().ProcessRequests();
    QualitySettings::SetQualityLevel(quality);
    RenderSystem& render = RenderSystem::Instance();
    WindowSettings settings;
    settings.width = 1280;
    settings.height = 720;
    // With vsync on, frames would wait for the display and the timings would show its refresh rate
    // rather than the cost of drawing.
    settings.vsync = false;
    // Ends the whole program with status 1, so later levels are not tried either.
    if (!render.OpenWindow(settings)) std::exit(1);

    // These settings are static and outlive a Run, so they are reset here and again at the end;
    // otherwise one level would start with what the previous one left.
    RenderSettings::Reset();
    RenderSettings::ambientLight = Color(0.45f, 0.47f, 0.55f);
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color(0.7f, 0.8f, 0.95f);
    RenderSettings::fogDensity = 0.006f;
    RenderSettings::skybox = std::make_shared<Material>(Shader::Find("Skybox/Procedural"));

    auto road = std::make_shared<Material>(Shader::Find("Wildkart/VertexLit"));
    road->setMainTexture(BuildRoadTexture());
    GameObject* track = GameObject::Create("Track");
    track->AddComponent<MeshFilter>()->sharedMesh = BuildTrack();
    track->AddComponent<MeshRenderer>()->setSharedMaterial(road);
    // Keeps the track's 50,000 triangles out of the shadow pass.
    track->GetComponent<MeshRenderer>()->shadowCastingMode = ShadowCastingMode::Off;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->setEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->intensity = 0.9f;

    auto cube = Primitives::Cube(1.0f);
    auto sphere = Primitives::Sphere(0.5f, 16, 10);
    std::vector<Kart> karts;
    std::vector<ParticleSystem*> effects;
    for (int k = 0; k < Karts; ++k) {
        karts.push_back(BuildKart(k, cube, sphere));
        // With particles off no emitters are created at all, so effects stays empty and the
        // reported count is 0.
        if (!options.particles) continue;
        effects.push_back(AddEffect(karts.back().root, true));
        effects.push_back(AddEffect(karts.back().root, false));
    }

    GameObject* cameraObject = GameObject::Create("Camera1");
    cameraObject->setTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 60.0f;
    camera->farClipPlane = 600.0f;
    auto* post = cameraObject->AddComponent<PostProcessing>();
    // As the game's visual options set it on desktop.
    const bool high = quality > 0;
    post->antialiasing.qualityPreset = high ? 2 : 0;
    post->ambientOcclusion.enabled = high && options.ambientOcclusion;
    post->bloom.enabled = high && options.bloom;
    // Turns off the whole component, antialiasing included, whatever the separate switches say.
    post->setEnabled(options.post);

    // The scene advances by a fixed 1/60 s however long a frame really takes, so slow and fast
    // machines draw the same sequence of frames.
    const float dt = 1.0f / 60.0f;
    float time = 0.0f;
    auto step = [&] {
        time += dt;
        for (std::size_t k = 0; k < karts.size(); ++k) {
            Kart& kart = karts[k];
            // 0.04 laps a second is one lap in 25 seconds, about 38 units a second on the centre
            // line.
            const float turns = kart.phase + time * 0.04f;
            // Spreads the karts over four lanes at -6, -2, 2 and 6 units; kart 5 gives 5 % 4 = 1
            // and so -2.
            const float lane = (static_cast<float>(k % 4) - 1.5f) * 4.0f;
            const Vector3 here = OnTrack(turns, lane);
            // A point 0.002 of a lap on, nearly 2 units away, gives the heading, including the
            // slope of the hills.
            const Vector3 ahead = OnTrack(turns + 0.002f, lane);
            kart.root->setPosition(here);
            kart.root->LookAt(ahead);
            for (Transform* wheel : kart.wheels)
                wheel->Rotate({720.0f * dt, 0, 0});
        }
        // Read after the karts have moved, so the camera follows this frame's position. Kart 0 has
        // the lowest phase, which puts the others ahead of it on the track.
        const Transform& lead = *karts[0].root;
        cameraObject->transform()->setPosition(lead.position() - lead.forward() * 7.0f + Vector3(0, 3.0f, 0));
        cameraObject->transform()->LookAt(lead.position() + Vector3(0, 1.0f, 0));
        runtime.Tick(dt);
        render.Finish();
    };
    // Warm up: programs compile, uploads happen, the particle systems fill.
    for (int i = 0; i < 90; ++i)
        step();
    // The 90 steps above cover 1.5 s of scene time, more than the longest particle life of 1.0 s.
    // Only the steps from here on are recorded, in seconds.
    for (int i = 0; i < frames; ++i) {
        auto start = std::chrono::steady_clock::now();
        step();
        result.frames.Record(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // Taken before the screenshot's extra step, so the counters belong to the last timed frame.
    result.stats = render.stats();
    for (ParticleSystem* system : effects)
        result.particles += system->particleCount();
    if (!screenshot.empty()) {
        render.CaptureScreenshot(screenshot + (high ? "-Fantastic.png" : "-Fastest.png"));
        step();
    }
    RenderSettings::Reset();
    return result;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string which = "both";
    // Arguments are read in pairs. A last option without a value is ignored, and an unknown one is
    // skipped together with its value. A --frames value that isn't a number reads as 0 and is
    // raised to 1.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--frames")
            options.frames = std::max(1, std::atoi(value.c_str()));
        else if (option == "--quality")
            which = value;
        else if (option == "--screenshot")
            options.screenshot = value;
        else if (option == "--particles")
            options.particles = value != "off";
        else if (option == "--post")
            options.post = value != "off";
        else if (option == "--ao")
            options.ambientOcclusion = value != "off";
        else if (option == "--bloom")
            options.bloom = value != "off";
    }
    // The final 0 keeps a value already set in the environment. This has to happen before Run
    // opens the window.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::vector<int> levels;
    // Each name excludes the other level, so "both", or any other word, runs Fastest and then
    // Fantastic.
    if (which != "Fantastic") levels.push_back(0);
    if (which != "Fastest") levels.push_back(1);
    for (int level : levels) {
        Result r = Run(level, options);
        std::printf("%-9s 1280x720: %d frames, mean %.2f ms, 99th percentile %.2f ms, %.1f fps"
                    " (%d draw calls, %d triangles, %d particles alive, %d renderers culled)\n",
                    level ? "Fantastic" : "Fastest", static_cast<int>(r.frames.count()),
                    r.frames.meanMilliseconds(), r.frames.percentileMilliseconds(0.99), r.frames.fps(),
                    r.stats.drawCalls, r.stats.triangles, r.particles, r.stats.culledRenderers);
    }
    return 0;
}
