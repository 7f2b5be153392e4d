// Every interface sprite, for the atlas and its name check.
#include "tools/media/sprites/Sprite.h"

namespace media {

std::vector<Sprite> AllSprites() {
    std::vector<Sprite> all;
    for (auto group : {PortraitSprites, ItemSprites, TrophySprites, HudSprites, PanelSprites, TrackCards}) {
        std::vector<Sprite> sprites = group();
        all.insert(all.end(), sprites.begin(), sprites.end());
    }
    return all;
}

} // namespace media
