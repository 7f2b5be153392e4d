// The memory lines of --benchmark, from the kernel's map of this process and the device's ledger.
#include "app/MemoryReport.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace app {

namespace {

// Sorts this process's resident memory into four groups and formats it beside the device's peak.
// ReadResidentSplit walks the kernel's map, where each header picks a group through SlotFor and
// the size line after it adds to that group. FormatMemory only turns the figures it is given into
// text.
constexpr double kMegabyte = 1024.0 * 1024.0;

// Mesa's driver, its GL dispatch and LLVM (with the solver it links), which compiles the shaders.
bool IsDriverFile(const std::string& path) {
    // A match anywhere in the path counts, directory names included, so a file below a "/dri/"
    // folder is driver code whatever it is called.
    for (const char* part : {"/dri/", "libLLVM", "libgallium", "libglapi", "mesa", "libz3"})
        if (path.find(part) != std::string::npos) return true;
    return false;
}

double* SlotFor(ResidentSplit& split, const std::string& name) {
    // The heap is tested before the general bracket rule, which would otherwise take it too.
    // "[stack]" falls through to other anonymous memory.
    if (name == "[heap]") return &split.heap;
    if (name.empty() || name.front() == '[') return &split.otherAnonymous;
    return IsDriverFile(name) ? &split.driverCode : &split.programAndLibraries;
}

} // namespace

ResidentSplit ReadResidentSplit() {
    ResidentSplit split;
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    // Points at the group of the mapping being read and stays set across lines, because the size
    // comes on a later line than the name.
    double* slot = &split.otherAnonymous;
    while (std::getline(maps, line)) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first == "Rss:") {
            double kilobytes = 0.0;
            // The kernel gives kilobytes: 2048 adds 2.0 to the group.
            fields >> kilobytes;
            *slot += kilobytes * 1024.0 / kMegabyte;
        } else if (first.find('-') != std::string::npos && first.back() != ':') {
            // A mapping's header: address range, permissions, offset, device, inode, then its name.
            std::string permissions, offset, device, inode, name;
            fields >> permissions >> offset >> device >> inode;
            // Reads the rest of the line, so a path with spaces stays whole. A mapping without a
            // name leaves it empty, which SlotFor counts as other anonymous.
            std::getline(fields >> std::ws, name);
            slot = SlotFor(split, name);
        }
    }
    return split;
}

std::string FormatMemory(long peakKilobytes, const ResidentSplit& resident,
                         const engine::DeviceMemoryLedger& device) {
    char line[512];
    std::snprintf(line, sizeof line,
                  "memory: peak %.1f MB; resident at the end %.1f MB: graphics driver code %.1f, program and "
                  "other libraries %.1f, heap %.1f, other anonymous %.1f\n",
                  static_cast<double>(peakKilobytes) / 1024.0, resident.total(), resident.driverCode,
                  resident.programAndLibraries, resident.heap, resident.otherAnonymous);
    std::string text = line;
    const engine::DeviceMemory& peak = device.atPeak;
    // With nothing recorded for the device, the report is the process line alone.
    if (peak.total() == 0) return text;
    auto mb = [&](engine::DeviceMemoryKind kind) { return static_cast<double>(peak[kind]) / kMegabyte; };
    using K = engine::DeviceMemoryKind;
    std::snprintf(line, sizeof line,
                  "device memory at its peak (in this process with a software driver): %.1f MB: images %.1f, "
                  "render targets %.1f, shadow map %.1f, vertex buffers %.1f, index buffers %.1f, colour "
                  "streams %.1f\n",
                  static_cast<double>(peak.total()) / kMegabyte, mb(K::Images), mb(K::RenderTargets),
                  mb(K::ShadowMap), mb(K::VertexBuffers), mb(K::IndexBuffers), mb(K::ColourStreams));
    return text + line;
}

} // namespace app
