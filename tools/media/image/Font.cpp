// Glyph outlines and metrics through stb_truetype.
#include "tools/media/image/Font.h"

#include "tools/media/FileBytes.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#include <stdexcept>

namespace media {

// Turns strings into outlines and measurements using a TrueType file held in memory. The file's
// bytes live beside the stbtt_fontinfo because stb_truetype keeps a pointer into them and reads
// them on each query, so they must stay unchanged for as long as the font is used. Text walks a
// pen along the baseline and appends each glyph's outline; Width repeats the same walk without
// outlines, and Centred combines it with CapHeight to find where Text should start.
struct Font::Face {
    std::string bytes;
    stbtt_fontinfo info{};
};

Font::Font(const std::filesystem::path& file) : face_(std::make_unique<Face>()) {
    // The bytes must be in their final place before the pointer is taken, since the font info
    // refers to that storage from then on.
    face_->bytes = ReadFileBytes(file);
    const auto* data = reinterpret_cast<const unsigned char*>(face_->bytes.data());
    if (!stbtt_InitFont(&face_->info, data, stbtt_GetFontOffsetForIndex(data, 0)))
        throw std::runtime_error("not a TrueType font: " + file.string());
}

// Defined here because unique_ptr can only destroy Face where the type is complete.
Font::~Font() = default;

Path Font::Text(const std::string& text, double x, double y, double pixelHeight) const {
    // The scale maps ascent minus descent to pixelHeight: 1900 and -500 font units at 24 pixels
    // give 0.01 pixels per unit.
    const double scale = stbtt_ScaleForPixelHeight(&face_->info, static_cast<float>(pixelHeight));
    Path path;
    double penX = x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each byte is taken as one codepoint, so a multi-byte UTF-8 character comes out as
        // several glyphs. The cast keeps bytes above 127 from turning negative.
        const int codepoint = static_cast<unsigned char>(text[i]);
        stbtt_vertex* vertices = nullptr;
        const int count = stbtt_GetCodepointShape(&face_->info, codepoint, &vertices);
        auto px = [&](double fx) { return penX + fx * scale; };
        // Font units grow upwards and canvas rows downwards, hence the minus.
        auto py = [&](double fy) { return y - fy * scale; };
        for (int v = 0; v < count; ++v) {
            const stbtt_vertex& vertex = vertices[v];
            switch (vertex.type) {
            case STBTT_vmove:
                path.MoveTo(px(vertex.x), py(vertex.y));
                break;
            case STBTT_vline:
                path.LineTo(px(vertex.x), py(vertex.y));
                break;
            case STBTT_vcurve:
                path.QuadTo(px(vertex.cx), py(vertex.cy), px(vertex.x), py(vertex.y));
                break;
            case STBTT_vcubic:
                path.CubicTo(px(vertex.cx), py(vertex.cy), px(vertex.cx1), py(vertex.cy1), px(vertex.x),
                             py(vertex.y));
                break;
            default:
                break;
            }
        }
        // stb_truetype allocates the vertices for each glyph. A space has none, but the pen still
        // advances below.
        stbtt_FreeShape(&face_->info, vertices);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&face_->info, codepoint, &advance, &bearing);
        penX += advance * scale;
        if (i + 1 < text.size())
            penX += scale * stbtt_GetCodepointKernAdvance(&face_->info, codepoint,
                                                          static_cast<unsigned char>(text[i + 1]));
    }
    path.Close();
    return path;
}

// Gives the distance the pen travels, side bearings included, not the width of the visible ink.
// Advance and kerning must stay in step with Text, or centred labels drift sideways.
double Font::Width(const std::string& text, double pixelHeight) const {
    const double scale = stbtt_ScaleForPixelHeight(&face_->info, static_cast<float>(pixelHeight));
    double width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&face_->info, static_cast<unsigned char>(text[i]), &advance, &bearing);
        width += advance * scale;
        if (i + 1 < text.size())
            width += scale * stbtt_GetCodepointKernAdvance(&face_->info, static_cast<unsigned char>(text[i]),
                                                           static_cast<unsigned char>(text[i + 1]));
    }
    return width;
}

// Measures the top of the letter H, which stands on the baseline.
double Font::CapHeight(double pixelHeight) const {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBox(&face_->info, 'H', &x0, &y0, &x1, &y1);
    return y1 * stbtt_ScaleForPixelHeight(&face_->info, static_cast<float>(pixelHeight));
}

// With y growing downwards, the baseline goes half a capital's height below the centre: cy = 50
// and capitals of 14 put it at 57.
Path Font::Centred(const std::string& text, double cx, double cy, double pixelHeight) const {
    return Text(text, cx - Width(text, pixelHeight) / 2, cy + CapHeight(pixelHeight) / 2, pixelHeight);
}

} // namespace media
