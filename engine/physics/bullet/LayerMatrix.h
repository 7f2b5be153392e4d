// Which pairs of the 32 layers collide (private to the physics module).
#pragma once

#include <array>
#include <cstdint>

namespace engine {

class LayerMatrix {
public:
    LayerMatrix() { masks_.fill(0xFFFFFFFFu); }

    static bool Valid(int layer) { return layer >= 0 && layer < 32; }
    void SetIgnore(int a, int b, bool ignore) {
        if (!Valid(a) || !Valid(b)) return;
        Set(a, b, !ignore);
        Set(b, a, !ignore);
    }
    bool Collide(int a, int b) const { return Valid(a) && Valid(b) && ((masks_[Index(a)] >> b) & 1u); }
    // Whether some layer in the set `a` collides with some layer in the set `b` (bit n = layer n).
    bool AnyCollide(std::uint32_t a, std::uint32_t b) const {
        for (int layer = 0; a != 0; ++layer, a >>= 1)
            if ((a & 1u) && (masks_[Index(layer)] & b)) return true;
        return false;
    }

private:
    static std::size_t Index(int layer) { return static_cast<std::size_t>(layer); }
    void Set(int row, int column, bool collide) {
        if (collide)
            masks_[Index(row)] |= 1u << column;
        else
            masks_[Index(row)] &= ~(1u << column);
    }
    std::array<std::uint32_t, 32> masks_;
};

} // namespace engine
