// wk_presentation_shots OUT_DIR: stages race moments on the real tracks and renders them to PNG files: the
// grid with every driver, a drift with its marks and sparks (and a 30-frame sequence of it), wheel smoke on
// two road textures, a turbo with its speed lines, a tank with its shield, a kart in shade beside one in
// the open, a scrolling turbo pad, the crowd with a turning prop and the sky.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/SceneContent.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/camera/CameraManager.h"
#include "game/core/Data.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"
#include "game/core/GameLayers.h"
#include "game/core/Loader.h"
#include "game/core/Scripts.h"
#include "game/race/KartController.h"
#include "game/race/KartPlayer.h"
#include "game/race/KartScript.h"
#include "game/race/LevelScript.h"
#include "game/race/TrackData.h"
#include "game/race/TrackManager.h"
#include "game/race/presentation/KartPresentation.h"
#include "game/rendering/vLighterColorStream.h"
#include "game/scenes/GameScenes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Stages scenes of the game and saves them as PNG files, one function per subject. Studio owns the
// runtime and the current track: after Open has succeeded, LoadTrack replaces the scene, Frames
// steps it in fixed ticks, and Watch, WatchPoint or ChaseView chooses the view that Shot saves.
// The static helpers search the track path for fitting spots by casting rays down onto the road.
// Press feeds the driving input that the next ticks use. Each shot function loads its own track
// first, so none depends on the scene another one left behind.
class Studio {
public:
    // The null audio backend lets the game's sound calls run without a sound device.
    explicit Studio(std::filesystem::path anOut) : out_(std::move(anOut)) {
        runtime_.AddSubsystem(
            std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioBackend>()));
    }

    // The window comes first: if it cannot be opened, nothing else is set up and main ends with
    // code 1. The globals are loaded before GameData copies from them.
    bool Open() {
        if (!engine::RenderSystem::Instance().OpenWindow({"Wildkart shots", 1280, 720, false, false, false}))
            return false;
        game::GameLayers::Register();
        game::GameScenes::RegisterContent();
        game::Data::Init(Text("Globals.txt"), Text("SharedData.txt"));
        game::GameData::Init();
        game::GameData::CopyFromGlobalsToGameData();
        return true;
    }

    // A fresh scene with the track, eight karts on its grid (Rhino is player one) and the chase camera.
    void LoadTrack(const std::string& aTrack, game::LevelScript::gameState aState) {
        // Several shot functions load the same track, so the name can repeat; the counter gives
        // each registration a number of its own.
        runtime_.sceneManager().Register(aTrack + "Shots", ++scenes_, nullptr);
        runtime_.sceneManager().LoadScene(aTrack + "Shots");
        // Carries out the load request now, before the objects below are created.
        runtime_.sceneManager().ProcessRequests();
        // A fixed seed for each load starts the random sequence at the same point, which keeps the
        // pictures comparable between runs.
        engine::Random::InitState(5);
        game::Data::track = aTrack;
        game::Data::kartPlayerOne = "Rhino";
        game::Data::scene = "Level";
        game::GameData::splitScreen = false;
        game::GameData::playerData = {};
        // These lists are static and outlive a scene, so the entries of the last track are dropped
        // before this one adds its own.
        game::TrackData::kartList.clear();
        game::KartPlayer::autopilot = false;
        game::CameraManager::cameraList.clear();
        // A track file that cannot be found or read is not reported here; the setup simply goes on
        // without its objects.
        if (const auto file = engine::Resources::ResolvePath("Scenes/" + aTrack + ".gltf"))
            if (const auto model = engine::GltfLoader::LoadScene(*file))
                engine::SceneContent::InstantiateRoots(*model);
        level_ = GameObject::Create("LevelScript")->AddComponent<game::LevelScript>();
        level_->levelLoaded = true;
        level_->levelState = aState;
        game::CameraManager::AddCamera();
        game::TrackManager::SetupTrack(aTrack);
        // While this camera is enabled it supplies the picture; ChaseView has to switch it off to
        // show the race camera.
        shot_ = GameObject::Create("ShotCamera")->AddComponent<engine::Camera>();
        shot_->depth = 50.0f;
        shot_->fieldOfView = 50.0f;
        shot_->farClipPlane = 2500.0f;
        // Gives the new objects three ticks to start up before a caller measures or moves them.
        Frames(3);
    }

    // Returns null if no kart has this character. The pointer is not owned, and LoadTrack empties
    // the list behind it, so fetch it again after each load.
    game::KartScript* Kart(const std::string& aCharacter) const {
        for (const auto& kart : game::TrackData::kartList)
            if (kart && kart->controller->controllerCharacter == aCharacter) return kart.get();
        return nullptr;
    }
    game::KartScript* Player() const { return Kart("Rhino"); }

    // eachFrame runs before its tick, so input set there already counts in that tick. A tick is
    // 0.02 s, so 60 frames make 1.2 s.
    void Frames(int aCount, const std::function<void()>& eachFrame = {}) {
        for (int i = 0; i < aCount; ++i) {
            if (eachFrame) eachFrame();
            runtime_.Tick(0.02f);
        }
    }
    // Saving a picture also moves the scene on by one tick, which counts towards the time between
    // two shots. The name may contain a subfolder.
    void Shot(const std::string& aName) {
        const std::filesystem::path file = out_ / (aName + ".png");
        engine::RenderSystem::Instance().CaptureScreenshot(file);
        runtime_.Tick(0.02f);
        std::printf("%s\n", file.string().c_str());
    }
    // The shot camera at a point relative to a kart: x right, y up, z ahead of it, looking at the kart.
    void Watch(const game::KartScript& aKart, Vector3 anOffset, float aLookHeight = 0.6f) {
        shot_->setEnabled(true);
        const engine::Transform& root = *aKart.transform();
        const Vector3 at = root.position() + Vector3{0.0f, aLookHeight, 0.0f};
        // Sideways and forward follow the kart's own axes, but height is straight up in the world.
        // The camera is placed once and does not follow, so a moving kart needs a new call for
        // each picture.
        shot_->transform()->setPosition(root.position() + root.right() * anOffset.x +
                                        Vector3{0, anOffset.y, 0} + root.forward() * anOffset.z);
        shot_->transform()->LookAt(at);
    }
    void WatchPoint(Vector3 anEye, Vector3 aTarget) {
        shot_->setEnabled(true);
        shot_->transform()->setPosition(anEye);
        shot_->transform()->LookAt(aTarget);
    }
    // The player's own race camera, as the race shows it.
    void ChaseView() {
        // Stays off until Watch or WatchPoint turns it on again.
        shot_->setEnabled(false);
        if (GameObject* chase = game::CameraManager::GetActiveCamera())
            for (auto* camera : chase->GetComponentsInChildren<engine::Camera>(true))
                camera->setEnabled(true);
    }

    // Puts a kart on the road at a point of the track path, facing along it.
    static void Place(game::KartScript& aKart, Vector3 aPoint, Vector3 aForward) {
        // Body, transform and pOldPosition all get the new point, so none of them still holds the
        // place before the jump, and the kart starts from rest.
        aKart.rigidBody->setPosition(aPoint);
        aKart.transform()->SetPositionAndRotation(aPoint, Quaternion::LookRotation(aForward));
        aKart.rigidBody->setVelocity(Vector3::zero());
        aKart.pOldPosition = aPoint;
    }

    // A road point `aSide` metres off the path's middle at a fraction of the lap, with the path's heading.
    static std::optional<std::pair<Vector3, Vector3>> RoadPoint(float anAlpha, float aSide) {
        const Vector3 at = game::TrackData::PathPoint(anAlpha);
        // The wrap keeps the second point on the lap near its end: 0.999 + 0.002 becomes 0.001.
        const Vector3 ahead = game::TrackData::PathPoint(std::fmod(anAlpha + 0.002f, 1.0f));
        Vector3 forward = ahead - at;
        // Flattened before normalising, so the heading stays level on a slope.
        forward.y = 0.0f;
        forward = forward.normalized();
        // With forward along z this gives x, the right-hand side, so a negative aSide lies left of
        // the path.
        const Vector3 right = Vector3::Cross(Vector3::up(), forward);
        engine::RaycastHit hit;
        // The ray starts 30 above the path and is 80 long, so it finds road down to 50 below it.
        // Only the Road layer counts; where the road is too narrow for aSide the result is empty.
        if (!engine::Physics::Raycast(at + right * aSide + Vector3{0, 30, 0}, Vector3::down(), hit, 80.0f,
                                      1u << game::GameLayers::Road))
            return std::nullopt;
        // Lifted slightly, so that a kart placed here does not start inside the road.
        return std::pair{hit.point + Vector3{0, 0.3f, 0}, forward};
    }

    // The fraction of the lap where the path runs straightest for a while: room for a drift.
    static float StraightestStretch() {
        float best = 0.0f, bestTurn = 1e9f;
        // Stopping before 0.9 keeps the furthest point, alpha + 0.06, below 1, so no wrap is
        // needed.
        for (float alpha = 0.05f; alpha < 0.9f; alpha += 0.01f) {
            const Vector3 a = game::TrackData::PathPoint(alpha),
                          b = game::TrackData::PathPoint(alpha + 0.03f),
                          c = game::TrackData::PathPoint(alpha + 0.06f);
            // The angle between two neighbouring chords of 3% of the lap each; the smaller it is,
            // the straighter the road. On a tie the earlier stretch stays.
            const float turn = Vector3::Angle(b - a, c - b);
            if (turn < bestTurn) {
                bestTurn = turn;
                best = alpha;
            }
        }
        return best;
    }

    // The baked light of the road under a point, or null where there is no stream.
    static std::optional<float> LightAt(Vector3 aPoint) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(aPoint + Vector3{0, 2, 0}, Vector3::down(), hit, 10.0f,
                                      1u << game::GameLayers::Road) ||
            !hit.collider)
            return std::nullopt;
        const auto* stream = hit.collider->gameObject()->GetComponent<game::vLighterColorStream>();
        const auto triangles = game::TrackData::streetTriangleData.find(hit.collider->gameObject()->name());
        // The light is found through the triangle that was hit, so the object needs both a colour
        // stream and an entry in the triangle table, which is keyed by object name.
        if (!stream || triangles == game::TrackData::streetTriangleData.end() || hit.triangleIndex < 0)
            return std::nullopt;
        // Three indices make a triangle: triangle 7 starts at index 21 and uses 21, 22 and 23.
        const auto first = static_cast<std::size_t>(hit.triangleIndex) * 3;
        if (first + 2 >= triangles->second.size()) return std::nullopt;
        float sum = 0.0f;
        for (std::size_t k = 0; k < 3; ++k) {
            const auto vertex = static_cast<std::size_t>(triangles->second[first + k]);
            if (vertex >= stream->colors().size()) return std::nullopt;
            const engine::Color c = stream->colors()[vertex];
            // The grey value of each corner is summed and the mean returned, wherever in the
            // triangle the point lies: corners of 0.2, 0.4 and 0.6 give 0.4.
            sum += (c.r + c.g + c.b) / 3.0f;
        }
        return sum / 3.0f;
    }

    // The road texture's name at a point of the track, or empty.
    static std::string TextureAt(Vector3 aPoint) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(aPoint + Vector3{0, 2, 0}, Vector3::down(), hit, 10.0f,
                                      1u << game::GameLayers::Road) ||
            !hit.collider)
            return {};
        const std::string& name = hit.collider->gameObject()->name();
        const auto counts = game::TrackData::streetSubMeshData.find(name);
        const auto renderer = game::TrackData::streetRendererData.find(name);
        if (counts == game::TrackData::streetSubMeshData.end() ||
            renderer == game::TrackData::streetRendererData.end() || !renderer->second)
            return {};
        // The triangle index counts through the whole mesh, so the sub-mesh sizes are needed to
        // tell which material it belongs to. A negative result means there is none.
        const int subMesh = game::TrackData::SubMeshOfTriangle(counts->second, hit.triangleIndex);
        const auto& materials = renderer->second->sharedMaterials();
        if (subMesh < 0 || static_cast<std::size_t>(subMesh) >= materials.size() ||
            !materials[static_cast<std::size_t>(subMesh)] ||
            !materials[static_cast<std::size_t>(subMesh)]->mainTexture())
            return {};
        return materials[static_cast<std::size_t>(subMesh)]->mainTexture()->name;
    }

    game::LevelScript& level() { return *level_; }
    engine::Camera& shotCamera() { return *shot_; }

