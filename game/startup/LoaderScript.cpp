// Loading-screen timing, splash and hand-over to the game scene.
#include "game/startup/LoaderScript.h"

#include "engine/platform/Application.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Localization.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/Languages.h"
#include "game/core/Scripts.h"
#include "game/race/LevelScript.h"

#include <algorithm>

namespace game {

namespace {
// Each Update takes one of two paths by Data::scene: a race load, whose bar follows the track's
// streaming and the objects that appear, or a menu load, whose bar runs on a timer. Both leave a
// fraction in pLoadingBarPercentage, which SetBar turns into the bar's width. The race path
// requests "Game" itself once, while the menu path schedules LoadlevelGame after a delay. Show and
// SetBar skip empty references, so a layout may lack a panel.
void Show(const engine::Ref<engine::GameObject>& anObject, bool aVisible) {
    if (anObject) anObject->SetActive(aVisible);
}
} // namespace

LoaderScript::LoaderScript() {
    OnMessage("OnButton", [this](const std::any& argument) {
        // The pointer form of any_cast gives null for another type, so a message with a different
        // argument is ignored instead of throwing.
        if (auto* object = std::any_cast<engine::GameObject*>(&argument)) OnButton(*object);
    });
}

void LoaderScript::Awake() {
    loadTime = 0.0f;
    loadingDone = false;
    Show(loaderCamera, true);
    SetBar(0.0f);
}

void LoaderScript::Start() {
    Languages::Init();
    Show(loaderPanel, true);
}

void LoaderScript::Update() {
    if (Data::scene == "Level")
        UpdateRaceLoad();
    else
        UpdateMenuLoad();
    SetBar(pLoadingBarPercentage);
}

void LoaderScript::UpdateRaceLoad() {
    Show(loaderPanel, false);
    engine::SceneManager& scenes = engine::Runtime::Current().sceneManager();
    // Streaming fills the first half: progress 0.6 gives 0.3. The value is worked out afresh in
    // each Update, so the tenths added below do not pile up.
    pLoadingBarPercentage = scenes.GetStreamProgressForLevel(Data::track) * 0.5f;
    // The flag keeps later updates, which still find the bar at half or more, from loading the
    // scene again.
    if (pLoadingBarPercentage >= 0.5f && !pGameRequested) {
        pGameRequested = true;
        scenes.LoadScene("Game");
    }
    const LevelScript* level = Scripts::levelScript.get();
    // There is no level script until the game scene has made one; until then the bar shows
    // streaming alone. Afterwards each of the five track objects found adds 0.1, up to 1.0.
    if (!level) return;
    for (const char* suffix : {"_Prefab", "Dummies_Prefab", "Misc_Prefab", "Path_Prefab", "Skybox_Prefab"})
        if (engine::GameObject::Find(Data::track + suffix)) pLoadingBarPercentage += 0.1f;
    if (level->levelLoaded) {
        Show(loaderPanel, false);
        Show(splashPanel, false);
        pLoadingBarPercentage = 0.0f;
    }
}

void LoaderScript::UpdateMenuLoad() {
    // Capped at loadDuration, so the bar stops at exactly 1 and the test below can tell that time
    // is up. loadDuration must be above zero, as it is the divisor.
    loadTime = std::min(loadDuration, loadTime + engine::Time::deltaTime());
    pLoadingBarPercentage = loadTime / loadDuration;
    if (loadTime < loadDuration || loadingDone) return;
    // Set before the call is scheduled, so later updates do not schedule it again.
    loadingDone = true;
    if (Data::splash) {
        Show(loaderPanel, false);
        Show(splashPanel, true);
        pLoadingBarPercentage = 0.0f;
        Invoke(
            "LoadlevelGame", [this] { LoadlevelGame(); }, 3.9f);
    } else {
        // Without a splash the wait is shorter, 1.5 seconds instead of 3.9, and the loader panel
        // stays up.
        Invoke(
            "LoadlevelGame", [this] { LoadlevelGame(); }, 1.5f);
    }
}

void LoaderScript::LoadlevelGame() {
    Show(loaderPanel, false);
    Show(splashPanel, false);
    pLoadingBarPercentage = 0.0f;
    SetBar(0.0f);
    engine::Runtime::Current().sceneManager().LoadScene("Game");
}

void LoaderScript::SetBar(float aValue) {
    // The fraction is the bar's x scale, so 0.5 draws it at half width.
    if (loadingBar) loadingBar->transform()->setLocalScale({aValue, 1.0f, 1.0f});
}

void LoaderScript::OnButton(engine::GameObject* aButtonObject) {
    aButton = aButtonObject;
    if (aButtonObject) OnButton(aButtonObject->name());
}

void LoaderScript::OnButton(std::string_view aButtonName) {
    Debug::Log("Interface OnButton received: " + std::string(aButtonName));
    if (aButtonName == "BrandingButton")
        OpenURL("BrandingURL");
    else if (aButtonName == "BrandingSplashButton")
        OpenURL("BrandingSplashURL");
}

void LoaderScript::OpenURL(std::string url) {
    if (url.find('.') == std::string::npos) url = engine::Localization::Get(url);
    Debug::Log("[Interface] OpenURL called, using Application.OpenURL: " + url);
    engine::Application::OpenURL(url);
}

} // namespace game
