// wildkart: reads the command line and runs the game.
#include "app/CommandLine.h"
#include "app/GameApp.h"

#include <cstdio>

// Turns the command line into an exit code: unusable arguments print the error and the help to
// stderr and return 2, help returns 0, otherwise RunGame's result is returned.
int main(int argc, char* argv[]) {
    const app::CommandLineParse parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.options) {
        std::fprintf(stderr, "wildkart: %s\n\n%s", parsed.error.c_str(), app::HelpText().c_str());
        return 2;
    }
    const app::CommandLineOptions& options = *parsed.options;
    if (options.help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }
    return app::RunGame(options);
}
