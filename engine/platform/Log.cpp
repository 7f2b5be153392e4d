// Log dispatch to the current sink.
#include "engine/platform/Log.h"

#include <cstdio>

namespace engine::Log {

namespace {
// Passes messages synchronously to one replaceable sink, held in a function-local static so that
// it exists by the first use. A trace takes the same path, marked only by a flag that the stderr
// sink reads to choose its prefix.
Sink& currentSink() {
    static Sink sink = WriteToStderr;
    return sink;
}

// Set while a trace line is with the sink; the log is main-thread only.
bool writingTrace = false;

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
    // Calling an empty std::function would throw, so an empty sink is skipped.
    if (currentSink()) currentSink()(level, message, context);
}

void WriteTrace(LogLevel level, std::string_view message, std::string_view context) {
    writingTrace = true;
    Write(level, message, context);
    writingTrace = false;
}

Sink SetSink(Sink sink) {
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void WriteToStderr(LogLevel level, std::string_view message, std::string_view context) {
    // Info has no level name, so its colon comes from here; "log " is completed by LevelName, as
    // in "log warning: ".
    const char* source = writingTrace ? (level == LogLevel::Info ? "log: " : "log ") : "";
    // A string_view need not end in a null character, so the lengths are passed explicitly.
    if (context.empty())
        std::fprintf(stderr, "%s%s%.*s\n", source, LevelName(level), static_cast<int>(message.size()),
                     message.data());
    else
        std::fprintf(stderr, "%s%s%.*s (%.*s)\n", source, LevelName(level), static_cast<int>(message.size()),
                     message.data(), static_cast<int>(context.size()), context.data());
}

} // namespace engine::Log
