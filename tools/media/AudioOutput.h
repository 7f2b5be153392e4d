// Writes the sound table and the music to the asset folders the audio manager reads.
#pragma once

#include "tools/media/Manifest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace media {

// File of a sound effect or a piece of music, relative to the asset root.
std::filesystem::path EffectPath(const std::string& name);
std::filesystem::path MusicPath(const std::string& name);

// Checks the recipes against the manifest, then writes every file. Returns the written paths.
std::vector<std::filesystem::path> WriteAudio(const Manifest& manifest, const std::filesystem::path& root);

} // namespace media
