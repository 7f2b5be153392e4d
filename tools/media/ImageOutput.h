// Writes the interface atlas (PNG and JSON) and the interface font.
#pragma once

#include "tools/media/Manifest.h"

#include <filesystem>
#include <vector>

namespace media {

// Checks the sprite table against the manifest, then paints and writes every image.
// Returns the written paths relative to root.
std::vector<std::filesystem::path> WriteImages(const Manifest& manifest, const std::filesystem::path& root,
                                               const std::filesystem::path& font);

} // namespace media
