// stb_image_write's PNG encoder at its strongest compression; its output depends only on the pixels.
#include "tools/media/image/Png.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <mutex>
#include <stb/stb_image_write.h>
#include <stdexcept>

namespace media {

namespace {
void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}
} // namespace

std::string EncodePng(const Canvas& canvas) {
    const std::vector<std::uint8_t> pixels = canvas.ToRgba8();
    std::string bytes;
    static std::once_flag configured;
    std::call_once(configured, [] { stbi_write_png_compression_level = 9; });
    if (!stbi_write_png_to_func(Append, &bytes, canvas.width(), canvas.height(), 4, pixels.data(),
                                canvas.width() * 4))
        throw std::runtime_error("PNG encoding failed");
    return bytes;
}

} // namespace media
