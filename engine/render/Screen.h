// The game's window as the game sees it: size, full screen and the display's resolutions.
#pragma once

#include "engine/render/Window.h"

#include <vector>

namespace engine {

namespace Screen {
// Drawable size in pixels.
int width();
int height();
bool fullScreen();
// Enters or leaves full screen at the current size.
void setFullScreen(bool value);
void SetResolution(int width, int height, bool fullScreen);
// The display's modes, smallest first.
std::vector<Resolution> resolutions();
Resolution currentResolution();
} // namespace Screen

namespace Cursor {
bool visible();
void setVisible(bool value);
CursorLockMode lockState();
// Locked keeps the pointer in the window and reports relative motion; Confined keeps it inside.
void setLockState(CursorLockMode mode);
} // namespace Cursor

} // namespace engine
