// The game's log: a switchable wrapper around the engine's log that can also reach a web page's console.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class Debug {
public:
    enum class LogTypes : std::int32_t { Off = 0, Normal = 1, BrowserConsole = 2 };

    // Only BrowserConsole changes where lines go (and only on web builds); Off logs like Normal.
    static inline LogTypes logType = LogTypes::Normal;
    // Set by the build: lines may go to the hosting page's console.
    static inline bool isWebBuild = false;

    Debug() = delete;

    // Nothing is written while this is false, which is the case until a build or a developer switches it on.
    // The same switch as GameData.enableLogging.
    static bool enableLogging();
    static void SetLoggingEnabled(bool anEnabled);

    // The context names the scene object a line concerns; it may be empty.
    static void Log(std::string_view aMessage, std::string_view aContext = {});
    static void LogError(std::string_view aMessage, std::string_view aContext = {});
    static void LogWarning(std::string_view aMessage, std::string_view aContext = {});
    static void LogException(const std::exception& anException, std::string_view aContext = {});
    // A problem a person must see (a damaged or missing file, a refused save, a race that cannot start),
    // in one line naming the file and what the game did. Always reaches the terminal, logging on or off, once
    // a run; repeats go to the game's log.
    static void LogProblem(std::string_view aMessage);

    // Splits a tagged line "[<color=#RRGGBB>Tag</color>] text" into the console's styled form:
    // "[%cTag%c] text", "color: #RRGGBB;", "''".
    static std::array<std::string, 3> ReformatForBrowserConsole(std::string_view aMessage);

    // --- development aids ----------------------------------------------------------------------------------
    // A line in the debug overlay for `aDuration` seconds of game time (0: this frame), drawn in the scene
    // or, without the depth test, over it.
    static void DrawLine(engine::Vector3 aStart, engine::Vector3 anEnd,
                         engine::Color aColor = engine::Color::white(), float aDuration = 0.0f,
                         bool aDepthTest = true);
    // The line from aStart to aStart + aDirection.
    static void DrawRay(engine::Vector3 aStart, engine::Vector3 aDirection,
                        engine::Color aColor = engine::Color::white(), float aDuration = 0.0f,
                        bool aDepthTest = true);
    // A development build (assertions on): the developer console and the pause on Break.
    static bool isDebugBuild();
    // Pauses the game where it stands (time scale 0) in a development build; the pause key resumes.
    static void Break();
    // Stops in the debugger when one is attached; otherwise nothing.
    static void DebugBreak();
    // The developer console: the errors logged since it was last cleared, shown while visible.
    static bool developerConsoleVisible() { return pDeveloperConsoleVisible; }
    static void setDeveloperConsoleVisible(bool aVisible) { pDeveloperConsoleVisible = aVisible; }
    static const std::vector<std::string>& developerConsoleLines() { return pDeveloperConsole; }
    // Goes up with every change of the lines, so the overlay redraws only then.
    static std::uint64_t developerConsoleVersion() { return pDeveloperConsoleVersion; }
    static void ClearDeveloperConsole() {
        pDeveloperConsole.clear();
        ++pDeveloperConsoleVersion;
    }

private:
    static bool pToBrowserConsole();
    static void KeepForConsole(std::string_view aMessage);

    static inline bool pDeveloperConsoleVisible = false;
    static inline std::vector<std::string> pDeveloperConsole;
    static inline std::uint64_t pDeveloperConsoleVersion = 1;
};

} // namespace game
