// Start-up: configuration, edition, managers, the wait for the first scenes, then the loading screen.
#include "game/startup/StartUpCode.h"

#include "engine/audio/AudioListener.h"
#include "engine/platform/Application.h"
#include "engine/scene/Runtime.h"
#include "game/ads/AdManagers.h"
#include "game/audio/GlobalAudio.h"
#include "game/core/Data.h"
#include "game/core/FPSCounter.h"
#include "game/core/Options.h"
#include "game/core/Scripts.h"
#include "game/input/InputManager.h"
#include "game/persistence/UserData.h"
#include "game/progression/MedalsManager.h"

namespace game {

namespace {
// The ears of the game and its audio manager, on one object that outlives every scene.
void CreateGameAudio() {
    engine::GameObject* gameAudio = engine::GameObject::Create("GameAudio");
    gameAudio->AddComponent<engine::AudioListener>();
    Scripts::audioManager = gameAudio->AddComponent<GlobalAudio>();
    engine::Object::DontDestroyOnLoad(gameAudio);
}
} // namespace

void StartUpCode::Awake() {
    if (pRanOnce) {
        engine::Object::Destroy(gameObject());
        // Switched off as well as destroyed, so this copy's Update cannot run Initialize.
        setEnabled(false);
        return;
    }
    pRanOnce = true;
    engine::Object::DontDestroyOnLoad(gameObject());
    Data::Init(globalsText, shared ? *shared : Dictionary());
    // Settles the edition and the mobile flag, which the ad set-up below reads.
    SetupNewStuff();
    FPSCounter::Initialize();
    AdManagers::InitializeForEdition(GameData::client, GameData::isMobile);
    engine::Application::SetRunInBackground(true);
    bool web = engine::Application::platform() == engine::RuntimePlatform::WebGLPlayer;
    // In a browser -1 leaves the frame rate to the platform; elsewhere 60 is asked for.
    engine::Application::SetTargetFrameRate(web ? -1 : 60);
    CreateGameAudio();
}

void StartUpCode::Update() {
    if (pInitialized) return;
    const engine::SceneManager& scenes = engine::Runtime::Current().sceneManager();
    // Tried again in each Update until all four are ready: start-up, loading, game and the first
    // track.
    for (int buildIndex = 0; buildIndex <= 3; ++buildIndex)
        if (!scenes.CanStreamedLevelBeLoaded(buildIndex)) return;
    Initialize();
    pInitialized = true;
}

// Runs once, after the scenes are ready. Saved user data is read only when the configuration asks
// for it.
void StartUpCode::Initialize() {
    if (pInitialized) return;
    if (Data::loadUserData) UserData::Load();
    GameData::Start();
    Scripts::medalsManager = std::make_unique<MedalsManager>();
    // Applied a second time so that the edition chosen here is what stands after the loading
    // above.
    SetupNewStuff();
    Options::SetVisuals();
    // Creates the input manager that the next line uses, so the two cannot change places.
    Scripts::Init();
    Scripts::inputManager->LoadControls();
}

// Safe to repeat, as it only derives values from the settings and the platform. Either the setting
// or a mobile platform makes the game mobile, which overrides the chosen client and turns the
// two-player button off.
void StartUpCode::SetupNewStuff() {
    GameData::isMobile = isMobile || engine::Application::isMobilePlatform();
    if (GameData::isMobile) client = GameData::Clients::VeltoGames;
    GameData::client = GameData::isMobile ? GameData::Clients::VeltoGames : client;
    Data::branding = GameData::ClientName(GameData::client);
    GameData::enableTwoPlayerButton = !GameData::isMobile;
}

} // namespace game
