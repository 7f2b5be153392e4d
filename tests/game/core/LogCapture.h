// Test helper: switches the game log on and records what reaches the engine log while it lives.
#pragma once

#include "engine/platform/Log.h"
#include "game/core/Debug.h"

#include <string>
#include <vector>

namespace game::test {

struct LoggedLine {
    engine::LogLevel level;
    std::string message;
    std::string context;
};

class LogCapture {
public:
    explicit LogCapture(bool anEnableLogging = true) {
        Debug::SetLoggingEnabled(anEnableLogging);
        pPrevious = engine::Log::SetSink(
            [this](engine::LogLevel aLevel, std::string_view aMessage, std::string_view aContext) {
                lines.push_back({aLevel, std::string(aMessage), std::string(aContext)});
            });
    }
    ~LogCapture() {
        engine::Log::SetSink(std::move(pPrevious));
        Debug::SetLoggingEnabled(false);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LoggedLine> lines;

private:
    engine::Log::Sink pPrevious;
};

} // namespace game::test
