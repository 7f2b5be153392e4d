// Headless window numbers.
#include "engine/render/NullWindow.h"

namespace engine {

// Sets the starting numbers of a window without a screen, replacing each side that is not positive
// by itself: 0 by 900 becomes 1280 by 900.
NullWindow::NullWindow(const WindowSettings& settings)
    : width_(settings.width > 0 ? settings.width : 1280),
      height_(settings.height > 0 ? settings.height : 720), fullScreen_(settings.fullScreen),
      vsync_(settings.vsync) {}

void NullWindow::SetResolution(int aWidth, int aHeight, bool aFullScreen) {
    // Both sides must be positive or the old size stays.
    if (aWidth > 0 && aHeight > 0) {
        width_ = aWidth;
        height_ = aHeight;
    }
    fullScreen_ = aFullScreen;
}

std::vector<Resolution> NullWindow::resolutions() const {
    return {{1024, 768, 60}, {1280, 720, 60}, {1920, 1080, 60}};
}

} // namespace engine
