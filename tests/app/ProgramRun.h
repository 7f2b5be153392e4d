// Runs the wildkart program the build made, as a player's shell would, and keeps what it printed.
#pragma once

#include <string>
#include <vector>

namespace app {

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The program with these arguments, waited for.
ProgramRun RunWildkart(std::vector<std::string> arguments);
// A whole file; empty when it cannot be read.
std::string Slurp(const std::string& path);

} // namespace app
