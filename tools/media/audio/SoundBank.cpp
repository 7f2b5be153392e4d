// The whole sound table, in one list for the generator and its checks.
#include "tools/media/audio/SoundBank.h"

namespace media {

std::vector<SoundRecipe> AllSounds() {
    std::vector<SoundRecipe> all;
    for (auto group : {EngineSounds, EffectSounds, InterfaceSounds, JingleSounds, CharacterSounds}) {
        std::vector<SoundRecipe> sounds = group();
        all.insert(all.end(), sounds.begin(), sounds.end());
    }
    return all;
}

std::vector<MusicRecipe> AllMusic() {
    return {{"MenuMusic", MenuMusic}, {"GameMusic", GameMusic}, {"IntroMusic", IntroMusic}};
}

} // namespace media
