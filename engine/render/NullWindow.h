// The headless window: a size and settings that code can read and change, no pixels and no events.
#pragma once

#include "engine/render/Window.h"

namespace engine {

// Stands in for a real window by answering the Window interface from plain members. Setters store
// a value and getters read it back, so code that changes the resolution, vsync or cursor sees its
// change, while presenting and pumping events do nothing.
class NullWindow : public Window {
public:
    explicit NullWindow(const WindowSettings& settings = {});

    int width() const override { return width_; }
    int height() const override { return height_; }
    bool fullScreen() const override { return fullScreen_; }
    void SetResolution(int aWidth, int aHeight, bool aFullScreen) override;
    std::vector<Resolution> resolutions() const override;
    bool vsync() const override { return vsync_; }
    void SetVsync(bool on) override { vsync_ = on; }
    bool cursorVisible() const override { return cursorVisible_; }
    void SetCursorVisible(bool visible) override { cursorVisible_ = visible; }
    CursorLockMode cursorLock() const override { return cursorLock_; }
    void SetCursorLock(CursorLockMode mode) override { cursorLock_ = mode; }
    // Lets callers find out that there is no graphics device behind this window.
    bool hasGraphics() const override { return false; }
    void Present() override {}
    void PumpEvents() override {}

private:
    // Both sides stay above zero, as the constructor and SetResolution admit only positive values.
    int width_;
    int height_;
    bool fullScreen_;
    bool vsync_;
    bool cursorVisible_ = true;
    CursorLockMode cursorLock_ = CursorLockMode::None;
};

} // namespace engine
