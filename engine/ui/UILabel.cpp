// Text layout: lines, wrapping, alignment and the glyph quads with their shadow or outline.
#include "engine/ui/UILabel.h"

#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UIRoot.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Turns a label's text into lines and the lines into glyph quads. MakeLayout picks a face baked
// for the size on screen, decodes the text, splits it at line breaks and wraps it if asked. The
// measuring, texture and drawing methods each build a fresh Layout, so a changed setting counts
// from the next call. Faces measure in baked pixels, and unitsPerPixel brings those to virtual
// units. A null face means the label has no font, and the helpers that take a Layout must not be
// called then.
struct Layout {
    const UIFont::Face* face = nullptr;
    float unitsPerPixel = 1.0f; // virtual units per baked pixel
    std::vector<std::u32string> lines;
};

// Writes each code point as one to four UTF-8 bytes, high bits first. U+00E9 takes the two-byte
// branch: 0xE9 >> 6 is 3, giving 0xC3, and its low six bits give 0xA9.
std::string Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Greedy word wrap of one line into lines no wider than `limit` pixels; a single word wider than the
// limit stays whole on its own line.
void Wrap(const std::u32string& line, const UIFont::Face& face, float limit,
          std::vector<std::u32string>& out) {
    std::u32string current;
    std::size_t start = 0;
    // The <= gives an empty line one pass, and the push after the loop then keeps it as one empty
    // line, so blank lines hold their height.
    while (start <= line.size()) {
        std::size_t end = line.find(U' ', start);
        if (end == std::u32string::npos) end = line.size();
        const std::u32string word = line.substr(start, end - start);
        const std::u32string candidate = current.empty() ? word : current + U' ' + word;
        // Without the test for an empty current, a first word wider than the limit would put an
        // empty line before itself.
        if (!current.empty() && face.Measure(candidate) > limit) {
            out.push_back(current);
            current = word;
        } else {
            current = candidate;
        }
        start = end + 1;
    }
    out.push_back(current);
}

Layout MakeLayout(const UILabel& label) {
    Layout layout;
    if (!label.font) return layout;
    // Baked at the size it shows on screen, so one texel is one pixel. The label's own scale counts in
    // quarter steps: a label growing under a tween reuses a few faces instead of baking one per frame,
    // and shows exact pixels again once it rests at a whole or quarter scale.
    float screenScale = 1.0f;
    if (const UIRoot* root = label.root()) {
        const Matrix4x4 toRoot =
            root->transform()->worldToLocalMatrix() * label.transform()->localToWorldMatrix();
        const float ownScale = Mathf::Abs(toRoot.MultiplyVector({0.0f, 1.0f, 0.0f}).y);
        // A scale of 1.1 rounds to 1.0 and one of 1.2 to 1.25. The 0.25 floor keeps a label scaled
        // to nothing from asking for a size of zero.
        screenScale = root->pixelsPerUnit() * std::max(0.25f, std::round(ownScale * 4.0f) * 0.25f);
    }
    const int pixelSize = std::max(1, Mathf::RoundToInt(static_cast<float>(label.fontSize) * screenScale));
    layout.face = &label.font->GetFace(pixelSize);
    // Divides by the face's real size, so rounding to whole pixels does not change the text's size
    // in units: 24 units baked at 36 pixels give about 0.667.
    layout.unitsPerPixel = static_cast<float>(label.fontSize) / static_cast<float>(layout.face->pixelSize);
    const std::u32string text = UIFont::Decode(label.text);
    std::size_t start = 0;
    // Empty text still makes one empty line, which is why printedSize and Fill test the text
    // themselves.
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        std::u32string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == U'\r') line.pop_back();
        // The width is divided by unitsPerPixel because Wrap compares it with pixel measures.
        if (label.wrap && label.width > 0.0f)
            Wrap(line, *layout.face, label.width / layout.unitsPerPixel, layout.lines);
        else
            layout.lines.push_back(std::move(line));
        start = end + 1;
    }
    return layout;
}

float LineAdvance(const Layout& layout, const UILabel& label) {
    return layout.face->lineHeight * layout.unitsPerPixel + label.spacingY;
}

