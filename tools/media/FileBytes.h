// Whole-file reads for the generator's own inputs and outputs.
#pragma once

#include <filesystem>
#include <string>

namespace media {

// Throws std::runtime_error when the file cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

} // namespace media
