// Drawing outside cameras: copying an image into another (or onto the window) through a material, and
// what the graphics device says it is.
#pragma once

#include "engine/math/Rect.h"

#include <string>

namespace engine {

class Material;
class RenderTexture;

namespace Graphics {
// Draws `source` over the whole of `destination` (null: the window), stretched, through `material`
// ("Hidden/BlitCopy" when null; the source is its "_MainTex"). Headless it does nothing.
void Blit(RenderTexture& source, RenderTexture* destination, Material* material = nullptr);
// Draws `source` stretched over a rectangle of the window, in pixels from its bottom-left.
void Blit(RenderTexture& source, const Rect& windowPixels, Material* material = nullptr);
// The device's version text: "OpenGL " and the driver's version, or "Null Device" headless.
std::string deviceVersion();
} // namespace Graphics

} // namespace engine
