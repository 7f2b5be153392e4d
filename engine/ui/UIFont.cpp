// TrueType glyphs baked per pixel size with stb_truetype's packer.
#include "engine/ui/UIFont.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/FontCheck.h"

#include <algorithm>
#include <iterator>

// stb_truetype's functions stay private to this file, so another user in the same program cannot clash.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {
constexpr const char* kSharedFont = "BundleAssets/Shared/Fonts/DejaVuSans-Bold.ttf";
// The system's copy of the same face (fonts-dejavu-core), for when the game's own is missing or damaged.
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kMinSize = 4;
constexpr int kMaxSize = 256;
constexpr int kMaxTexture = 4096;

// Latin-1 and the marks texts commonly use: dashes, quotes, bullet, ellipsis, euro, replacement.
std::vector<int> BakedCodePoints() {
    std::vector<int> points;
    // Printable ASCII gives 95 points and the loop below 96; the codes 127 to 159 between them are
    // control characters. With the ten marks, 201 glyphs are baked per size.
    for (int c = 32; c < 127; ++c)
        points.push_back(c);
    for (int c = 160; c < 256; ++c)
        points.push_back(c);
    for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0xFFFD})
        points.push_back(c);
    return points;
}
} // namespace

// The reference points into the face, so it is good for as long as the face lives.
const UIFont::Glyph& UIFont::Face::GetGlyph(char32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? missing_ : it->second;
}

// Adds up the advances without kerning. A line break is not a baked character and would count as
// wide as "?".
float UIFont::Face::Measure(std::u32string_view line) const {
    float width = 0.0f;
    for (char32_t c : line)
        width += GetGlyph(c).advance;
    return width;
}

const std::shared_ptr<UIFont>& UIFont::Shared() {
    // Loaded on the first call and kept whatever the outcome; a null result is not tried again.
    static std::shared_ptr<UIFont> shared = LoadOrSystemFont(kSharedFont);
    return shared;
}

std::shared_ptr<UIFont> UIFont::LoadOrSystemFont(std::string_view path) {
    if (std::shared_ptr<UIFont> font = Load(path)) return font;
    // The system font is tried before logging, so that one message can tell what the text will be
    // drawn with.
    std::shared_ptr<UIFont> system = LoadFile(kSystemFont, kSystemFont);
    Log::Error("UIFont: " + std::string(path) + " could not be used; " +
               (system ? "drawing text with the system font " + std::string(kSystemFont)
                       : "the system font " + std::string(kSystemFont) +
                             " is not there either, so no text is drawn"));
    return system;
}

std::shared_ptr<UIFont> UIFont::Load(std::string_view path) {
    const std::optional<std::filesystem::path> file = Resources::ResolvePath(path);
    if (!file) {
        Log::Error("UIFont: no font " + std::string(path));
        return nullptr;
    }
    return LoadFile(*file, std::string(path));
}

std::shared_ptr<UIFont> UIFont::LoadFile(const std::filesystem::path& file, std::string name) {
    Files::ReadResult read = Files::ReadAll(file, kMaxFontBytes);
    if (!read.contents) {
        // A missing file gets no message here; LoadOrSystemFont reports it when the system font is
        // the one absent.
        if (!read.missing) Log::Error("UIFont: " + read.error);
        return nullptr;
    }
    return FromBytes(std::vector<unsigned char>(read.contents->begin(), read.contents->end()),
                     std::move(name));
}

std::shared_ptr<UIFont> UIFont::FromBytes(std::vector<unsigned char> bytes, std::string name) {
    stbtt_fontinfo info;
    const int offset = bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (const std::string problem = FontCheck::Problem(bytes); !problem.empty()) {
        Log::Error("UIFont: " + name + " is damaged (" + problem + "); not used");
        return nullptr;
    }
    if (offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset)) {
        Log::Error("UIFont: " + name + " is not a TrueType font");
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it.
    auto font = std::shared_ptr<UIFont>(new UIFont());
    font->name_ = std::move(name);
    // stb_truetype works on the caller's bytes without copying them, so the font keeps them for
    // every later bake in GetFace.
    font->data_ = std::move(bytes);
    return font;
}

namespace {
// Coverage (top row first) as the alpha of white texels, rows flipped to the texture's bottom-first order.
std::vector<std::uint8_t> WhiteWithAlpha(const std::vector<unsigned char>& coverage, int side) {
    // Every byte starts at 255, so the loop has only the alpha to write. With a side of 128,
    // coverage row 0 lands in texture row 127.
    std::vector<std::uint8_t> rgba(coverage.size() * 4, 255);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            rgba[(static_cast<std::size_t>(side - 1 - y) * static_cast<std::size_t>(side) +
                  static_cast<std::size_t>(x)) *
                     4 +
                 3] = coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(side) +
                               static_cast<std::size_t>(x)];
    return rgba;
}
} // namespace

