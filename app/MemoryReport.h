// What --benchmark prints about memory: the peak, where the resident memory lies (the graphics driver's
// code, the program and its other libraries, the heap, other anonymous blocks), and what the graphics
// device holds for the game by kind, which a software driver keeps in this process.
#pragma once

#include "engine/render/DeviceMemory.h"

#include <string>

namespace app {

struct ResidentSplit {
    double driverCode = 0.0; // MB, Mesa's and LLVM's files
    double programAndLibraries = 0.0;
    double heap = 0.0;
    double otherAnonymous = 0.0; // large blocks, thread stacks, compiled shader code
    double total() const { return driverCode + programAndLibraries + heap + otherAnonymous; }
};

// This process's resident memory now, from /proc/self/smaps; all zero where it cannot be read.
ResidentSplit ReadResidentSplit();
// The report's lines.
std::string FormatMemory(long peakKilobytes, const ResidentSplit& resident,
                         const engine::DeviceMemoryLedger& device);

} // namespace app