private:
    static std::string Text(const std::string& aPath) {
        // A file that cannot be loaded yields an empty text, not an error.
        return engine::Resources::LoadText(aPath).value_or("");
    }

    std::filesystem::path out_;
    engine::Runtime runtime_;
    int scenes_ = 0;
    // Both pointers belong to objects of the current scene and are replaced by each LoadTrack.
    game::LevelScript* level_ = nullptr;
    engine::Camera* shot_ = nullptr;
};

// The shot functions that drive end with a call of zeros, so that no throttle or steering is
// carried into the next track.
void Press(float aThrottle, float aSteer, bool aDrift) {
    engine::VirtualInput& input = engine::Input::virtualInput();
    input.SetAxis("Vertical", aThrottle);
    input.SetAxis("Horizontal", aSteer);
    input.SetAxis("Drift", aDrift ? 1.0f : 0.0f);
}

// Every driver in its kart on the grid, seen from in front of the field.
void GridShot(Studio& studio) {
    studio.LoadTrack("CityTrack1", game::LevelScript::COUNTDOWN);
    game::KartScript* pole = game::TrackData::kartList.front().get();
    game::KartScript* last = game::TrackData::kartList.back().get();
    // Halfway between the first and last kart of the list, measured while they stand on the grid.
    // The camera goes 17 ahead of that point and looks back over the whole field.
    const Vector3 middle = (pole->transform()->position() + last->transform()->position()) * 0.5f;
    const Vector3 forward = pole->transform()->forward();
    studio.Frames(20);
    studio.WatchPoint(middle + forward * 17.0f + Vector3{4, 4.5f, 0}, middle + Vector3{0, 0.5f, 0});
    studio.Shot("grid-drivers");
}

