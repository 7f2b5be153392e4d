// The game as start-up leaves it, for a benchmark that builds the scene "Game" itself.
#pragma once

#include <string_view>

namespace engine {
class Runtime;
}

namespace game::bench {

// A quiet log, saves in a temporary folder named `aDataFolder`, the game's layers, a silent sound device
// on `aRuntime`, the configuration texts in the global stores with the progression dictionaries taken, and
// the game's scenes registered.
void StartGame(engine::Runtime& aRuntime, std::string_view aDataFolder);

} // namespace game::bench
