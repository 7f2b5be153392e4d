// The menu scene's controller: the typed cheat code, and the F key for full screen while the menu shows.
// Removes itself outside the menu; registered as Scripts.menuScript.
#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace game {

class MenuScript : public engine::Component {
public:
    // Typed in the menu and ended with Enter, it switches the cheats on.
    static inline std::string cheatCode = "plumvortexjazz";

    // Characters typed since the last Enter.
    std::string pCheatText;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Straight into a race with the current choices (for scene bindings).
    void StartGame();

private:
    void ReadTypedText();
    void EnterCheatText();
};

} // namespace game
