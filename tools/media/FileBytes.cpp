// Sized reads (no stream iterators: they trip a false null-dereference warning at -O2).
#include "tools/media/FileBytes.h"

#include <fstream>
#include <stdexcept>

namespace media {

// Reads and writes whole files as byte strings, in binary mode so that line endings stay
// untouched. A missing file, a failed open and a short read all end in the same
// std::runtime_error.
std::string ReadFileBytes(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (error || !in) throw std::runtime_error("cannot read " + path.string());
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    // A bare file name has an empty parent path and needs no folder.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    // Truncating replaces the old content completely, even when the new bytes are fewer.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

} // namespace media
