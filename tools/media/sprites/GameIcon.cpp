// The game's desktop icon, painted from the same portrait the character menu shows.
#include "tools/media/sprites/Sprite.h"

#include <algorithm>
#include <stdexcept>

namespace media {

Sprite GameIcon(int size) {
    // The size is just the requested canvas. The painter measures the canvas it is handed, so the
    // picture scales with it.
    return {"GameIcon", size, size, {}, [](Image& canvas, const Font& font) {
                const double side = canvas.width();
                canvas.Fill(Path::RoundedRect(side * 0.03, side * 0.03, side * 0.94, side * 0.94, side * 0.2),
                            Paint::Vertical(0, side, Rgba::Hex(0x7FD64B), Rgba::Hex(0x2E8F3A)));
                // Kept in a local because the iterator found next points into it and is used until
                // the portrait is painted.
                const std::vector<Sprite> portraits = PortraitSprites();
                const auto rhino = std::find_if(portraits.begin(), portraits.end(),
                                                [](const Sprite& s) { return s.name == "CharacterRhino"; });
                if (rhino == portraits.end()) throw std::runtime_error("the icon needs the Rhino portrait");
                // On a 256-pixel icon the portrait is 215 pixels wide and the inset is 20, leaving
                // a green border around it.
                const int face = static_cast<int>(side * 0.84);
                Image portrait(face, face);
                rhino->paint(portrait, font);
                const int inset = (canvas.width() - face) / 2;
                canvas.Draw(portrait, inset, inset);
            }};
}

} // namespace media
