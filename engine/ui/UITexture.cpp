// A texture through its scrollable coordinate rectangle.
#include "engine/ui/UITexture.h"

#include "engine/render/Texture.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

// Draws the widget's rectangle as one quad in the widget's colour, with the alpha passed in
// replacing the colour's own; without a texture neither method does anything.
void UITexture::Fill(UIGeometry& geometry, float alpha) const {
    if (!texture) return;
    Color tint = color;
    tint.a = alpha;
    geometry.AddQuad(localRect(), uvRect, tint);
}

void UITexture::MakePixelPerfect() {
    if (!texture) return;
    width = static_cast<float>(texture->width());
    height = static_cast<float>(texture->height());
}

} // namespace engine
