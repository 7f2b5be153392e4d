// Log routing: engine log normally, the page's console on web builds that ask for it.
#include "game/core/Debug.h"

#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "game/core/BrowserConsole.h"
#include "game/core/DebugLines.h"
#include "game/core/GameData.h"

#include <csignal>
#include <fstream>
#include <set>
#include <string>

namespace game {

bool Debug::enableLogging() {
    return GameData::enableLogging;
}

void Debug::SetLoggingEnabled(bool anEnabled) {
    GameData::enableLogging = anEnabled;
}

namespace {

void WriteStyled(std::string_view aMessage, const char* aStyle) {
    BrowserConsole::Log({"%c" + std::string(aMessage), aStyle});
}

// The tag: the first match of \>([^>]*)\< (after a ">", the run up to the last "<" before the next ">"),
// found by a scan because std::regex recurses once per character and overflows the stack on long lines.
std::string TagOf(std::string_view aMessage) {
    for (std::size_t open = aMessage.find('>'); open != std::string_view::npos;) {
        std::size_t next = aMessage.find('>', open + 1);
        std::string_view run =
            aMessage.substr(open + 1, next == std::string_view::npos ? next : next - open - 1);
        std::size_t close = run.rfind('<');
        if (close != std::string_view::npos) return std::string(run.substr(0, close));
        open = next;
    }
    return {};
}

} // namespace

bool Debug::pToBrowserConsole() {
    return isWebBuild && logType == LogTypes::BrowserConsole;
}

void Debug::Log(std::string_view aMessage, std::string_view aContext) {
    if (!enableLogging()) return;
    if (!pToBrowserConsole()) {
        engine::Log::WriteTrace(engine::LogLevel::Info, aMessage, aContext);
    } else if (aMessage.find("<color=") != std::string_view::npos) {
        auto parts = ReformatForBrowserConsole(aMessage);
        BrowserConsole::Log({parts.begin(), parts.end()});
    } else {
        BrowserConsole::Log({std::string(aMessage)});
    }
}

void Debug::LogError(std::string_view aMessage, std::string_view aContext) {
    if (!enableLogging()) return;
    KeepForConsole(aMessage);
    if (!pToBrowserConsole())
        engine::Log::WriteTrace(engine::LogLevel::Error, aMessage, aContext);
    else
        WriteStyled(aMessage, "color: #FF0000;");
}

void Debug::LogWarning(std::string_view aMessage, std::string_view aContext) {
    if (!enableLogging()) return;
    if (!pToBrowserConsole())
        engine::Log::WriteTrace(engine::LogLevel::Warning, aMessage, aContext);
    else
        WriteStyled(aMessage, "color: #e4b000;");
}

void Debug::LogException(const std::exception& anException, std::string_view aContext) {
    if (!enableLogging()) return;
    engine::Log::WriteTrace(engine::LogLevel::Exception, anException.what(), aContext);
}

void Debug::LogProblem(std::string_view aMessage) {
    // A sound missing on every play would fill the terminal: each problem is said there once a run, its
    // repeats go to the game's log only.
    static std::set<std::string, std::less<>> said;
    if (said.contains(aMessage)) {
        LogError(aMessage);
        return;
    }
    said.emplace(aMessage);
    engine::Log::Write(engine::LogLevel::Error, aMessage);
    if (enableLogging() && pToBrowserConsole()) WriteStyled(aMessage, "color: #FF0000;");
}

std::array<std::string, 3> Debug::ReformatForBrowserConsole(std::string_view aMessage) {
    std::string message(aMessage);
    std::string tag = TagOf(message);

    // A line that is not quite a tagged one still yields three strings, clipped to what is there.
    std::size_t hash = message.rfind('#');
    std::string colour = hash == std::string::npos ? std::string() : message.substr(hash + 1, 6);
    // The text after the tag's "] "; its blank is already part of the console's "%c] ".
    std::size_t bracket = message.rfind(']');
    std::string text = bracket == std::string::npos ? message : message.substr(bracket + 1);
    if (bracket != std::string::npos && text.starts_with(' ')) text.erase(0, 1);

    return {"[%c" + tag + "%c] " + text, "color: #" + colour + ";", "''"};
}

// --- development aids ----------------------------------------------------------------------------------

namespace {
// The console keeps the newest errors only.
constexpr std::size_t kConsoleLines = 50;

bool DebuggerAttached() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("TracerPid:", 0) == 0) return line.find_first_not_of(" \t0", 10) != std::string::npos;
    return false;
}
} // namespace

void Debug::KeepForConsole(std::string_view aMessage) {
    if (!isDebugBuild()) return;
    if (pDeveloperConsole.size() >= kConsoleLines) pDeveloperConsole.erase(pDeveloperConsole.begin());
    pDeveloperConsole.emplace_back(aMessage);
    ++pDeveloperConsoleVersion;
}

void Debug::DrawLine(engine::Vector3 aStart, engine::Vector3 anEnd, engine::Color aColor, float aDuration,
                     bool aDepthTest) {
    DebugLines::Add(aStart, anEnd, aColor, aDuration, aDepthTest);
}

void Debug::DrawRay(engine::Vector3 aStart, engine::Vector3 aDirection, engine::Color aColor, float aDuration,
                    bool aDepthTest) {
    DebugLines::Add(aStart, aStart + aDirection, aColor, aDuration, aDepthTest);
}

bool Debug::isDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void Debug::Break() {
    if (!isDebugBuild()) return;
    engine::Log::Write(engine::LogLevel::Warning, "Debug.Break: the game is paused");
    engine::Time::setTimeScale(0.0f);
}

void Debug::DebugBreak() {
    if (DebuggerAttached()) std::raise(SIGTRAP);
}

} // namespace game
