// Log routing: engine log normally, the page's console on web builds that ask for it.
#include "game/core/Debug.h"

#include "engine/platform/Log.h"
#include "game/core/BrowserConsole.h"

#include <regex>

namespace game {

namespace {

void WriteStyled(std::string_view aMessage, const char* aStyle) {
    BrowserConsole::Log({"%c" + std::string(aMessage), aStyle});
}

} // namespace

bool Debug::pToBrowserConsole() {
    return isWebBuild && logType == LogTypes::BrowserConsole;
}

void Debug::Log(std::string_view aMessage, std::string_view aContext) {
    if (!enableLogging()) return;
    if (!pToBrowserConsole()) {
        engine::Log::Write(engine::LogLevel::Info, aMessage, aContext);
    } else if (aMessage.find("<color=") != std::string_view::npos) {
        auto parts = ReformatForBrowserConsole(aMessage);
        BrowserConsole::Log({parts.begin(), parts.end()});
    } else {
        BrowserConsole::Log({std::string(aMessage)});
    }
}

void Debug::LogError(std::string_view aMessage, std::string_view aContext) {
    if (!enableLogging()) return;
    if (!pToBrowserConsole())
        engine::Log::Write(engine::LogLevel::Error, aMessage, aContext);
    else
        WriteStyled(aMessage, "color: #FF0000;");
}

void Debug::LogWarning(std::string_view aMessage, std::string_view aContext) {
    if (!enableLogging()) return;
    if (!pToBrowserConsole())
        engine::Log::Write(engine::LogLevel::Warning, aMessage, aContext);
    else
        WriteStyled(aMessage, "color: #e4b000;");
}

void Debug::LogException(const std::exception& anException, std::string_view aContext) {
    if (!enableLogging()) return;
    engine::Log::Write(engine::LogLevel::Exception, anException.what(), aContext);
}

std::array<std::string, 3> Debug::ReformatForBrowserConsole(std::string_view aMessage) {
    // The tag: the run after a ">" up to the next "<".
    static const std::regex tagPattern(R"(\>([^>]*)\<)");
    std::string message(aMessage);
    std::smatch match;
    std::string tag = std::regex_search(message, match, tagPattern) ? match[1].str() : std::string();

    // A line that is not quite a tagged one still yields three strings, clipped to what is there.
    std::size_t hash = message.rfind('#');
    std::string colour = hash == std::string::npos ? std::string() : message.substr(hash + 1, 6);
    // The text after the tag's "] "; its blank is already part of the console's "%c] ".
    std::size_t bracket = message.rfind(']');
    std::string text = bracket == std::string::npos ? message : message.substr(bracket + 1);
    if (bracket != std::string::npos && text.starts_with(' ')) text.erase(0, 1);

    return {"[%c" + tag + "%c] " + text, "color: #" + colour + ";", "''"};
}

} // namespace game