Vector2 PrintedSize(const Layout& layout, const UILabel& label) {
    float widest = 0.0f;
    for (const std::u32string& line : layout.lines)
        widest = std::max(widest, layout.face->Measure(line) * layout.unitsPerPixel);
    // There is one gap fewer than there are lines: three lines of 30 units with a spacing of 4
    // make 98.
    const float lineCount = static_cast<float>(layout.lines.size());
    return {widest,
            lineCount * layout.face->lineHeight * layout.unitsPerPixel + (lineCount - 1.0f) * label.spacingY};
}
} // namespace

UILabel::UILabel() : font(UIFont::Shared()) {}

std::vector<std::string> UILabel::lines() const {
    std::vector<std::string> out;
    for (const std::u32string& line : MakeLayout(*this).lines)
        out.push_back(Encode(line));
    return out;
}

Vector2 UILabel::printedSize() const {
    const Layout layout = MakeLayout(*this);
    if (!layout.face || text.empty()) return {0.0f, 0.0f};
    return PrintedSize(layout, *this);
}

const Texture* UILabel::mainTexture() const {
    if (!font || text.empty()) return nullptr;
    // Goes through the same MakeLayout as Fill, so the texture belongs to the face whose glyph
    // coordinates the quads use. The font test above ensures that face is set.
    return MakeLayout(*this).face->texture.get();
}

void UILabel::Fill(UIGeometry& geometry, float alpha) const {
    const Layout layout = MakeLayout(*this);
    if (!layout.face || text.empty()) return;
    const UIFont::Face& face = *layout.face;
    const float unit = layout.unitsPerPixel;
    const Rect area = localRect();
    const float blockHeight = PrintedSize(layout, *this).y;
    const float rowFraction = pivotOffset().y; // 1 top, 0.5 middle, 0 bottom
    // For an area from 0 to 100 and a block 40 high, the text starts at 100, 40 or 70 for the top,
    // bottom and middle rows. A block taller than the area runs past it.
    const float top = rowFraction >= 1.0f   ? area.yMax()
                      : rowFraction <= 0.0f ? area.y + blockHeight
                                            : area.center().y + blockHeight * 0.5f;

    auto emit = [&](Vector2 offset, Color tint) {
        float baseline = top - face.ascent * unit;
        for (const std::u32string& line : layout.lines) {
            const float lineWidth = face.Measure(line) * unit;
            float pen = alignment == Alignment::Left    ? area.x
                        : alignment == Alignment::Right ? area.xMax() - lineWidth
                                                        : area.center().x - lineWidth * 0.5f;
            for (char32_t c : line) {
                const UIFont::Glyph& glyph = face.GetGlyph(c);
                // A glyph without area adds no quad but still moves the pen on.
                if (glyph.right > glyph.left && glyph.top > glyph.bottom) {
                    const Rect box{pen + glyph.left * unit + offset.x,
                                   baseline + glyph.bottom * unit + offset.y,
                                   (glyph.right - glyph.left) * unit, (glyph.top - glyph.bottom) * unit};
                    geometry.AddQuad(box, glyph.uv, tint);
                }
                pen += glyph.advance * unit;
            }
            baseline -= LineAdvance(layout, *this);
        }
    };

    // The effect's copies go in before the text, so its quads follow and cover them. Outline emits
    // eight copies, so ten visible glyphs cost 90 quads with the text itself.
    if (effect != Effect::None) {
        Color shade = effectColor;
        shade.a *= alpha;
        const Vector2 d = effectDistance;
        if (effect == Effect::Shadow) {
            // Y points up here, so the sign is turned to send a positive distance down.
            emit({d.x, -d.y}, shade);
        } else {
            for (Vector2 offset :
                 {Vector2{d.x, d.y}, Vector2{-d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, -d.y},
                  Vector2{d.x, 0.0f}, Vector2{-d.x, 0.0f}, Vector2{0.0f, d.y}, Vector2{0.0f, -d.y}})
                emit(offset, shade);
        }
    }
    Color tint = color;
    // The alpha passed in replaces the colour's own, whereas the effect colour above keeps its
    // alpha and is multiplied by it.
    tint.a = alpha;
    emit({0.0f, 0.0f}, tint);
}

void UILabel::MakePixelPerfect() {
    const Vector2 printed = printedSize();
    // With wrapping on, the width is what the lines were broken to, so it stays and only the
    // height follows the text.
    if (!wrap) width = std::ceil(printed.x);
    height = std::ceil(printed.y);
}

} // namespace engine
