// The SDL2 window with an OpenGL 3.3 core context, and its event pump. SDL appears only in the .cpp.
//
// Implements: windowed, full screen (desktop-sized or a display mode), resizing, the display's mode list,
// vsync, cursor visibility and locking (relative mouse mode), and quit on close.
#pragma once

#include "engine/render/Window.h"

#include <memory>

namespace engine {

class SdlWindow final : public Window {
public:
    // Initialises SDL video, opens the window and makes its context current. Null (logged) on failure.
    static std::unique_ptr<SdlWindow> Open(const WindowSettings& settings);
    ~SdlWindow() override;

    int width() const override;
    int height() const override;
    bool fullScreen() const override;
    void SetResolution(int aWidth, int aHeight, bool aFullScreen) override;
    std::vector<Resolution> resolutions() const override;
    bool vsync() const override { return vsync_; }
    void SetVsync(bool on) override;
    bool cursorVisible() const override;
    void SetCursorVisible(bool visible) override;
    CursorLockMode cursorLock() const override { return cursorLock_; }
    void SetCursorLock(CursorLockMode mode) override;
    bool hasGraphics() const override { return true; }
    void Present() override;
    void PumpEvents() override;

private:
    struct Native;
    explicit SdlWindow(std::unique_ptr<Native> native);
    std::unique_ptr<Native> native_;
    bool vsync_ = false;
    CursorLockMode cursorLock_ = CursorLockMode::None;
};

} // namespace engine
