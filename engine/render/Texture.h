// What every texture has: a size, how it is filtered and how it repeats.
#pragma once

#include "engine/render/GpuResource.h"

#include <string>

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };
enum class TextureDimension { Tex2D, Cube };

class Texture : public GpuResource {
public:
    std::string name;

    int width() const { return width_; }
    int height() const { return height_; }
    TextureDimension dimension() const { return dimension_; }
    FilterMode filterMode() const { return filterMode_; }
    TextureWrapMode wrapMode() const { return wrapMode_; }
    // The texture is marked changed even when the mode equals the current one, so calling this
    // every frame marks it every frame.
    void setFilterMode(FilterMode mode) {
        filterMode_ = mode;
        MarkChanged();
    }
    void setWrapMode(TextureWrapMode mode) {
        wrapMode_ = mode;
        MarkChanged();
    }

protected:
    // Derived classes write these fields directly, which marks nothing; code that alters them on a
    // texture already in use must call MarkChanged itself, as Texture2D::SetRawData does.
    int width_ = 0;
    int height_ = 0;
    TextureDimension dimension_ = TextureDimension::Tex2D;
    FilterMode filterMode_ = FilterMode::Bilinear;
    TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
};

} // namespace engine
