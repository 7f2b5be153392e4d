// A canvas as PNG bytes, through the tools' one encoder.
#include "tools/media/image/Png.h"

#include "tools/common/Png.h"

namespace media {

std::string EncodePng(const Canvas& canvas) {
    const std::vector<std::uint8_t> pixels = canvas.ToRgba8();
    return tools::EncodePng(canvas.width(), canvas.height(), pixels.data());
}

} // namespace media