const UIFont::Face& UIFont::GetFace(int pixelSize) {
    // Clamped before the lookup, so requests for 2 and 4 pixels share one face.
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    auto found = faces_.find(pixelSize);
    if (found != faces_.end()) return *found->second;

    auto face = std::make_unique<Face>();
    face->pixelSize = pixelSize;
    stbtt_fontinfo info;
    stbtt_InitFont(&info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0));
    // The scale makes ascent plus descent equal the pixel size: with an ascent of 1900 and a
    // descent of -500 font units, size 24 gives 0.01, hence 19 pixels above the baseline and 5
    // below.
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    face->ascent = static_cast<float>(ascent) * scale;
    face->descent = static_cast<float>(-descent) * scale;
    face->lineHeight = static_cast<float>(ascent - descent + lineGap) * scale;

    std::vector<int> points = BakedCodePoints();
    std::vector<stbtt_packedchar> packed(points.size());
    stbtt_pack_range range{};
    // A positive size is read as a pixel height, the same measure as `scale` above, so the glyphs
    // agree with the line metrics.
    range.font_size = static_cast<float>(pixelSize);
    range.array_of_unicode_codepoints = points.data();
    range.num_chars = static_cast<int>(points.size());
    // Results come back in the order of `points`; the loop that fills the glyphs pairs the two by
    // index.
    range.chardata_for_range = packed.data();

    // The smallest square (from 128 up) the glyphs fit in.
    int side = 128;
    std::vector<unsigned char> coverage;
    for (;; side *= 2) {
        // Each try starts from an empty bitmap, since a failed one may have left glyphs in it. The
        // side doubles from 128 to 4096 at most.
        coverage.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
        stbtt_pack_context context;
        // A stride of 0 means rows without gaps, and the 1 is a pixel of padding that keeps
        // neighbouring glyphs from bleeding into each other when filtered.
        if (!stbtt_PackBegin(&context, coverage.data(), side, side, 0, 1, nullptr)) break;
        const bool fits = stbtt_PackFontRanges(&context, data_.data(), 0, &range, 1) != 0;
        stbtt_PackEnd(&context);
        if (fits || side >= kMaxTexture) break;
    }

    // The coverage is kept (a byte a texel) to make the texture's pixels again once they are let go.
    auto kept = std::make_shared<const std::vector<unsigned char>>(std::move(coverage));
    // The closure owns a share of the coverage and a copy of the side, so the texture can call it
    // long after this function has returned.
    auto spread = [kept, side] { return WhiteWithAlpha(*kept, side); };
    face->texture = std::make_shared<Texture2D>(side, side, false);
    face->texture->SetRawData(side, side, spread());
    face->texture->SetPixelSource(spread);
    face->texture->setWhiteWithAlpha(true);
    face->texture->name = name_ + "@" + std::to_string(pixelSize);
    face->texture->setWrapMode(TextureWrapMode::Clamp);

    const float texel = 1.0f / static_cast<float>(side);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph glyph;
        glyph.left = p.xoff;
        glyph.right = p.xoff2;
        // stb_truetype measures y downwards from the baseline, so the signs flip: a yoff of -18
        // becomes a top of 18, and a yoff2 of 4 a bottom of -4.
        glyph.top = -p.yoff;
        glyph.bottom = -p.yoff2;
        glyph.advance = p.xadvance;
        // The packer counts rows from the top but the texture is stored bottom first, so the lower
        // edge comes from y1. With a side of 128, y0 = 16 and y1 = 32 give a uv y of 0.75 and a
        // height of 0.125.
        glyph.uv = Rect(static_cast<float>(p.x0) * texel, 1.0f - static_cast<float>(p.y1) * texel,
                        static_cast<float>(p.x1 - p.x0) * texel, static_cast<float>(p.y1 - p.y0) * texel);
        face->glyphs_[static_cast<char32_t>(points[i])] = glyph;
    }
    // This has to follow the loop: "?" is itself one of the baked glyphs, and looked up earlier it
    // would yield the empty `missing_`.
    face->missing_ = face->GetGlyph(U'?');
    // The map holds pointers, so the returned reference stays good as further sizes are added.
    return *faces_.emplace(pixelSize, std::move(face)).first->second;
}

std::u32string UIFont::Decode(std::string_view utf8) {
    std::u32string out;
    // Each code point uses up at least one byte, so the byte count is enough room.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The high bits of the lead byte give the sequence length: 0xC3 starts two bytes. A
        // continuation byte such as 0xA9 cannot lead and gives 0.
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        // Also catches a sequence cut off by the end of the text, so the loop below never reads
        // past it.
        if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. For 0xC3 0xA9 that leaves 3, and adding the six bits 0x29 makes 0xE9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next >> 6) != 0x2) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Only the lead is skipped, so the byte that broke the sequence is read afresh: 0xC3
            // 0x41 gives U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

} // namespace engine
