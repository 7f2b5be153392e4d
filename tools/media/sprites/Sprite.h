// The interface sprites: each is a name, a pixel size, a nine-slice border (left, bottom, right, top; zero
// for sprites that never stretch) and a painter that draws it on a canvas of that size.
#pragma once

#include "tools/media/image/Drawing.h"
#include "tools/media/image/Font.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace media {

struct Sprite {
    std::string name;
    int width = 0, height = 0;
    std::array<int, 4> border{0, 0, 0, 0};
    std::function<void(Image&, const Font&)> paint;
};

std::vector<Sprite> PortraitSprites();
std::vector<Sprite> ItemSprites();
std::vector<Sprite> TrophySprites();
std::vector<Sprite> HudSprites();
std::vector<Sprite> PanelSprites();
std::vector<Sprite> TrackCards();
std::vector<Sprite> AllSprites();
// The desktop icon: the Rhino's face on a rounded green tile, size x size pixels.
Sprite GameIcon(int size);

} // namespace media
