// SDL2 window, OpenGL context, display modes and the event pump.
#include "engine/render/sdl/SdlWindow.h"

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/sdl/SdlEvents.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <tuple>

namespace engine {

// Opens an SDL window with an OpenGL context and passes size, mode, vsync, cursor and event
// requests on to SDL. Open fills a Native step by step and hands it to the SdlWindow at the end;
// on an early return the Native's destructor undoes what was done so far. That destructor deletes
// the context before the window it was made for and shuts video down last. PumpEvents then hands
// waiting events to the listeners, and Present shows the back buffer.
struct SdlWindow::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool controllers = false;
    ~Native() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

SdlWindow::SdlWindow(std::unique_ptr<Native> native) : native_(std::move(native)) {}

SdlWindow::~SdlWindow() = default;

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: SDL video could not start: ") + SDL_GetError());
        return nullptr;
    }
    // Made only once video has started, since its destructor quits the video subsystem without a
    // check.
    auto native = std::make_unique<Native>();
    // Pads report through the window's event pump; a game without them still plays.
    native->controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!native->controllers) Log::Warning(std::string("Window: no game controllers: ") + SDL_GetError());
#ifdef __EMSCRIPTEN__
    // WebGL 2: OpenGL ES 3.0 in the page's canvas.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#ifdef WK_GL_DEBUG
    // A debug context reports everything the driver notices to the log.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_DEBUG_FLAG);
#endif
#endif
    // Like the version and profile above, these must be set before the window is created, as SDL
    // picks the pixel format then.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN;
    native->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      settings.width, settings.height, flags);
    if (!native->window) {
        Log::Error(std::string("Window: could not be opened: ") + SDL_GetError());
        return nullptr;
    }
    native->context = SDL_GL_CreateContext(native->window);
    if (!native->context) {
        Log::Error(std::string("Window: no OpenGL 3.3 context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(native->window, native->context);
    std::unique_ptr<SdlWindow> window(new SdlWindow(std::move(native)));
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    window->SetVsync(settings.vsync);
    return window;
}

int SdlWindow::width() const {
    int w = 0, h = 0;
    // The drawable's size is in pixels, which can differ from the window size on a high-density
    // display.
    SDL_GL_GetDrawableSize(native_->window, &w, &h);
    return w;
}

int SdlWindow::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(native_->window, &w, &h);
    return h;
}

bool SdlWindow::fullScreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit too, so both kinds of full screen count.
    return (SDL_GetWindowFlags(native_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::SetResolution(int aWidth, int aHeight, bool aFullScreen) {
    if (aWidth <= 0 || aHeight <= 0) return;
    if (aFullScreen) {
        // The unknown format and the refresh rate of 0 let SDL fall back on the desktop's own
        // values.
        SDL_DisplayMode wanted{SDL_PIXELFORMAT_UNKNOWN, aWidth, aHeight, 0, nullptr};
        SDL_DisplayMode closest;
        const int display = SDL_GetWindowDisplayIndex(native_->window);
        // A negative display index means SDL could not tell, so the first display is used. If no
        // mode fits, the window's display mode stays as it was.
        if (SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &wanted, &closest))
            SDL_SetWindowDisplayMode(native_->window, &closest);
        SDL_SetWindowSize(native_->window, aWidth, aHeight);
        SDL_SetWindowFullscreen(native_->window, SDL_WINDOW_FULLSCREEN);
    } else {
        // Full screen is left first so that the new size applies to the window on the desktop.
        SDL_SetWindowFullscreen(native_->window, 0);
        SDL_SetWindowSize(native_->window, aWidth, aHeight);
    }
}

std::vector<Resolution> SdlWindow::resolutions() const {
    std::vector<Resolution> modes;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(native_->window));
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) == 0) modes.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    std::sort(modes.begin(), modes.end(), [](const Resolution& a, const Resolution& b) {
        return std::tie(a.width, a.height, a.refreshRate) < std::tie(b.width, b.height, b.refreshRate);
    });
    // One entry per size, with its highest refresh rate.
    std::vector<Resolution> unique;
    // Sorting put equal sizes side by side with the refresh rate rising, so the last one wins:
    // 1920x1080 at 60 and then at 144 leaves a single entry at 144.
    for (const Resolution& mode : modes) {
        if (!unique.empty() && unique.back().width == mode.width && unique.back().height == mode.height)
            unique.back() = mode;
        else
            unique.push_back(mode);
    }
    return unique;
}

void SdlWindow::SetVsync(bool on) {
    // Vsync is remembered as on only when it was asked for and SDL accepted it; a refused request
    // reads as off.
    vsync_ = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
}

bool SdlWindow::cursorVisible() const {
    return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

void SdlWindow::SetCursorVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlWindow::SetCursorLock(CursorLockMode mode) {
    cursorLock_ = mode;
    // Locked turns on relative motion, while any mode but None keeps the cursor inside the window.
    SDL_SetRelativeMouseMode(mode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowGrab(native_->window, mode == CursorLockMode::None ? SDL_FALSE : SDL_TRUE);
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(native_->window);
}

void SdlWindow::PumpEvents() {
    NativeEvent event{};
    while (SDL_PollEvent(&event.sdl)) {
        // Closing asks the application to quit, and the event still goes to the listeners like the
        // rest.
        if (event.sdl.type == SDL_QUIT) Application::Quit();
        Dispatch(event);
    }
}

} // namespace engine
