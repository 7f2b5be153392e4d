// The loading screen: fills its bar, sets the interface language, shows the optional splash and loads "Game".
#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace game {

class LoaderScript : public engine::Component {
public:
    // Scene settings.
    engine::Ref<engine::GameObject> loaderCamera;
    engine::Ref<engine::GameObject> backgroundPanel;
    engine::Ref<engine::GameObject> loaderPanel;
    engine::Ref<engine::GameObject> splashPanel;
    engine::Ref<engine::GameObject> loadingBar;
    engine::Ref<engine::GameObject> aButton; // the last button pressed
    float loadDuration = 1.0f;

    float loadTime = 0.0f;
    bool loadingDone = false;

    LoaderScript();
    void Awake() override;
    void Start() override;
    void Update() override;

    void OnButton(engine::GameObject* aButtonObject);
    void OnButton(std::string_view aButtonName);
    // An address, or a localisation key (no ".") naming one.
    void OpenURL(std::string url);
    float barValue() const { return pLoadingBarPercentage; }

private:
    void UpdateMenuLoad();
    // Entering a race: the bar follows the track scene's streaming, then the race's own loading.
    void UpdateRaceLoad();
    void LoadlevelGame();
    void SetBar(float aValue);

    float pLoadingBarPercentage = 0.0f;
    bool pGameRequested = false;
};

} // namespace game
