// Checks a TrueType font's tables before the rasteriser sees it: the rasteriser trusts every offset and
// length in the file, so a cut or damaged font would make it read past the end of the bytes.
#pragma once

#include <span>
#include <string>

namespace engine::FontCheck {

// What is wrong with the font (first problem found), or empty when every table it reads lies inside the
// bytes: the table directory, head, maxp, hhea, hmtx, cmap and its subtables, loca and each glyph.
std::string Problem(std::span<const unsigned char> bytes);

} // namespace engine::FontCheck