// A long left-hand drift on an open straight: marks and sparks, and a frame sequence of it.
void DriftShots(Studio& studio) {
    studio.LoadTrack("CityTrack1", game::LevelScript::RACE);
    game::KartScript& kart = *studio.Player();
    const float straight = Studio::StraightestStretch();
    // If there is no road at that spot the kart drives off from its place on the grid.
    if (auto spot = Studio::RoadPoint(straight, -5.0f)) Studio::Place(kart, spot->first, spot->second);
    // 1.2 s of full throttle builds up the speed for the drift.
    studio.Frames(60, [] { Press(1.0f, 0.0f, false); });
    int frame = 0;
    // Six ticks let the drift set in before the first picture is taken.
    studio.Frames(6, [] { Press(1.0f, 0.35f, true); });
    for (; frame < 30; ++frame) {
        Press(1.0f, 0.35f, true);
        // The camera is set again for each picture because the kart moves on. Shot adds the only
        // tick in this loop, so the 30 pictures lie 0.02 s apart and cover 0.6 s.
        studio.Watch(kart, {-6.5f, 2.6f, 3.5f}, 0.4f);
        char name[64];
        std::snprintf(name, sizeof name, "drift-sequence/frame%02d", frame);
        studio.Shot(name);
    }
    // The drift goes on a little longer, so that the view from behind and above has marks to show.
    studio.Frames(10, [] { Press(1.0f, 0.35f, true); });
    studio.Watch(kart, {-3.0f, 4.5f, -9.0f}, 0.0f);
    studio.Shot("drift-marks-sparks");
    Press(0.0f, 0.0f, false);
}

