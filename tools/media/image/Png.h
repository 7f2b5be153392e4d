// PNG encoding of a canvas, into memory so the caller decides where the bytes go.
#pragma once

#include "tools/media/image/Canvas.h"

#include <string>

namespace media {

std::string EncodePng(const Canvas& canvas);

} // namespace media
