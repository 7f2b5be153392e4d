// The hosting web page's console on web builds. The host page bridge installs the sink that reaches the page.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game {

class BrowserConsole {
public:
    // Receives the arguments of one call of the page's "console.log".
    using Sink = std::function<void(const std::vector<std::string>& args)>;

    BrowserConsole() = delete;

    // Replaces the sink and returns the previous one. Without a sink (native builds) calls go nowhere.
    static Sink SetSink(Sink aSink);
    // Calls the page's "console.log" with the arguments.
    static void Log(const std::vector<std::string>& args);

private:
    static Sink& pSink();
};

} // namespace game
