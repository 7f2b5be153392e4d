// Effects as 16-bit mono WAV (every effect can be positional, and positional sources must be mono), each
// peaking at -3 dBFS; music as stereo Ogg Vorbis, each song at -16 LUFS.
#include "tools/media/AudioOutput.h"

#include "tools/media/NameCheck.h"
#include "tools/media/Parallel.h"
#include "tools/media/audio/Loudness.h"
#include "tools/media/audio/SoundBank.h"

#include <cmath>

namespace media {

namespace {

// Every song at the same loudness, whatever its instruments and its peaks.
StereoBuffer LevelSong(StereoBuffer aSong) {
    const double loudness = IntegratedLoudness({&aSong.left, &aSong.right});
    if (!std::isfinite(loudness)) return aSong;
    const auto gain = static_cast<float>(std::pow(10.0, (kMusicLoudness - loudness) / 20.0));
    Scale(aSong.left, gain);
    Scale(aSong.right, gain);
    return aSong;
}

} // namespace

std::filesystem::path EffectPath(const std::string& name) {
    return std::filesystem::path("Audio/SFX") / (name + "_SFX.wav");
}

std::filesystem::path MusicPath(const std::string& name) {
    return std::filesystem::path("Audio/Music") / (name + "_MSC.ogg");
}

std::vector<std::filesystem::path> WriteAudio(const Manifest& manifest, const std::filesystem::path& root) {
    const std::vector<SoundRecipe> sounds = AllSounds();
    const std::vector<MusicRecipe> music = AllMusic();
    std::vector<std::string> oneShots, loops, songs;
    for (const SoundRecipe& sound : sounds)
        (sound.loop ? loops : oneShots).push_back(sound.name);
    for (const MusicRecipe& song : music)
        songs.push_back(song.name);
    RequireSameNames("sound", manifest.Names("sound"), oneShots);
    RequireSameNames("loop", manifest.Names("loop"), loops);
    RequireSameNames("music", manifest.Names("music"), songs);

    std::vector<std::filesystem::path> written(sounds.size() + music.size());
    ForEachParallel(written.size(), [&](std::size_t i) {
        if (i < music.size()) {
            written[i] = MusicPath(music[i].name);
            WriteOgg(root / written[i], LevelSong(music[i].make()), 0.5);
        } else {
            const SoundRecipe& sound = sounds[i - music.size()];
            written[i] = EffectPath(sound.name);
            Buffer effect = sound.make();
            Normalize(effect, static_cast<float>(std::pow(10.0, kEffectPeakDecibels / 20.0)));
            WriteWav(root / written[i], effect);
        }
    });
    return written;
}

} // namespace media
