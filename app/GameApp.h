// Runs the game for a parsed command line: sets up the engine and the game, then drives the frame loop.
#pragma once

#include "app/CommandLine.h"

#include <string>

namespace app {

// The usage, and the tracks and characters a race can take (from the game's shared data).
std::string HelpText();

// The process exit status.
int RunGame(const CommandLineOptions& options);

} // namespace app
