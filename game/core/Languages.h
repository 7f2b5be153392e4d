// Picks the interface language from the edition.
#pragma once

namespace game {

class Languages {
public:
    Languages() = delete;
    // "English (US)" for the game's own edition, "English (US) Lumo" for the portal; others fall back.
    static void Init();
};

} // namespace game
