// Scales its panels with the screen width in steps, for layouts authored for one large screen.
#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace game {

class ResizePanels : public engine::Component {
public:
    int currentScreenResolution = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    float panelSize = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> resizePanels;

    void Start() override;
    void Update() override;

    // The step of scale for a screen width in pixels.
    static float PanelSizeFor(int aWidth);

private:
    void Resize();
};

} // namespace game
