// A TrueType font for labels, read once from the resource store and baked per pixel size into a glyph
// atlas (stb_truetype): Latin-1 and the common typographic marks. Text is measured in pixels of the size
// it was baked at, so a label baked at its size on screen stays crisp. Faces are kept for the font's
// life; labels ask for sizes in steps (see UILabel) so animation does not fill memory with them.
#pragma once

#include "engine/math/Rect.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture2D;

class UIFont {
public:
    struct Glyph {
        // The glyph's box relative to the pen on the baseline, pixels, y up.
        float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
        Rect uv; // in the face's texture, bottom-left origin
        float advance = 0.0f;
    };

    // One baked size.
    class Face {
    public:
        int pixelSize = 0;
        float ascent = 0.0f;  // pixels above the baseline
        float descent = 0.0f; // pixels below the baseline (positive)
        float lineHeight = 0.0f;
        std::shared_ptr<Texture2D> texture;

        // The glyph for a code point; characters the face lacks fall back to "?".
        const Glyph& GetGlyph(char32_t codePoint) const;
        // Width of one line (no line breaks) in pixels.
        float Measure(std::u32string_view line) const;

    private:
        friend class UIFont;
        std::map<char32_t, Glyph> glyphs_;
        Glyph missing_;
    };

    // No font comes near this; a bigger file is refused.
    static constexpr std::size_t kMaxFontBytes = std::size_t{32} << 20;

    // The game's font, "BundleAssets/Shared/Fonts/DejaVuSans-Bold.ttf", or the system's DejaVu when that is
    // missing or damaged (logged). Without either, labels draw nothing.
    static const std::shared_ptr<UIFont>& Shared();
    // Reads a .ttf from the resource store; null (logged) when it is missing, damaged or not a font.
    static std::shared_ptr<UIFont> Load(std::string_view path);
    // Null (logged) unless the bytes are a font whose tables all lie inside them (FontCheck).
    static std::shared_ptr<UIFont> FromBytes(std::vector<unsigned char> bytes, std::string name);

    const std::string& name() const { return name_; }
    // The face baked at that size (clamped to 4..256 pixels), made on first use and kept.
    const Face& GetFace(int pixelSize);

    // UTF-8 to code points; malformed bytes become U+FFFD.
    static std::u32string Decode(std::string_view utf8);

private:
    static std::shared_ptr<UIFont> LoadOrSystemFont(std::string_view path);
    static std::shared_ptr<UIFont> LoadFile(const std::filesystem::path& file, std::string name);

    UIFont() = default;
    std::string name_;
    std::vector<unsigned char> data_;
    std::map<int, std::unique_ptr<Face>> faces_;
};

} // namespace engine
