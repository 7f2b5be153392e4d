// Drawing outside cameras: copying an image into another (or onto the window) through a material.
#pragma once

namespace engine {

class Material;
class RenderTexture;

namespace Graphics {
// Draws `source` over the whole of `destination` (null: the window), stretched, through `material`
// ("Hidden/BlitCopy" when null; the source is its "_MainTex"). Headless it does nothing.
void Blit(RenderTexture& source, RenderTexture* destination, Material* material = nullptr);
} // namespace Graphics

} // namespace engine
