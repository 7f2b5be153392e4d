// The web page that hosts the browser build: calls into the page's bridge script and its console, and the
// page's messages back to named receivers in the game. Without a page (every native build) calls answer
// empty and messages only come from Deliver.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class WebPage {
public:
    using Receiver = std::function<void(const std::string& method, const std::string& value)>;
    // Stands in for the page where there is none (tests): receives every call and answers it.
    using Page = std::function<std::string(const std::string& object, const std::string& name,
                                           const std::vector<std::string>& arguments)>;

    WebPage() = delete;

    // True in the browser build, where a page runs the game, and while a stand-in page is set.
    static bool available();
    // Replaces the page (null: the real one, or none on native builds); returns the previous stand-in.
    static Page SetPage(Page aPage);
    // Calls the function `name` of the page's script object `object` (window[object][name]) with text
    // arguments. Returns its answer as text: "" without a page, when the page lacks the object or the
    // function, or answers nothing.
    static std::string Call(const std::string& object, const std::string& name,
                            const std::vector<std::string>& arguments = {});
    // The page's console.log with these arguments (format string first).
    static void ConsoleLog(const std::vector<std::string>& arguments);

    // The page's messages to `object` reach `receiver`; one receiver per object, replaced by a later one.
    static void SetReceiver(const std::string& object, Receiver receiver);
    static void RemoveReceiver(const std::string& object);
    // A message from the page; a message to an object without a receiver is dropped.
    static void Deliver(const std::string& object, const std::string& method, const std::string& value);

    // The arguments as a JSON array of strings, as the page's bridge receives them.
    static std::string ToJsonArray(const std::vector<std::string>& arguments);

private:
    static std::map<std::string, Receiver>& receivers();
    static Page& standIn();
};

} // namespace engine
