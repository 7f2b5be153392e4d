// Panel scale steps by screen width.
#include "game/ui/ResizePanels.h"

#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "game/core/Debug.h"

#include <string>

namespace game {

// Turns the screen width into one of six scales and gives it to every panel, equally on all three
// axes. Start applies it once, then Update repeats it when the width or height differs from the
// stored size.
float ResizePanels::PanelSizeFor(int aWidth) {
    // The first bound is exclusive, the others inclusive: 639 gives 0.25, 640 and 854 give 0.35,
    // 855 gives 0.4.
    if (aWidth < 640) return 0.25f;
    if (aWidth <= 854) return 0.35f;
    if (aWidth <= 960) return 0.4f;
    if (aWidth <= 1280) return 0.5f;
    if (aWidth <= 1920) return 0.75f;
    return 1.0f;
}

void ResizePanels::Start() {
    Resize();
}

void ResizePanels::Update() {
    if (engine::Screen::width() != screenWidth || engine::Screen::height() != screenHeight) Resize();
}

void ResizePanels::Resize() {
    // Stored first, so the next Update finds no difference and stays idle.
    screenWidth = engine::Screen::width();
    screenHeight = engine::Screen::height();
    currentScreenResolution = screenWidth;
    Debug::Log("Update interface size. Current width is : " + std::to_string(screenWidth));
    panelSize = PanelSizeFor(screenWidth);
    Debug::Log("SetPanelSize called with size: " + std::to_string(panelSize));
    for (const auto& panel : resizePanels)
        if (panel) panel->transform()->setLocalScale({panelSize, panelSize, panelSize});
}

} // namespace game
