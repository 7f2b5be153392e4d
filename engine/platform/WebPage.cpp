// Page calls through Emscripten's JavaScript bridge; the page answers through wildkart_page_message.
#include "engine/platform/WebPage.h"

#include "engine/platform/Log.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// clang-format off
EM_JS(char*, wk_page_call, (const char* object, const char* name, const char* argumentsJson), {
    const bridge = globalThis[UTF8ToString(object)];
    const fn = UTF8ToString(name);
    let answer = "";
    if (bridge && typeof bridge[fn] === "function") {
        // The bridge object is passed as "this", and the JSON array is spread into separate string
        // arguments.
        const result = bridge[fn].apply(bridge, JSON.parse(UTF8ToString(argumentsJson)));
        // Only undefined and null count as no answer; 0 and false come back as the texts "0" and
        // "false".
        if (result !== undefined && result !== null) answer = String(result);
    }
    const size = lengthBytesUTF8(answer) + 1;
    const text = _malloc(size);
    stringToUTF8(answer, text, size);
    return text;
});

EM_JS(void, wk_console_log, (const char* argumentsJson), {
    console.log.apply(console, JSON.parse(UTF8ToString(argumentsJson)));
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void wildkart_page_message(const char* object, const char* method,
                                                           const char* value) {
    // Null pointers become empty strings here, because building a std::string from a null pointer
    // is undefined behaviour.
    engine::WebPage::Deliver(object ? object : "", method ? method : "", value ? value : "");
}
#endif

namespace engine {

WebPage::Page& WebPage::standIn() {
    static Page page;
    return page;
}

WebPage::Page WebPage::SetPage(Page aPage) {
    // Handing back the previous page lets a caller restore it when done.
    return std::exchange(standIn(), std::move(aPage));
}

bool WebPage::available() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return static_cast<bool>(standIn());
#endif
}

std::string WebPage::Call(const std::string& object, const std::string& name,
                          const std::vector<std::string>& arguments) {
    if (standIn()) return standIn()(object, name, arguments);
#ifdef __EMSCRIPTEN__
    // The temporary JSON string lives until the end of this statement, long enough for the call.
    // The answer is a block from _malloc that belongs to this function: it is copied, then freed.
    char* answer = wk_page_call(object.c_str(), name.c_str(), ToJsonArray(arguments).c_str());
    std::string text(answer);
    std::free(answer);
    return text;
#else
    static_cast<void>(object);
    static_cast<void>(name);
    static_cast<void>(arguments);
    return {};
#endif
}

void WebPage::ConsoleLog(const std::vector<std::string>& arguments) {
    if (standIn()) {
        standIn()("console", "log", arguments);
        return;
    }
#ifdef __EMSCRIPTEN__
    wk_console_log(ToJsonArray(arguments).c_str());
#else
    static_cast<void>(arguments);
#endif
}

std::map<std::string, WebPage::Receiver>& WebPage::receivers() {
    static std::map<std::string, Receiver> all;
    return all;
}

void WebPage::SetReceiver(const std::string& object, Receiver receiver) {
    receivers()[object] = std::move(receiver);
}

void WebPage::RemoveReceiver(const std::string& object) {
    // Erasing a name that has no receiver does nothing.
    receivers().erase(object);
}

void WebPage::Deliver(const std::string& object, const std::string& method, const std::string& value) {
    const auto found = receivers().find(object);
    if (found == receivers().end()) {
        Log::Warning("[WebPage] a page message to \"" + object + "\" has no receiver: " + method);
        return;
    }
    // The receiver may replace itself while it runs.
    const Receiver receiver = found->second;
    // The copy is what runs: if the receiver replaces or removes its own entry, the function in
    // the map is destroyed, but this one lasts until the call returns.
    receiver(method, value);
}

std::string WebPage::ToJsonArray(const std::vector<std::string>& arguments) {
    std::string json = "[";
    for (const std::string& argument : arguments) {
        // Before the first argument the text is just "[", so anything longer needs a comma.
        // Arguments a and b give ["a","b"], and no arguments give [].
        if (json.size() > 1) json += ',';
        json += '"';
        for (const char c : argument) {
            // Where char is signed, bytes from 0x80 up are negative and would pass for control
            // characters. As unsigned values they are copied unchanged, which keeps UTF-8 text
            // whole.
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                json += '\\';
                json += c;
            } else if (byte < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                json += escaped;
            } else {
                json += c;
            }
        }
        json += '"';
    }
    return json + "]";
}

} // namespace engine
