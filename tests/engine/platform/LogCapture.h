// Collects the engine log for one test and puts the previous sink back afterwards.
#pragma once

#include "engine/platform/Log.h"

#include <string>
#include <vector>

namespace engine::testing {

class LogCapture {
public:
    LogCapture()
        : previous_(Log::SetSink([this](LogLevel level, std::string_view message, std::string_view) {
              (level == LogLevel::Info ? infos : errors).emplace_back(message);
          })) {}
    ~LogCapture() { Log::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> infos;
    std::vector<std::string> errors; // warnings, errors and exceptions

private:
    Log::Sink previous_;
};

} // namespace engine::testing