// Wheel smoke on two road textures that make it: a kart driving over each.
void SmokeShots(Studio& studio) {
    const std::pair<const char*, const char*> tracks[] = {{"CityTrack1", "smoke-grass"},
                                                          {"SnowTrack1", "smoke-snow"}};
    for (const auto& [track, name] : tracks) {
        studio.LoadTrack(track, game::LevelScript::RACE);
        game::KartScript& kart = *studio.Player();
        std::optional<std::pair<Vector3, Vector3>> found;
        std::string texture;
        // Walks the lap in steps of one hundredth and tries several side offsets at each; finding
        // a spot ends both loops.
        for (float alpha = 0.05f; alpha < 0.95f && !found; alpha += 0.01f)
            for (float side : {-11.0f, 11.0f, -9.0f, 9.0f, 0.0f}) {
                auto spot = Studio::RoadPoint(alpha, side);
                if (!spot) continue;
                // Kept outside the loops so that the message below can name the last texture
                // looked at.
                texture = Studio::TextureAt(spot->first);
                // The settings are nested: WheelSmoke, then the texture's name, then LeftEnabled.
                // Each step can be missing, so presence and type are checked before a value is
                // read.
                const auto table = game::Data::Shared.TryGet("WheelSmoke");
                const auto entry = table ? table->d().TryGet(texture) : nullptr;
                const auto enabled = entry && entry->type == game::EntryType::DICT
                                         ? entry->d().TryGet("LeftEnabled")
                                         : nullptr;
                if (enabled && enabled->type == game::EntryType::BOOL && enabled->b() && side < 0.0f) {
                    found = spot;
                    break;
                }
            }
        if (!found) {
            std::fprintf(stderr, "wk_presentation_shots: no smoking road on %s (last %s)\n", track,
                         texture.c_str());
            // Goes on with the next track, so one without a fitting road does not cost the other
            // its picture.
            continue;
        }
        Studio::Place(kart, found->first, found->second);
        studio.Frames(60, [] { Press(1.0f, 0.0f, false); });
        studio.Watch(kart, {-5.0f, 2.2f, -5.5f}, 0.5f);
        std::printf("%s on %s\n", name, texture.c_str());
        studio.Shot(name);
        Press(0.0f, 0.0f, false);
    }
}

