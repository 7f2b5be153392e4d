// The window the game draws into, and its native event pump (engine-internal; game code uses Screen and
// Cursor). The SDL back-end opens a real window with an OpenGL context; the null one only keeps the
// numbers, for headless runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// An event of the window back-end's system, defined by the back-end.
struct NativeEvent;

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
};

enum class CursorLockMode { None, Locked, Confined };

struct WindowSettings {
    std::string title = "Wildkart";
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool resizable = true;
    bool vsync = true;
};

class Window {
public:
    virtual ~Window() = default;

    // Drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual bool fullScreen() const = 0;
    // Full screen uses the display mode nearest the size; windowed resizes the window.
    virtual void SetResolution(int aWidth, int aHeight, bool aFullScreen) = 0;
    // Display modes, smallest first, without duplicates.
    virtual std::vector<Resolution> resolutions() const = 0;
    virtual bool vsync() const = 0;
    virtual void SetVsync(bool on) = 0;
    virtual bool cursorVisible() const = 0;
    virtual void SetCursorVisible(bool visible) = 0;
    virtual CursorLockMode cursorLock() const = 0;
    virtual void SetCursorLock(CursorLockMode mode) = 0;
    // True when the window has a graphics context to draw with.
    virtual bool hasGraphics() const = 0;
    // Shows the frame drawn into the back buffer.
    virtual void Present() = 0;

    // Reads the pending native events and hands each to the listeners, in the order they were added.
    // A close request also asks the application to quit.
    virtual void PumpEvents() = 0;
    // A listener gets the back-end's event (engine/render/sdl/SdlEvents.h for the SDL back-end); the
    // input system listens through InputSystem::ListenTo. Returns an id for RemoveEventListener.
    using EventListener = std::function<void(const NativeEvent& event)>;
    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);

protected:
    void Dispatch(const NativeEvent& event);

private:
    struct Entry {
        int id;
        EventListener listener;
    };
    std::vector<Entry> listeners_;
    int nextListenerId_ = 1;
};

} // namespace engine
