// Dispatch of page console calls to the installed sink.
#include "game/core/BrowserConsole.h"

#include <utility>

namespace game {

BrowserConsole::Sink& BrowserConsole::pSink() {
    static Sink sink;
    return sink;
}

BrowserConsole::Sink BrowserConsole::SetSink(Sink aSink) {
    Sink previous = std::move(pSink());
    pSink() = std::move(aSink);
    return previous;
}

void BrowserConsole::Log(const std::vector<std::string>& args) {
    if (pSink()) pSink()(args);
}

} // namespace game