// A turbo from the player's own chase view: nitro exhaust and the speed lines; then a tank with its shield.
void ItemShots(Studio& studio) {
    studio.LoadTrack("CityTrack1", game::LevelScript::RACE);
    game::KartScript& kart = *studio.Player();
    if (auto spot = Studio::RoadPoint(Studio::StraightestStretch(), 0.0f))
        Studio::Place(kart, spot->first, spot->second);
    studio.Frames(40, [] { Press(1.0f, 0.0f, false); });
    studio.ChaseView();
    kart.controller->equipItemTurbo();
    // 0.24 s for the turbo's effects to build up. The throttle is set again before each tick to
    // keep the kart driving.
    studio.Frames(12, [] { Press(1.0f, 0.0f, false); });
    studio.Shot("turbo-speed-lines");
    kart.controller->equipItemTank();
    studio.Frames(40, [] { Press(1.0f, 0.0f, false); });
    // Also switches the shot camera back on after ChaseView.
    studio.Watch(kart, {-4.5f, 2.0f, 4.0f}, 0.6f);
    studio.Shot("tank-shield");
    Press(0.0f, 0.0f, false);
}

// Two karts side by side, one on the darkest stretch of baked road, one on a bright one close by.
void ShadeShot(Studio& studio) {
    studio.LoadTrack("ForestTrack1", game::LevelScript::COUNTDOWN);
    std::optional<std::pair<Vector3, Vector3>> dark, bright;
    // Starts above the range of ordinary light values, so the first pair that fits is taken and
    // later ones must be darker.
    float darkest = 2.0f;
    for (float alpha = 0.02f; alpha < 0.98f; alpha += 0.004f) {
        auto spot = Studio::RoadPoint(alpha, -2.5f);
        auto light = spot ? Studio::LightAt(spot->first) : std::nullopt;
        // Spots no darker than the best so far are dropped before the costlier search for a bright
        // neighbour.
        if (!light || *light >= darkest) continue;
        std::optional<std::pair<Vector3, Vector3>> beside;
        float besideLight = -1.0f;
        // Looks across the road first, then a little ahead and behind. The check at the top ends
        // the loop with the fitting spot still in beside. A missing reading counts as -1 and
        // cannot pass.
        for (float step : {0.0f, 0.004f, 0.008f, -0.004f, -0.008f}) {
            if (besideLight > *light + 0.3f) break;
            beside = Studio::RoadPoint(alpha + step, 2.5f);
            besideLight = beside ? Studio::LightAt(beside->first).value_or(-1.0f) : -1.0f;
        }
        // Tested again because the loop can also run out of steps without a fit. A dark spot of
        // 0.25 needs a neighbour above 0.55.
        if (beside && besideLight > *light + 0.3f) {
            darkest = *light;
            dark = spot;
            bright = beside;
        }
    }
    if (!dark || !bright) {
        std::fprintf(stderr, "wk_presentation_shots: no shade beside light on ForestTrack1\n");
        return;
    }
    game::KartScript& shaded = *game::TrackData::kartList[0];
    game::KartScript& open = *game::TrackData::kartList[1];
    Studio::Place(shaded, dark->first, dark->second);
    // Takes the dark spot's heading too, so the two karts stand parallel.
    Studio::Place(open, bright->first, dark->second);
    // 2.4 s for the karts to drop onto the road and come to rest in their new light.
    studio.Frames(120);
    const Vector3 middle = (dark->first + bright->first) * 0.5f;
    // From 9 behind the pair and 3.5 up, looking along their heading.
    studio.WatchPoint(middle - dark->second * 9.0f + Vector3{0, 3.5f, 0}, middle + Vector3{0, 0.5f, 0});
    std::printf("shade %.2f beside %.2f\n", darkest, Studio::LightAt(bright->first).value_or(0.0f));
    studio.Shot("kart-shade-and-open");
}

