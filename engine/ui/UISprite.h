// A widget showing one sprite of an atlas by name: stretched, nine-sliced (the sprite's borders keep their
// size while the middle stretches) or partly filled (bars). An unknown sprite name draws nothing.
#pragma once

#include "engine/ui/UIWidget.h"

#include <memory>
#include <string>

namespace engine {

class UIAtlas;
struct UISpriteData;

class UISprite final : public UIWidget {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillDirection { Horizontal, Vertical };

    UISprite();

    std::shared_ptr<UIAtlas> atlas; // the shared atlas unless set
    std::string spriteName;
    Type type = Type::Simple;
    // Filled: the shown fraction, 0..1, from the left (or bottom; from the right or top when inverted).
    float fillAmount = 1.0f;
    FillDirection fillDirection = FillDirection::Horizontal;
    bool invertFill = false;

    // Null when the atlas has no such sprite.
    const UISpriteData* sprite() const;

    const Texture* mainTexture() const override;
    void Fill(UIGeometry& geometry, float alpha) const override;
    // Width and height become the sprite's pixel size.
    void MakePixelPerfect() override;
};

} // namespace engine
