// A widget showing a whole texture (an image or a render texture) through a texture-coordinate rectangle
// that can be moved to scroll it or shrunk to show a part.
#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/UIWidget.h"

#include <memory>

namespace engine {

class UITexture final : public UIWidget {
public:
    std::shared_ptr<Texture> texture; // nothing is drawn without one
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    const Texture* mainTexture() const override { return texture.get(); }
    void Fill(UIGeometry& geometry, float alpha) const override;
    // Width and height become the texture's pixel size.
    void MakePixelPerfect() override;
};

} // namespace engine
