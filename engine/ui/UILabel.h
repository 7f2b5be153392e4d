// A widget showing text in a TrueType font: size in virtual units, colour, horizontal alignment,
// line breaks ("\n") and optional word wrap inside the width, and a shadow or outline effect. The text
// block sits at the top, middle or bottom of the rectangle as the pivot's row says.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/UIWidget.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class UIFont;

class UILabel final : public UIWidget {
public:
    enum class Alignment { Left, Center, Right };
    enum class Effect { None, Shadow, Outline };

    UILabel();

    std::string text;             // UTF-8
    std::shared_ptr<UIFont> font; // the shared font unless set
    int fontSize = 24;            // virtual units
    Alignment alignment = Alignment::Center;
    Effect effect = Effect::None;
    Color effectColor = Color::black();
    Vector2 effectDistance{1.0f, 1.0f}; // virtual units; the shadow goes right and down
    float spacingY = 0.0f;              // extra virtual units between lines
    // Wrap words that would run past the width onto the next line.
    bool wrap = false;
    // The rectangle follows the text's size every frame.
    bool resizeFreely = false;

    // The lines as they will be drawn (after breaks and wrapping).
    std::vector<std::string> lines() const;
    // Size of the text block in virtual units.
    Vector2 printedSize() const;

    const Texture* mainTexture() const override;
    void Fill(UIGeometry& geometry, float alpha) const override;
    bool pixelSnap() const override { return true; }
    void MakePixelPerfect() override;
    void BeforeLayout() override {
        if (resizeFreely) MakePixelPerfect();
    }
};

} // namespace engine
