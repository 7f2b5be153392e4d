// The table walk behind the font check; all numbers in a font are big-endian.
#include "engine/ui/FontCheck.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace engine::FontCheck {

namespace {

// Walks a font from its table directory down to single glyphs and returns a message for the first
// problem met, or an empty string. Problem first makes sure that each listed table lies inside the
// bytes, then that head, maxp and hhea are long enough for the fields taken from them, and then
// hands over to the cmap and glyph checks. Reader's number reads test nothing themselves, so a
// length test has to come before the reads it covers. Table offsets count from the start of the
// bytes.
struct Table {
    std::size_t offset = 0;
    std::size_t length = 0;
};

class Reader {
public:
    explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    // The subtraction happens only once offset is known to lie within the bytes, so it cannot
    // wrap, and no sum is formed that could overflow. With 10 bytes, offset 4 and count 7, the
    // test 7 <= 6 fails.
    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    std::uint32_t U16(std::size_t at) const {
        return static_cast<std::uint32_t>(bytes_[at] << 8 | bytes_[at + 1]);
    }
    // Going through int16_t restores the sign: 0xFFFF becomes -1, not 65535. Box corners, contour
    // counts and hhea's heights depend on it.
    std::int32_t I16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::size_t at) const { return U16(at) << 16 | U16(at + 2); }
    std::uint8_t U8(std::size_t at) const { return bytes_[at]; }

private:
    std::span<const unsigned char> bytes_;
};

std::string TagText(std::uint32_t tag) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text += static_cast<char>((tag >> shift) & 0xFF);
    return text;
}

// Packs four characters with the first one highest, as U32 reads them from the file, so tags
// compare as plain numbers. A shorter name would be read past its end, which is why "CFF " keeps
// its space.
constexpr std::uint32_t Tag(std::string_view name) {
    return static_cast<std::uint32_t>(name[0]) << 24 | static_cast<std::uint32_t>(name[1]) << 16 |
           static_cast<std::uint32_t>(name[2]) << 8 | static_cast<std::uint32_t>(name[3]);
}

// The bytes a simple glyph's outline takes, from its header on; nothing when it runs past aEnd.
bool SimpleGlyphFits(const Reader& r, std::size_t at, std::size_t end, int contours) {
    std::size_t pos = at + 10;
    if (pos + 2u * static_cast<std::size_t>(contours) + 2 > end) return false;
    // Each contour entry is the index of its last point, so the last entry plus one is the point
    // count: ends 3 and 7 mean 8 points.
    const std::size_t points =
        contours == 0 ? 0 : r.U16(pos + 2u * static_cast<std::size_t>(contours - 1)) + 1u;
    pos += 2u * static_cast<std::size_t>(contours);
    pos += 2 + r.U16(pos); // instructions
    std::size_t xBytes = 0, yBytes = 0;
    for (std::size_t point = 0; point < points;) {
        if (pos >= end) return false;
        const std::uint8_t flags = r.U8(pos++);
        std::size_t repeat = 1;
        if (flags & 8) {
            if (pos >= end) return false;
            repeat += r.U8(pos++);
        }
        // A short coordinate takes one byte; otherwise the second flag means that none is stored,
        // and without it there are two. Flags 0x0A with a repeat byte of 3 cover 4 points: 4 bytes
        // of x and 8 of y.
        const std::size_t x = (flags & 2) ? 1 : ((flags & 16) ? 0 : 2);
        const std::size_t y = (flags & 4) ? 1 : ((flags & 32) ? 0 : 2);
        xBytes += x * repeat;
        yBytes += y * repeat;
        point += repeat;
    }
    // The instruction length may have carried pos past end. With no points the loop never looks,
    // so this comparison has to catch it.
    return pos + xBytes + yBytes <= end;
}

