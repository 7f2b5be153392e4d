// The running program: which platform it plays as, quitting, opening web links, frame-rate settings.
#pragma once

#include "engine/platform/UrlOpener.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, WebGLPlayer };

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Main thread only.
class Application {
public:
    // The build's own platform unless set: tests and the mobile and web editions play as another.
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool isEditor() { return false; }
    // Android and iPhone.
    static bool isMobilePlatform();

    // Asks the frame loop to stop after the current frame. The first call runs the quit listeners,
    // in the order they were added; later calls do nothing.
    static void Quit();
    static bool isQuitRequested();
    using QuitListener = std::function<void()>;
    // Returns an id for RemoveQuitListener. A listener may add or remove listeners while it runs: one
    // removed before its turn is not called, one added is not called in this pass.
    static int AddQuitListener(QuitListener listener);
    static void RemoveQuitListener(int id);

    // Opens an http:// or https:// address (scheme in any case, no control characters) with the
    // installed opener; anything else is logged and refused. Returns whether the opener took it.
    static bool OpenURL(std::string_view url);
    // Whether OpenURL would take the address: http:// or https:// with something after it, no control
    // characters.
    static bool IsWebAddress(std::string_view url);
    // Installs the opener (Application owns it) and returns the previous one; null puts back the
    // desktop's browser opener.
    static std::unique_ptr<UrlOpener> SetUrlOpener(std::unique_ptr<UrlOpener> opener);

    // Whether the game keeps running while its window is in the background. Default false.
    static bool runInBackground();
    static void SetRunInBackground(bool run);
    // Whether the game's window has the input focus; headless runs always have it.
    static bool isFocused();
    static void SetFocused(bool focused);
    // Frames per second the frame loop holds; -1 (the default) means no cap.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // The address of the page the game runs in: empty on desktop, set by the web edition.
    static const std::string& absoluteURL();
    static void SetAbsoluteURL(std::string url);
    // Whether the internet may be reached: a network interface other than the loopback is up with an
    // address, unless a test has set the answer.
    static NetworkReachability internetReachability();
    // Fixes the answer (tests); nullopt asks the machine again.
    static void SetInternetReachability(std::optional<NetworkReachability> aReachability);
    // The game's version, fixed by the build.
    static std::string_view version();

    // Back to the start-up state (own platform, no quit request, no listeners, default settings),
    // for a new run in the same process. The opener stays.
    static void Reset();
};

} // namespace engine
