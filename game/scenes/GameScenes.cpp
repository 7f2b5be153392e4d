// Scene builders and the scene list.
#include "game/scenes/GameScenes.h"

#include "engine/content/ComponentFactories.h"
#include "engine/content/SceneContent.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/GltfLoader.h"
#include "engine/ui/UILayout.h"
#include "game/core/ConfigTree.h"
#include "game/core/Debug.h"
#include "game/core/DicEntry.h"
#include "game/core/Loader.h"
#include "game/core/TextLoader.h"
#include "game/race/LevelScript.h"
#include "game/race/SetupLevelPrefab.h"
#include "game/race/TrackStreetSubMeshDataScript.h"
#include "game/race/presentation/ShieldAnimationScript.h"
#include "game/rendering/CrowdScrollScript.h"
#include "game/rendering/Retransform.h"
#include "game/rendering/RotatorScript.h"
#include "game/rendering/SkyTubeScript.h"
#include "game/rendering/TextureScrollScript.h"
#include "game/rendering/vLighterColorStream.h"
#include "game/startup/LoaderScript.h"
#include "game/startup/StartUpCode.h"
#include "game/timetrial/TimeTrial.h"
#include "game/ui/Blink.h"
#include "game/ui/InterfaceScene.h"
#include "game/ui/MenuScript.h"
#include "game/ui/Scroll.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {
// The deep purple behind the loading screen's panels.
constexpr engine::Color kLoadingBackground{0.12f, 0.05f, 0.25f, 1.0f};
// Kerb stones a second along the loading screen's edges.
constexpr float kKerbScrollSpeed = 0.5f;
} // namespace

// A name serves both as the scene's name and, in BuildTrack, as its file name, so a new key under
// "Tracks" needs a matching .gltf file.
std::vector<std::string> GameScenes::TrackNames(const Dictionary& aShared) {
    return ConfigTree(aShared, "SharedData.txt").Keys({"Tracks"});
}

std::vector<std::string> GameScenes::TrackNames(const std::string& aSharedText) {
    // Fills only the two texts of the settings and leaves the tree null, so SharedData reads the
    // text. The temporary tree lives until the names have been copied out.
    return TrackNames(*SharedData({"", aSharedText}));
}

// A tree already present is shared, not copied. Without one, each call reads the text into a new
// tree, which is why Register stores the result.
std::shared_ptr<const Dictionary> GameScenes::SharedData(const StartUpSettings& aSettings) {
    if (aSettings.shared) return aSettings.shared;
    auto shared = std::make_shared<Dictionary>();
    TextLoader::LoadText(aSettings.sharedText, *shared);
    return shared;
}

void GameScenes::Register(engine::SceneManager& aScenes, StartUpSettings aSettings) {
    // Stored before the settings move into the start-up builder, so BuildStartUp reuses this tree
    // instead of reading the text again.
    aSettings.shared = SharedData(aSettings);
    // Must come before the move below, which leaves aSettings without its tree.
    std::vector<std::string> tracks = TrackNames(*aSettings.shared);
    // The builder owns its settings, so they outlast this call and serve whenever the scene is
    // built.
    aScenes.Register("StartUp", 0, [settings = std::move(aSettings)](engine::Scene& scene) {
        BuildStartUp(scene, settings);
    });
    aScenes.Register("Loading", 1, BuildLoading);
    aScenes.Register("Game", 2, BuildGame);
    // The component types have to be known before a track scene is built from them.
    RegisterContent();
    // The first track gets 3, the next 4 and so on. StartUpCode waits for indexes 0 to 3, so the
    // first track is among the scenes it waits for. Each builder copies its track name, as the
    // loop's reference does not outlive the loop.
    int buildIndex = 3;
    for (const std::string& track : tracks)
        aScenes.Register(track, buildIndex++, [track](engine::Scene& scene) { BuildTrack(scene, track); });
}

void GameScenes::RegisterContent() {
    // Materials named by scene content are loaded through the game's Loader, from its "Shared"
    // set.
    engine::SceneContent::Install(
        [](const std::string& aPath) { return Loader::LoadMaterial("Shared", aPath); });
    // Types are registered under strings, not under their C++ names, so renaming a class must not
    // change its string. A new component type used in track scenes needs its own entry here.
    engine::ComponentFactories::Register("SetupLevelPrefab", SetupLevelPrefab::AddFromSettings);
    engine::ComponentFactories::Register("TrackStreetSubMeshDataScript",
                                         TrackStreetSubMeshDataScript::AddFromSettings);
    engine::ComponentFactories::Register("ShieldAnimationScript", ShieldAnimationScript::AddFromSettings);
    engine::ComponentFactories::Register("TextureScrollScript", TextureScrollScript::AddFromSettings);
    engine::ComponentFactories::Register("CrowdScrollScript", CrowdScrollScript::AddFromSettings);
    engine::ComponentFactories::Register("RotatorScript", RotatorScript::AddFromSettings);
    engine::ComponentFactories::Register("SkyTubeScript", SkyTubeScript::AddFromSettings);
    engine::ComponentFactories::Register("vLighterColorStream", vLighterColorStream::AddFromSettings);
    // Interface layouts have a registry of their own, apart from the one for scene components.
    engine::UILayout::RegisterComponent("Retransform", Retransform::AddFromSettings);
}

