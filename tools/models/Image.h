// An RGBA8 picture drawn by code and saved as PNG: textures, sprites of the track maps, preview shots.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace models {

class Image {
public:
    Image(int width, int height, engine::Color fill = engine::Color::clear());

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    engine::Color Get(int x, int y) const;
    void Set(int x, int y, engine::Color c);
    // Alpha-blends c over the pixel.
    void Blend(int x, int y, engine::Color c);
    void FillRect(int x0, int y0, int x1, int y1, engine::Color c);
    // Anti-aliased disc and thick line, blended.
    void Disc(engine::Vector2 centre, float radius, engine::Color c);
    void Line(engine::Vector2 a, engine::Vector2 b, float width, engine::Color c);
    void FillPolygon(const std::vector<engine::Vector2>& points, engine::Color c);

    // Writes a PNG; returns the bytes written.
    std::uintmax_t SavePng(const std::filesystem::path& file) const;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

// Deterministic value noise in [0, 1] for texture detail, tiling with the given period.
float ValueNoise(float x, float y, int period, std::uint32_t seed);

} // namespace models
