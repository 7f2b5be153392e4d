// The developer console overlay.
#include "game/ui/DeveloperConsole.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Debug.h"
#include "game/ui/Widgets.h"

#include <algorithm>

namespace game {

void DeveloperConsole::Update() {
    // The key changes only the flag in Debug. The next test sees the change, so a switch made
    // elsewhere shows or hides the console in the same way.
    if (Debug::isDebugBuild() && engine::Input::GetKeyDown(engine::KeyCode::BackQuote))
        Debug::setDeveloperConsoleVisible(!Debug::developerConsoleVisible());
    if (Debug::developerConsoleVisible() != pShown) Show(Debug::developerConsoleVisible());
    if (pShown && pShownVersion != Debug::developerConsoleVersion()) Fill();
}

void DeveloperConsole::Show(bool aVisible) {
    pShown = aVisible;
    // Only the children are switched. The component's own object stays active, as Update must keep
    // running to notice the next change.
    for (engine::Transform* child : transform()->children())
        child->gameObject()->SetActive(aVisible);
    // Forgetting the version makes Update fill the label on opening, whenever the log's version is
    // not zero.
    pShownVersion = 0;
}

void DeveloperConsole::Fill() {
    pShownVersion = Debug::developerConsoleVersion();
    const auto& lines = Debug::developerConsoleLines();
    // Taking the smaller count keeps the unsigned subtraction from wrapping. 20 lines start at 20
    // - 14 = 6, and 5 lines start at 5 - 5 = 0.
    const std::size_t first = lines.size() - std::min(lines.size(), static_cast<std::size_t>(kShownLines));
    std::string text;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (!text.empty()) text += '\n';
        text += lines[i];
    }
    Widgets::SetText(Widgets::Child(gameObject(), "Lines"), text);
}

} // namespace game