// A turbo pad seen from above at two moments, its arrows moved on.
void TurboPadShots(Studio& studio) {
    studio.LoadTrack("CityTrack1", game::LevelScript::COUNTDOWN);
    GameObject* pad = nullptr;
    for (auto* renderer :
         GameObject::Find("CityTrack1_Prefab")->GetComponentsInChildren<engine::MeshRenderer>())
        if (renderer->gameObject()->name().find("Turbo") != std::string::npos) {
            pad = renderer->gameObject();
            // The first match is enough; a track without such an object gets no pad pictures.
            break;
        }
    if (!pad) return;
    const Vector3 centre = pad->GetComponent<engine::MeshRenderer>()->bounds().center;
    // The small sideways offset keeps the view from being exactly vertical, where a look direction
    // alone leaves the camera's roll undefined.
    studio.WatchPoint(centre + Vector3{0.5f, 6.0f, 0.5f}, centre);
    studio.Frames(5);
    studio.Shot("turbo-pad-a");
    // With the tick inside Shot, the two pictures lie 8 ticks or 0.16 s apart, enough to see the
    // arrows move.
    studio.Frames(7);
    studio.Shot("turbo-pad-b");
}

// The grandstand crowd and a turning prop beside the road.
void CrowdShots(Studio& studio) {
    studio.LoadTrack("CityTrack1", game::LevelScript::COUNTDOWN);
    GameObject* crowd = GameObject::Find("Crowd");
    GameObject* rotor = GameObject::Find("Rotor");
    if (!crowd || !rotor) {
        std::fprintf(stderr, "wk_presentation_shots: the track has no crowd or turning prop\n");
        return;
    }
    const Vector3 stand = crowd->GetComponent<engine::MeshRenderer>()->bounds().center;
    // The direction from the stand to the start of the lap, flattened below, tells which side of
    // the stand faces the road.
    const Vector3 toRoad = game::TrackData::PathPoint(0.0f) - stand;
    const Vector3 out = Vector3{toRoad.x, 0, toRoad.z}.normalized();
    // 16 out from the stand towards the road and 6 to the side, so the rows are seen at a slant.
    studio.WatchPoint(stand + out * 16.0f + Vector3::Cross(Vector3::up(), out) * 6.0f + Vector3{0, 2, 0},
                      stand);
    studio.Frames(10);
    studio.Shot("crowd-a");
    // 14 ticks or 0.28 s between the two crowd pictures, counting the one in Shot.
    studio.Frames(13);
    studio.Shot("crowd-b");
    const Vector3 hub = rotor->transform()->position();
    studio.WatchPoint(hub + Vector3{14, 2, 14}, hub);
    studio.Frames(3);
    studio.Shot("rotating-prop-a");
    // 16 ticks or 0.32 s of turning between the two pictures.
    studio.Frames(15);
    studio.Shot("rotating-prop-b");
}

