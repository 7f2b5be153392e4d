// Every sound the game plays by name, with the recipe that makes it. Names are the game's sound names
// ("Effects/RocketFire", "Characters/Pig/PigHorn"); effects become "Audio/SFX/" + name + "_SFX.wav",
// music "Audio/Music/" + name + "_MSC.ogg".
#pragma once

#include "tools/media/audio/Buffer.h"
#include "tools/media/audio/SoundFile.h"

#include <functional>
#include <string>
#include <vector>

namespace media {

struct SoundRecipe {
    std::string name;
    bool loop = false; // played repeating: both ends must meet without a click
    std::function<Buffer()> make;
};

struct MusicRecipe {
    std::string name;
    std::function<StereoBuffer()> make;
};

std::vector<SoundRecipe> EngineSounds();
std::vector<SoundRecipe> EffectSounds();
std::vector<SoundRecipe> InterfaceSounds();
std::vector<SoundRecipe> JingleSounds();
std::vector<SoundRecipe> CharacterSounds();
std::vector<SoundRecipe> AllSounds();
std::vector<MusicRecipe> AllMusic();

// The two songs, also used by the looping victory jingle.
StereoBuffer MenuMusic();
StereoBuffer GameMusic();
StereoBuffer IntroMusic();
StereoBuffer VictoryTune();

} // namespace media
