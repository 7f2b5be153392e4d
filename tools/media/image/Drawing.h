// What the interface painters draw with: the tools' shared image, paths, paints and colours under media's
// names, and the interface's two painting constants.
#pragma once

#include "tools/common/image/Color.h"
#include "tools/common/image/Image.h"
#include "tools/common/image/Paint.h"
#include "tools/common/image/Path.h"

namespace media {

using tools::Coverage;
using tools::Image;
using tools::Paint;
using tools::Path;
using tools::Point;
using tools::Rgba;

// The outline every cartoon shape is drawn with: a deep plum, softer than black.
inline const Rgba kInk = Rgba::Hex(0x2A1B3D);
inline const Rgba kWhite = Rgba::Hex(0xFFFFFF);

} // namespace media
