// PNG encoding through stb_image_write, into memory.
#include "tools/common/Png.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <fstream>
#include <mutex>
#include <stdexcept>

namespace tools {

namespace {
// Turns RGBA pixels into PNG bytes in a string and, if asked, writes them to a file. The library
// passes its output to Append, which adds it to the string EncodePng gave as context. WritePng
// encodes before it opens the file, so a failed encoding leaves an existing file as it was.
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}
} // namespace

std::string EncodePng(int width, int height, const std::uint8_t* rgba) {
    std::string bytes;
    static std::once_flag configured;
    // The level is a variable shared by all calls, so it is set once, even when threads encode
    // together.
    std::call_once(configured, [] { stbi_write_png_compression_level = 9; });
    if (!stbi_write_png_to_func(Append, &bytes, width, height, 4, rgba, width * 4))
        throw std::runtime_error("PNG encoding failed");
    return bytes;
}

std::uintmax_t WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba) {
    const std::string bytes = EncodePng(width, height, rgba);
    // A bare file name has no parent directory to create.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return bytes.size();
}

} // namespace tools