// A composite glyph's parts, read to its end; nothing when they run past it or are of a kind the
// rasteriser cannot place (parts placed by matching points).
std::optional<std::vector<std::size_t>> CompositeParts(const Reader& r, std::size_t at, std::size_t end) {
    std::vector<std::size_t> parts;
    std::size_t pos = at + 10;
    for (;;) {
        if (pos + 4 > end) return std::nullopt;
        const std::uint32_t flags = r.U16(pos);
        if (!(flags & 2)) return std::nullopt;
        parts.push_back(r.U16(pos + 2));
        // Two arguments follow the flags and glyph index, words with bit 1 and bytes without, then
        // an optional scale of 2, 4 or 8 bytes. Flags 0x2B take 4 + 4 + 2 = 10 bytes, and their
        // bit 0x20 announces another part.
        pos += 4 + ((flags & 1) ? 4 : 2);
        if (flags & 8)
            pos += 2;
        else if (flags & 0x40)
            pos += 4;
        else if (flags & 0x80)
            pos += 8;
        if (pos > end) return std::nullopt;
        if (!(flags & 0x20)) return parts;
    }
}

// The rasteriser follows parts recursively: every part must exist and no glyph may contain itself.
bool PartsEndWithin(const std::map<std::size_t, std::vector<std::size_t>>& aParts, std::size_t aGlyph,
                    std::size_t aGlyphs, int aDepth) {
    // The depth limit is what stops cycles: a glyph that contains itself keeps descending until it
    // passes 16 and fails. A chain nested deeper than that is refused too, even if it would end.
    constexpr int kMaxDepth = 16;
    if (aGlyph >= aGlyphs || aDepth > kMaxDepth) return false;
    const auto found = aParts.find(aGlyph);
    if (found == aParts.end()) return true;
    for (std::size_t part : found->second)
        if (!PartsEndWithin(aParts, part, aGlyphs, aDepth + 1)) return false;
    return true;
}

std::string CheckGlyphs(const Reader& r, const Table& loca, const Table& glyf, std::size_t glyphs,
                        bool longOffsets) {
    const std::size_t entry = longOffsets ? 4 : 2;
    std::map<std::size_t, std::vector<std::size_t>> parts; // composite glyph -> its parts
    // loca has one entry more than there are glyphs, since a glyph ends where the next one begins.
    // offsetOf reads without a test, so this must come before its first call.
    if (loca.length < (glyphs + 1) * entry) return "loca is shorter than its glyph count";
    auto offsetOf = [&](std::size_t glyph) {
        const std::size_t at = loca.offset + glyph * entry;
        return longOffsets ? static_cast<std::size_t>(r.U32(at)) : 2u * r.U16(at);
    };
    for (std::size_t glyph = 0; glyph < glyphs; ++glyph) {
        const std::size_t start = offsetOf(glyph), stop = offsetOf(glyph + 1);
        if (start > stop || stop > glyf.length)
            return "glyph " + std::to_string(glyph) + " lies outside glyf";
        if (start == stop) continue;
        if (stop - start < 10) return "glyph " + std::to_string(glyph) + " is too short";
        const std::size_t at = glyf.offset + start, end = glyf.offset + stop;
        // The rasteriser sizes its bitmap from the header's box: an inverted box is a negative width.
        if (r.I16(at + 2) > r.I16(at + 6) || r.I16(at + 4) > r.I16(at + 8))
            return "glyph " + std::to_string(glyph) + " has an inverted box";
        const int contours = r.I16(at);
        if (contours >= 0) {
            if (!SimpleGlyphFits(r, at, end, contours))
                return "glyph " + std::to_string(glyph) + " runs past its end";
            continue;
        }
        auto glyphParts = CompositeParts(r, at, end);
        if (!glyphParts) return "composite glyph " + std::to_string(glyph) + " is damaged";
        parts[glyph] = std::move(*glyphParts);
    }
    // A composite may name a glyph with a higher index, so parts are followed only after the loop
    // has recorded every composite.
    for (const auto& [glyph, unused] : parts)
        if (!PartsEndWithin(parts, glyph, glyphs, 0))
            return "composite glyph " + std::to_string(glyph) + " names a missing glyph or itself";
    return {};
}

