// Screen and cursor calls, forwarded to the render system's window.
#include "engine/render/Screen.h"

#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
// Passes the screen and cursor calls on to the render system's window, which is looked up afresh
// on every call. That way they follow OpenWindow and CloseWindow, which destroy the old window, so
// the reference must not be kept across either.
Window& CurrentWindow() {
    return RenderSystem::Instance().window();
}
} // namespace

int Screen::width() {
    return CurrentWindow().width();
}
int Screen::height() {
    return CurrentWindow().height();
}
bool Screen::fullScreen() {
    return CurrentWindow().fullScreen();
}
void Screen::setFullScreen(bool value) {
    Window& window = CurrentWindow();
    // Passes the present size back in, so only the mode is asked to change.
    window.SetResolution(window.width(), window.height(), value);
}
void Screen::SetResolution(int aWidth, int aHeight, bool aFullScreen) {
    CurrentWindow().SetResolution(aWidth, aHeight, aFullScreen);
}
std::vector<Resolution> Screen::resolutions() {
    return CurrentWindow().resolutions();
}
Resolution Screen::currentResolution() {
    // Built from the window's own size, not picked from resolutions(); the last value is a fixed
    // 60.
    return {CurrentWindow().width(), CurrentWindow().height(), 60};
}

bool Cursor::visible() {
    return CurrentWindow().cursorVisible();
}
void Cursor::setVisible(bool value) {
    CurrentWindow().SetCursorVisible(value);
}
CursorLockMode Cursor::lockState() {
    return CurrentWindow().cursorLock();
}
void Cursor::setLockState(CursorLockMode mode) {
    CurrentWindow().SetCursorLock(mode);
}

} // namespace engine
