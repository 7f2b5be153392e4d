// Whole-file reads and crash-safe whole-file replacement.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Files {

struct ReadResult {
    std::optional<std::string> contents; // empty when the file could not be read
    bool missing = false;                // true when it simply does not exist
    std::string error;                   // what went wrong otherwise
};

// No file the game reads comes near this; a bigger one is refused rather than read into memory.
constexpr std::size_t kDefaultMaxBytes = std::size_t{256} << 20;

// Reads a regular file of at most maxBytes. Anything else is refused with an error and never waited on:
// a FIFO, a device (a link to /dev/zero), a folder or a file that is too big.
ReadResult ReadAll(const std::filesystem::path& path, std::size_t maxBytes = kDefaultMaxBytes);

// Replaces the file so that at every moment, whatever happens to the process or the machine, the path
// holds either the old contents or the new: the new bytes go to a temporary file in the same folder,
// are synced, renamed over the old file, and the folder is synced. Creates the folder when needed.
// Returns an empty string on success, otherwise what went wrong (the old file is then untouched).
std::string ReplaceAtomically(const std::filesystem::path& path, std::string_view contents);

} // namespace engine::Files