std::string CheckCmap(const Reader& r, const Table& cmap) {
    if (cmap.length < 4) return "cmap is too short";
    const std::size_t subtables = r.U16(cmap.offset + 2);
    if (4 + 8 * subtables > cmap.length) return "cmap's subtable list is cut off";
    for (std::size_t i = 0; i < subtables; ++i) {
        const std::size_t offset = r.U32(cmap.offset + 4 + 8 * i + 4);
        if (offset + 8 > cmap.length) return "a cmap subtable lies outside cmap";
        const std::size_t at = cmap.offset + offset;
        const std::uint32_t format = r.U16(at);
        const std::size_t length = format >= 8 ? r.U32(at + 4) : r.U16(at + 2);
        if (length < 4 || offset + length > cmap.length)
            return "cmap subtable " + std::to_string(i) + " is cut off";
        // The arrays the glyph lookup reads, by the subtable's own counts.
        std::size_t needs = 0;
        // Format 4 stores twice its segment count and has four two-byte arrays: a stored 20 means
        // 10 segments and 16 + 80 = 96 bytes. Formats not listed here leave needs at 0 and are
        // held only to their stated length.
        if (format == 0)
            needs = 262;
        else if (format == 4 && length >= 14)
            needs = 16 + 8 * (r.U16(at + 6) / 2);
        else if (format == 6 && length >= 10)
            needs = 10 + 2 * r.U16(at + 8);
        else if ((format == 12 || format == 13) && length >= 16)
            needs = 16 + 12 * static_cast<std::size_t>(r.U32(at + 12));
        if (needs > length) return "cmap subtable " + std::to_string(i) + " is shorter than its counts";
    }
    return {};
}

} // namespace

std::string Problem(std::span<const unsigned char> bytes) {
    const Reader r(bytes);
    if (!r.Has(0, 12)) return "too short for a font";
    std::size_t base = 0;
    if (r.U32(0) == Tag("ttcf")) {
        if (!r.Has(0, 16)) return "collection header is cut off";
        // Only the collection's first font is checked. base moves the directory alone; the table
        // offsets in it still count from the start of the file.
        base = r.U32(12);
        if (!r.Has(base, 12)) return "collection points outside the file";
    }
    const std::uint32_t version = r.U32(base);
    if (version != 0x00010000 && version != Tag("true") && version != Tag("OTTO"))
        return "not a TrueType font";
    const std::size_t count = r.U16(base + 4);
    if (!r.Has(base + 12, 16 * count)) return "table directory is cut off";
    std::map<std::uint32_t, Table> tables;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = base + 12 + 16 * i;
        const Table table{r.U32(at + 8), r.U32(at + 12)};
        if (!r.Has(table.offset, table.length))
            return "table " + TagText(r.U32(at)) + " lies outside the file";
        tables[r.U32(at)] = table;
    }
    for (const char* name : {"cmap", "head", "hhea", "hmtx", "maxp"})
        if (!tables.contains(Tag(name))) return std::string("no ") + name + " table";
    const Table head = tables[Tag("head")], maxp = tables[Tag("maxp")], hhea = tables[Tag("hhea")];
    const Table hmtx = tables[Tag("hmtx")];
    if (head.length < 54) return "head is too short";
    if (maxp.length < 6) return "maxp is too short";
    if (hhea.length < 36) return "hhea is too short";
    // The pixel scale divides by the font's height.
    if (r.I16(hhea.offset + 4) - r.I16(hhea.offset + 6) <= 0) return "hhea gives the font no height";
    const std::size_t glyphs = r.U16(maxp.offset + 4);
    const std::size_t metrics = r.U16(hhea.offset + 34);
    // Glyphs beyond the long metrics have a side bearing of two bytes each.
    const std::size_t hmtxNeeds = 4 * metrics + (glyphs > metrics ? 2 * (glyphs - metrics) : 0);
    if (metrics == 0 || hmtx.length < hmtxNeeds) return "hmtx is shorter than its metric count";
    if (std::string problem = CheckCmap(r, tables[Tag("cmap")]); !problem.empty()) return problem;
    // An OTTO font keeps its outlines in the CFF table, so there is no glyf walk for it; only the
    // table's presence is tested.
    if (version == Tag("OTTO")) return tables.contains(Tag("CFF ")) ? "" : "no CFF table";
    if (!tables.contains(Tag("loca")) || !tables.contains(Tag("glyf"))) return "no glyf or loca table";
    const std::int32_t locaFormat = r.I16(head.offset + 50);
    if (locaFormat != 0 && locaFormat != 1) return "unknown loca format";
    return CheckGlyphs(r, tables[Tag("loca")], tables[Tag("glyf")], glyphs, locaFormat == 1);
}

} // namespace engine::FontCheck