void GameScenes::BuildStartUp(engine::Scene& aScene, const StartUpSettings& aSettings) {
    // Settings go in before Awake: the object wakes when it is switched on.
    engine::GameObject* object = aScene.CreateGameObject("StartUp");
    object->SetActive(false);
    auto* startUp = object->AddComponent<StartUpCode>();
    startUp->globalsText = aSettings.globalsText;
    // Takes the tree stored by Register, or reads the text when this builder is called directly
    // with settings that have none.
    startUp->shared = SharedData(aSettings);
    startUp->isMobile = aSettings.isMobile;
    startUp->client = aSettings.client;
    // StartUpCode::Awake hands the texts and the shared data to Data::Init, so fields set after
    // this line would come too late.
    object->SetActive(true);
}

void GameScenes::BuildLoading(engine::Scene& aScene) {
    // The loader's object exists first, so that the layout's buttons find it by name.
    engine::GameObject* loaderObject = aScene.CreateGameObject("Loader");
    engine::GameObject* camera = aScene.CreateGameObject("LoaderCamera");
    auto* view = camera->AddComponent<engine::Camera>();
    view->clearFlags = engine::CameraClearFlags::SolidColor;
    view->backgroundColor = kLoadingBackground;
    // The screen's panels, bar and branding buttons hang under the camera.
    engine::UILayout::Load("Loading", camera->transform());
    // The camera stays dark until LoaderScript::Awake shows it. The layout is loaded above because
    // the panels looked up below are its children.
    camera->SetActive(false);
    loaderObject->SetActive(false);
    // Added while its object is off, so Awake finds the references already filled in.
    auto* loader = loaderObject->AddComponent<LoaderScript>();
    loader->loaderCamera = camera;
    // The paths start at the camera and must match the names in the "Loading" layout. LoaderScript
    // skips a reference that is empty, so a missing panel is just not shown.
    loader->backgroundPanel = Widgets::Child(camera, "LoaderInterface/BackgroundPanel");
    loader->loaderPanel = Widgets::Child(camera, "LoaderInterface/LoaderPanel");
    loader->splashPanel = Widgets::Child(camera, "LoaderInterface/SplashPanel");
    loader->loadingBar = Widgets::Child(camera, "LoaderInterface/LoaderPanel/LoadingBar/LoadingBarFill");
    // Wakes the loader, which then shows its camera and empties the bar.
    loaderObject->SetActive(true);
    // The kerbs and the blinking text are decoration: a layout without them still loads.
    for (const char* kerb : {"LoaderInterface/BackgroundPanel/KerbTop/Stripes",
                             "LoaderInterface/BackgroundPanel/KerbBottom/Stripes"})
        if (engine::GameObject* stripes = Widgets::Child(camera, kerb))
            stripes->AddComponent<Scroll>()->scrollSpeedY = kKerbScrollSpeed;
    if (engine::GameObject* text = Widgets::Child(camera, "LoaderInterface/LoaderPanel/LoadingText"))
        text->AddComponent<Blink>();
}

// LoaderScript asks for this scene by the name "Game" on both of its paths, to the menu and into a
// race. The level, time trial and menu scripts each get an object of their own, and the interface
// is built after them.
void GameScenes::BuildGame(engine::Scene& aScene) {
    engine::GameObject* level = aScene.CreateGameObject("LevelScript");
    level->AddComponent<LevelScript>();
    aScene.CreateGameObject("TimeTrialScript")->AddComponent<TimeTrial>();
    aScene.CreateGameObject("MenuScript")->AddComponent<MenuScript>();
    InterfaceScene::Build(aScene);
}

void GameScenes::BuildTrack(engine::Scene&, const std::string& aTrack) {
    const std::string resource = "Scenes/" + aTrack + ".gltf";
    // A path that cannot be resolved and a file that gives no model both end as a null model, so
    // one check covers the two. The path is dereferenced only when it was found.
    const auto file = engine::Resources::ResolvePath(resource);
    const auto model = file ? engine::GltfLoader::LoadScene(*file) : nullptr;
    if (!model) {
        // The problem is logged and the scene stays empty; nothing is thrown.
        Debug::LogProblem("No track scene " + resource + "; the track is not built");
        return;
    }
    // Relies on the handlers and component types that RegisterContent has set up.
    engine::SceneContent::InstantiateRoots(*model);
}

} // namespace game
