// Log dispatch to the current sink.
#include "engine/platform/Log.h"

#include <cstdio>

namespace engine::Log {

namespace {
Sink& currentSink() {
    static Sink sink = WriteToStderr;
    return sink;
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "";
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    case LogLevel::Exception:
        return "exception: ";
    }
    return "";
}
} // namespace

void Write(LogLevel level, std::string_view message, std::string_view context) {
    if (currentSink()) currentSink()(level, message, context);
}

Sink SetSink(Sink sink) {
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void WriteToStderr(LogLevel level, std::string_view message, std::string_view context) {
    if (context.empty())
        std::fprintf(stderr, "%s%.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    else
        std::fprintf(stderr, "%s%.*s (%.*s)\n", LevelName(level), static_cast<int>(message.size()),
                     message.data(), static_cast<int>(context.size()), context.data());
}

} // namespace engine::Log
