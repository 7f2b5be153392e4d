// The developer console drawn over the game: the errors kept by the log (Debug::developerConsoleLines),
// newest at the bottom, shown while Debug::developerConsoleVisible. In a development build the back-quote
// key shows and hides it.
#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace game {

class DeveloperConsole : public engine::Component {
public:
    // The newest lines that fit the panel.
    static constexpr int kShownLines = 14;

    void Update() override;

private:
    void Show(bool aVisible);
    void Fill();

    bool pShown = false;
    std::uint64_t pShownVersion = 0; // the log's console version the label holds
};

} // namespace game
