// Runs the game for a parsed command line: sets up the engine and the game, then drives the frame loop.
#pragma once

#include "app/CommandLine.h"

namespace app {

// The process exit status.
int RunGame(const CommandLineOptions& options);

} // namespace app
