// Writes the interface atlas (PNG and JSON), the interface font and the desktop icon.
#pragma once

#include "tools/media/Manifest.h"

#include <filesystem>
#include <vector>

namespace media {

// Checks the sprite table against the manifest, then paints and writes every image.
// Returns the written paths relative to root.
std::vector<std::filesystem::path> WriteImages(const Manifest& manifest, const std::filesystem::path& root,
                                               const std::filesystem::path& font);
// Paints the desktop icon into a 256-pixel PNG at `file`.
void WriteIcon(const std::filesystem::path& file, const std::filesystem::path& font);

} // namespace media
