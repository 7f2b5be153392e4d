// The engine's log: every message goes to the installed sinks (stderr by default; tests capture it).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

namespace Log {

using Sink = std::function<void(LogLevel, std::string_view message, std::string_view context)>;

// Writes one message; context names the scene object it concerns (may be empty).
void Write(LogLevel level, std::string_view message, std::string_view context = {});
inline void Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
inline void Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
inline void Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

// A line of the game's own log (its traces, at whatever level the game logs them). It reaches the same sink;
// on the terminal it reads "log: ...", "log error: ...", so that a real error, "error: ...", stands out
// among a chatty log's lines.
void WriteTrace(LogLevel level, std::string_view message, std::string_view context = {});

// Replaces the sink and returns the previous one. An empty sink drops everything.
Sink SetSink(Sink sink);
// The default sink: one line per message on stderr, prefixed by its level (and "log " for a trace).
void WriteToStderr(LogLevel level, std::string_view message, std::string_view context);

} // namespace Log
} // namespace engine
