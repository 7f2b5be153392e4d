// Application state, quit listeners and the checked URL opener.
#include "engine/platform/Application.h"

#include "engine/platform/Log.h"
#include "engine/platform/SdlUrlOpener.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

namespace engine {

namespace {

constexpr RuntimePlatform BuildPlatform() {
#if defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(__EMSCRIPTEN__)
    return RuntimePlatform::WebGLPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

// All settings live in one struct so that Reset can restore every default with a single
// assignment. The URL opener is kept apart and survives a Reset.
struct State {
    RuntimePlatform platform = BuildPlatform();
    bool quitRequested = false;
    std::vector<std::pair<int, Application::QuitListener>> quitListeners;
    int nextListenerId = 1;
    bool runInBackground = false;
    bool focused = true;
    int targetFrameRate = -1;
    std::string absoluteURL;
    // Empty means ask the system; a value overrides it.
    std::optional<NetworkReachability> reachability;
};

State& state() {
    // Built on first use, so code running during static initialisation elsewhere can already call
    // Application.
    static State instance;
    return instance;
}

std::unique_ptr<UrlOpener>& opener() {
    static std::unique_ptr<UrlOpener> instance = std::make_unique<SdlUrlOpener>();
    return instance;
}

bool IsControl(char c) {
    // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20, making
    // all UTF-8 text look like control characters.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The length is checked first because std::equal reads as many characters of `text` as the
    // prefix has.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// For the log line: a refused address may carry line breaks that would forge further log lines.
std::string Printable(std::string_view url) {
    std::string text(url);
    std::replace_if(text.begin(), text.end(), IsControl, '?');
    return text;
}

} // namespace

RuntimePlatform Application::platform() {
    return state().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    state().platform = platform;
}

// BuildPlatform never returns a mobile platform, so this is true only after SetPlatform has chosen
// one.
bool Application::isMobilePlatform() {
    return state().platform == RuntimePlatform::Android || state().platform == RuntimePlatform::IPhonePlayer;
}

void Application::Quit() {
    State& current = state();
    // Listeners run for the first request only. The flag is set before they are called, so a
    // listener that calls Quit itself returns here instead of recursing.
    if (current.quitRequested) return;
    current.quitRequested = true;
    // Listeners added during the pass wait for no further pass; one removed before its turn is skipped.
    std::vector<int> ids;
    // Listeners may add or remove entries while running, which would invalidate iterators into the
    // list, so the pass walks a copy of the ids. With listeners 1, 2 and 3, if 1 removes 2, then 1
    // and 3 run.
    for (const auto& entry : current.quitListeners)
        ids.push_back(entry.first);
    for (const int id : ids) {
        const auto found = std::find_if(current.quitListeners.begin(), current.quitListeners.end(),
                                        [id](const auto& entry) { return entry.first == id; });
        if (found == current.quitListeners.end()) continue;
        const QuitListener listener = found->second; // the listener may remove itself
        listener();
    }
}

bool Application::isQuitRequested() {
    return state().quitRequested;
}

// Ids count up from 1 and are not reused after a removal, so a stale id cannot remove someone
// else's listener. Reset starts the count again, so ids from before it must be forgotten.
int Application::AddQuitListener(QuitListener listener) {
    State& current = state();
    current.quitListeners.emplace_back(current.nextListenerId, std::move(listener));
    return current.nextListenerId++;
}

void Application::RemoveQuitListener(int id) {
    std::erase_if(state().quitListeners, [id](const auto& entry) { return entry.first == id; });
}

// Only plain web addresses: anything else (file:, javascript:, a bare path, an option for the opener)
// could make the desktop run or show something the link's author never meant.
bool Application::IsWebAddress(std::string_view url) {
    // Control characters are refused anywhere in the address, not just at the start.
    if (std::any_of(url.begin(), url.end(), IsControl)) return false;
    for (const std::string_view scheme : {"http://", "https://"})
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Error("[Application] OpenURL refused, only http:// and https:// addresses are opened: " +
                   Printable(url));
        return false;
    }
    return opener()->Open(std::string(url));
}

// Hands the previous opener to the caller, who can put it back later. Passing null restores the
// SDL one, so OpenURL always has an opener to call.
std::unique_ptr<UrlOpener> Application::SetUrlOpener(std::unique_ptr<UrlOpener> newOpener) {
    if (!newOpener) newOpener = std::make_unique<SdlUrlOpener>();
    return std::exchange(opener(), std::move(newOpener));
}

bool Application::runInBackground() {
    return state().runInBackground;
}
void Application::SetRunInBackground(bool run) {
    state().runInBackground = run;
}
bool Application::isFocused() {
    return state().focused;
}
void Application::SetFocused(bool focused) {
    state().focused = focused;
}
int Application::targetFrameRate() {
    return state().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    state().targetFrameRate = framesPerSecond;
}
const std::string& Application::absoluteURL() {
    return state().absoluteURL;
}
void Application::SetAbsoluteURL(std::string url) {
    state().absoluteURL = std::move(url);
}
std::string_view Application::version() {
    return WK_GAME_VERSION;
}

NetworkReachability Application::internetReachability() {
    if (state().reachability) return *state().reachability;
#ifdef __EMSCRIPTEN__
    // The browser knows whether it is online; it does not show the machine's interfaces.
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; })
               ? NetworkReachability::ReachableViaLocalAreaNetwork
               : NetworkReachability::NotReachable;
#else
    ifaddrs* interfaces = nullptr;
    // A failed query counts as offline, and there is no list to free.
    if (getifaddrs(&interfaces) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    // Looks for one running, non-loopback interface with an IPv4 or IPv6 address and stops at the
    // first. The address can be null, so it is tested before its family is read. A match shows
    // that the machine has a network, not that any server answers.
    for (const ifaddrs* entry = interfaces; entry && !up; entry = entry->ifa_next)
        up = entry->ifa_addr && (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING) &&
             !(entry->ifa_flags & IFF_LOOPBACK) &&
             (entry->ifa_addr->sa_family == AF_INET || entry->ifa_addr->sa_family == AF_INET6);
    // The entries belong to this list, so it is freed only after the loop has finished with them.
    freeifaddrs(interfaces);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
#endif
}

void Application::SetInternetReachability(std::optional<NetworkReachability> aReachability) {
    state().reachability = aReachability;
}

// Also drops every quit listener and clears the quit request, so Quit can run a fresh pass.
void Application::Reset() {
    state() = State{};
}

} // namespace engine