// A roadside billboard's poster, seen square from its front, then as a driver coming down the road sees it.
void BillboardShots(Studio& studio) {
    studio.LoadTrack("CityTrack1", game::LevelScript::COUNTDOWN);
    for (auto* renderer :
         GameObject::Find("CityTrack1_Prefab")->GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::Mesh* mesh = renderer->mesh();
        const auto& materials = renderer->sharedMaterials();
        // Sub-mesh s is drawn with material s, so the loop stops at the shorter of the two lists;
        // a renderer without a mesh is skipped.
        for (int s = 0; mesh && s < mesh->subMeshCount() && s < static_cast<int>(materials.size()); ++s) {
            const auto& triangles = mesh->GetTriangles(s);
            // Six indices are the two triangles of a quad, and the code below reads up to index 5.
            if (!materials[static_cast<std::size_t>(s)] || triangles.size() < 6 ||
                materials[static_cast<std::size_t>(s)]->name.find("Billboard") == std::string::npos)
                continue;
            // The first poster: the middle of its quad, and its front.
            const auto corner = [&](std::size_t k) {
                return renderer->transform()->TransformPoint(
                    mesh->vertices()[static_cast<std::size_t>(triangles[k])]);
            };
            // The first triangle gives three corners and the last index of the second gives the
            // fourth: in 0 1 2, 0 2 3 that is vertex 3. Their mean is the middle of the poster.
            const Vector3 a = corner(0), b = corner(1), c = corner(2), far = corner(5);
            const Vector3 centre = (a + b + c + far) * 0.25f;
            // The winding decides the side: with a = (0,0,0), b = (0,1,0) and c = (1,1,0) the
            // front points to -z, from where the corners run clockwise.
            const Vector3 front = Vector3::Cross(b - a, c - a).normalized();
            studio.WatchPoint(centre + front * 11.0f + Vector3{0, 0.5f, 0}, centre);
            studio.Frames(3);
            studio.Shot("billboard");
            // From the road 40 m before the board, at a chase camera's height.
            float nearest = 0.0f, best = 1e9f;
            // Tries 400 evenly spaced points of the lap and keeps the one closest to the board.
            for (int k = 0; k < 400; ++k) {
                const float alpha = static_cast<float>(k) / 400.0f;
                const float d = Vector3::Distance(game::TrackData::PathPoint(alpha), centre);
                if (d < best) best = d, nearest = alpha;
            }
            // Turns 40 m into a share of the lap, 0.05 on a track of 800 m. The lower limit of 1
            // prevents a division by zero.
            const float back = 40.0f / std::max(1.0f, game::TrackData::trackLength);
            // Adding a whole lap before the wrap keeps the value positive when the board stands
            // near the start: 0.02 - 0.05 + 1 gives 0.97.
            const Vector3 eye = game::TrackData::PathPoint(std::fmod(nearest - back + 1.0f, 1.0f));
            studio.WatchPoint(eye + Vector3{0, 2.5f, 0}, centre);
            studio.Frames(3);
            studio.Shot("billboard-from-road");
            // Only the first poster found is shot.
            return;
        }
    }
}

// Each track's sky from a chase camera's height on its grid: turned to its sun (the sun, the clouds, the
// far hills and the haze of the sky tube), and looking high up behind.
void SkyShots(Studio& studio) {
    for (const char* track :
         {"CityTrack1", "BeachTrack1", "ForestTrack1", "SnowTrack1", "DesertTrack1", "VolcanoTrack1"}) {
        studio.LoadTrack(track, game::LevelScript::COUNTDOWN);
        const game::KartScript& pole = *game::TrackData::kartList.front();
        const Vector3 at = pole.transform()->position() + Vector3{0, 2.5f, 0};
        // The sky material keeps the sun's direction in a colour, with r, g and b as x, y and z.
        // Without a skybox the view goes along z.
        const engine::Color sun = engine::RenderSettings::skybox
                                      ? engine::RenderSettings::skybox->GetColor("_SunDirection")
                                      : engine::Color(0, 0, 1, 0);
        // Only the level part is used, so the upward tilt is the same for every track whatever the
        // sun's height.
        const Vector3 level = Vector3(sun.r, 0, sun.b).normalized();
        // 22 up over a distance of 100 tilts the view about 12 degrees, which leaves the horizon
        // in the picture.
        studio.WatchPoint(at, at + level * 100.0f + Vector3{0, 22, 0});
        studio.Frames(3);
        studio.Shot(std::string("sky-") + track);
        // Back over the grid, clear of the start gantry ahead.
        const Vector3 back = pole.transform()->forward() * -100.0f;
        // 90 up over a distance of 100 looks about 42 degrees high.
        studio.WatchPoint(at, at + back + Vector3{0, 90, 0});
        studio.Frames(2);
        studio.Shot(std::string("sky-") + track + "-up");
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wk_presentation_shots OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // Creates OUT_DIR as well as the subfolder that the drift sequence writes to, before any
    // picture is saved.
    std::filesystem::create_directories(out / "drift-sequence");
    Studio studio(out);
    if (!studio.Open()) return 1;
    GridShot(studio);
    DriftShots(studio);
    SmokeShots(studio);
    ItemShots(studio);
    ShadeShot(studio);
    TurboPadShots(studio);
    CrowdShots(studio);
    BillboardShots(studio);
    SkyShots(studio);
    // A subject that could not be staged is left out without changing the exit code, so 0 does not
    // mean that every picture was made.
    return 0;
}
