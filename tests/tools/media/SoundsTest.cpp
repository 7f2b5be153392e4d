// Every listed sound is a sane, readable file; loops meet at their ends; the engine has one clear firing
// frequency; the big animals speak lower than the small ones.
#include "MediaFiles.h"
#include "engine/audio/AudioClip.h"
#include "tools/media/audio/Loudness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <set>

namespace media::testing {
namespace {

// Decodes each sound the manifest names and measures it against limits for level, length,
// loudness, looping and pitch. Peak, RMS, loop and pitch checks use the average of the channels,
// while loudness and decibel peaks use the channels separately. Most tests rebuild a file's path
// from its manifest name and need samples to be present before they measure, because an unreadable
// file decodes to an empty sound. One test instead goes through the engine's own clip loader, to
// tie the file names to the names the game looks up.
struct Levels {
    float peak = 0;
    double rms = 0;
    bool finite = true;
};

// Works on the averaged channels, so parts of a stereo sound that oppose each other cancel before
// they are measured. A NaN would not show in the peak, since std::max keeps the old value when the
// comparison is false; the finite flag records it. An empty sound gives zero levels.
Levels Measure(const Sound& sound) {
    Levels levels;
    double sum = 0;
    for (float s : sound.mono) {
        levels.finite = levels.finite && std::isfinite(s);
        levels.peak = std::max(levels.peak, std::fabs(s));
        sum += static_cast<double>(s) * s;
    }
    levels.rms = sound.mono.empty() ? 0 : std::sqrt(sum / static_cast<double>(sound.mono.size()));
    return levels;
}

// The caller must keep start + length within x and length above zero; nothing is wrapped or
// clamped here.
double WindowRms(const std::vector<float>& x, std::size_t start, std::size_t length) {
    double sum = 0;
    for (std::size_t i = start; i < start + length; ++i)
        sum += static_cast<double>(x[i]) * x[i];
    return std::sqrt(sum / static_cast<double>(length));
}

std::vector<std::string> Effects() {
    std::vector<std::string> names = TheManifest().Names("sound");
    const auto& loops = TheManifest().Names("loop");
    names.insert(names.end(), loops.begin(), loops.end());
    return names;
}

TEST(Sounds, EveryEffectIsAMonoFileWithHeadroomAndSound) {
    const std::vector<std::string> names = Effects();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Sound sound = ReadSound(Generated(EffectPath(name)));
        // Has to stop the test: an empty sound has rate 0, and seconds() divides by it.
        ASSERT_FALSE(sound.mono.empty()) << "missing or unreadable";
        // Positional sources only work with mono clips.
        EXPECT_EQ(sound.channels, 1);
        EXPECT_EQ(sound.rate, 44100);
        EXPECT_GT(sound.seconds(), 0.05);
        EXPECT_LT(sound.seconds(), 12.0);
        const Levels levels = Measure(sound);
        EXPECT_TRUE(levels.finite);
        EXPECT_LT(levels.peak, 0.99f) << "clipping";
        EXPECT_GT(levels.peak, 0.3f) << "too quiet";
        EXPECT_GT(levels.rms, 0.02) << "mostly silence";
    }
}

TEST(Sounds, MusicIsLongStereoOggWithHeadroom) {
    // Compares the order as well as the names, so moving a song's line in the manifest fails here.
    ASSERT_EQ(TheManifest().Names("music"),
              (std::vector<std::string>{"MenuMusic", "GameMusic", "IntroMusic"}));
    for (const std::string& name : TheManifest().Names("music")) {
        SCOPED_TRACE(name);
        const Sound sound = ReadSound(Generated(MusicPath(name)));
        ASSERT_FALSE(sound.mono.empty());
        EXPECT_EQ(sound.channels, 2);
        EXPECT_EQ(sound.rate, 44100);
        // The whole stream decodes: every page's checksum survived the serial-number rewrite.
        EXPECT_GT(sound.seconds(), 40.0);
        EXPECT_LT(sound.seconds(), 90.0);
        const Levels levels = Measure(sound);
        EXPECT_LT(levels.peak, 0.99f);
        EXPECT_GT(levels.rms, 0.1);
    }
}

// The pointers refer to the channel vectors inside aSound, so the sound must outlive the result.
// Pass a named Sound, not the direct result of ReadSound.
std::vector<const Buffer*> Channels(const Sound& aSound) {
    std::vector<const Buffer*> channels;
    for (const auto& channel : aSound.channelSamples)
        channels.push_back(&channel);
    return channels;
}

// The mix: every song at -16 LUFS integrated (within a loudness unit) with its peaks below -1 dBFS, every
// effect peaking at -3 dBFS, so nothing needs its own volume to sit in the mix.
TEST(Sounds, SongsAreLevelledByLoudnessAndEffectsByTheirPeak) {
    for (const std::string& name : TheManifest().Names("music")) {
        const Sound sound = ReadSound(Generated(MusicPath(name)));
        const double loudness = IntegratedLoudness(Channels(sound), sound.rate);
        const double peak = PeakDecibels(Channels(sound));
        std::printf("  %-22s %6.1f LUFS  peak %5.1f dBFS\n", name.c_str(), loudness, peak);
        EXPECT_NEAR(loudness, kMusicLoudness, 1.0) << name;
        EXPECT_LT(peak, -1.0) << name;
    }
    // Both start at the far end of the scale, so that the first effect, at about -3 dBFS, replaces
    // them both.
    double quietest = 0.0, loudest = -100.0;
    for (const std::string& name : Effects()) {
        const Sound sound = ReadSound(Generated(EffectPath(name)));
        const double peak = PeakDecibels(Channels(sound));
        quietest = std::min(quietest, peak);
        loudest = std::max(loudest, peak);
        EXPECT_NEAR(peak, kEffectPeakDecibels, 0.3) << name;
    }
    std::printf("  effects peak %.1f .. %.1f dBFS\n", quietest, loudest);
}

// A pure 1 kHz tone at full scale reads -3.01 LUFS per channel, the standard's own check of the meter.
TEST(Loudness, AFullScaleKilohertzToneReadsMinusThreeLufs) {
    // Five seconds of tone at the generator's own sample rate.
    Buffer tone(static_cast<std::size_t>(kSampleRate) * 5);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<float>(
            std::sin(2.0 * 3.14159265358979 * 1000.0 * static_cast<double>(i) / kSampleRate));
    // A full-scale sine has a mean square of 0.5, and 10 * log10(0.5) is -3.01.
    EXPECT_NEAR(IntegratedLoudness({&tone}), -3.01, 0.1);
    Buffer half = tone;
    Scale(half, 0.5f);
    // Halving the amplitude lowers the level by 20 * log10(2) = 6.02 dB. Taking the difference of
    // two stereo readings cancels any constant offset, so this tests the meter's scale alone.
    EXPECT_NEAR(IntegratedLoudness({&tone, &tone}) - IntegratedLoudness({&half, &half}), 6.02, 0.05);
}

// The audio manager loads "Audio/SFX/" + name + "_SFX" and finds playing sources by clip name: the last
// element of the path with the suffix ("Effects/RocketFire" plays as RocketFire_SFX).
TEST(Sounds, TheGamesClipLoaderFindsEverySoundByItsName) {
    // A failed ASSERT returns from the lambda only, so the loops below still go on to the
    // remaining names.
    auto check = [](const std::string& resource, const std::string& clipName) {
        const auto clip = engine::AudioClip::LoadResource(resource);
        ASSERT_TRUE(clip) << resource;
        EXPECT_EQ(clip->name(), clipName);
        EXPECT_GT(clip->length(), 0.05f) << resource;
    };
    // For a name without a slash, rfind gives npos and adding 1 wraps to 0, so the whole name is
    // kept.
    for (const std::string& name : Effects())
        check("Audio/SFX/" + name + "_SFX", name.substr(name.rfind('/') + 1) + "_SFX");
    for (const std::string& name : TheManifest().Names("music"))
        check("Audio/Music/" + name + "_MSC", name + "_MSC");
}

TEST(Sounds, WhatTheGamePlaysRepeatingIsMadeAsALoop) {
    // Checked one way only: the manifest may list more loops than these, but each of these must be
    // among them.
    const auto& loops = TheManifest().Names("loop");
    const std::set<std::string> made(loops.begin(), loops.end());
    for (const char* name :
         {"Effects/KartEngineLoop", "Effects/KartEngineIdle", "Effects/KartSlide", "Effects/TankEngineLoop",
          "Effects/TankEngineIdle", "Effects/Hammer", "Effects/HomingFire", "Jingles/Win"})
        EXPECT_TRUE(made.count(name)) << name;
}

TEST(Sounds, LoopsFlowFromTheirLastSampleIntoTheirFirst) {
    // Songs loop on a bar line; the victory fanfare is one.
    struct Loop {
        std::filesystem::path file;
        bool musical;
    };
    std::vector<Loop> loops;
    for (const std::string& name : TheManifest().Names("loop"))
        loops.push_back({EffectPath(name), name == "Jingles/Win"});
    for (const std::string& name : TheManifest().Names("music"))
        loops.push_back({MusicPath(name), true});
    for (const Loop& loop : loops) {
        SCOPED_TRACE(loop.file.string());
        const Sound sound = ReadSound(Generated(loop.file));
        // Leaves room for the windows measured below, which are 882 samples long at 44100 Hz.
        ASSERT_GT(sound.mono.size(), 4096u);
        const std::vector<float>& x = sound.mono;
        std::vector<float> steps;
        for (std::size_t i = 1; i < x.size(); ++i)
            steps.push_back(std::fabs(x[i] - x[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The 99th percentile of the steps between neighbouring samples, so the seam is judged by
        // how steeply this sound moves anyway. A bright, noisy loop may have a larger step there
        // than a smooth hum; the 0.001 added below leaves some slack for very quiet sounds.
        const float typical = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::fabs(x.front() - x.back()), typical + 1e-3f) << "a click at the loop point";
        // No jump in loudness either: across the loop point the level changes no more than across the
        // bar line half-way through a song, and hardly at all in an effect.
        const std::size_t window = static_cast<std::size_t>(sound.rate / 50), half = x.size() / 2;
        auto jump = [&](std::size_t at) {
            // With at = 0 the modulo moves this window to the end of the sound, so jump(0)
            // compares the last 20 ms with the first. Neither of the two positions used makes a
            // window run past the end, which WindowRms relies on.
            const double before = WindowRms(x, (at + x.size() - window) % x.size(), window);
            const double after = WindowRms(x, at % x.size(), window);
            // The ratio is at least 1 whichever side is louder. Adding 0.01 keeps near silence
            // from looking like a leap: levels of 0.001 and 0.0001 give about 1.09 instead of 10.
            return (std::max(before, after) + 0.01) / (std::min(before, after) + 0.01);
        };
        // A beat may fall on the seam of a song, so its limit follows the jump at its own middle;
        // as that is at least 1, the limit is never below 2.
        EXPECT_LT(jump(0), loop.musical ? 2.0 * jump(half) : 3.0);
    }
}

TEST(EngineSounds, EachLoopHasOneSteadyFiringFrequency) {
    struct Case {
        const char* name;
        double hz;
    };
    for (const Case& c : {Case{"Effects/KartEngineLoop", 84}, Case{"Effects/KartEngineIdle", 42},
                          Case{"Effects/TankEngineLoop", 46}, Case{"Effects/TankEngineIdle", 30}}) {
        SCOPED_TRACE(c.name);
        const Sound sound = ReadSound(Generated(EffectPath(c.name)));
        // The second stretch starts half-way and needs 8192 samples plus a longest lag of 1764,
        // 9956 in all; half of 30000 covers that.
        ASSERT_GT(sound.mono.size(), 30000u);
        // Measuring at the start and again from the middle catches an engine note that drifts
        // along the loop.
        for (std::size_t start : {std::size_t{0}, sound.mono.size() / 2}) {
            double strength = 0;
            // 8192 samples last about 186 ms, which holds more than five periods of the slowest
            // engine, at 30 Hz.
            const double hz = Pitch(sound.mono, start, 8192, sound.rate, strength);
            // Three percent of 84 Hz is about 2.5 Hz, far too little for a reading at half or
            // double the frequency to pass.
            EXPECT_NEAR(hz, c.hz, c.hz * 0.03);
            EXPECT_GT(strength, 0.85);
        }
    }
}

TEST(CharacterVoices, BigAnimalsCheerLowAndTheGuineaPigSqueaksHigh) {
    // The character's name appears twice in the path, as in Characters/Rhino/RhinoCheer.
    auto cheer = [](const std::string& key) {
        return MedianVoicedPitch(ReadSound(Generated(EffectPath("Characters/" + key + "/" + key + "Cheer"))));
    };
    for (const char* big : {"Rhino", "Croc", "Dragon"})
        EXPECT_LT(cheer(big), 200.0) << big;
    for (const char* small : {"GuineaPig", "Parrot"})
        EXPECT_GT(cheer(small), 1000.0) << small;
    // The middle band starts at 250 Hz, above the 200 Hz limit of the big animals, so the two
    // groups cannot meet.
    for (const char* middle : {"Cat", "Dog", "Flamingo"}) {
        EXPECT_GT(cheer(middle), 250.0) << middle;
        EXPECT_LT(cheer(middle), 1000.0) << middle;
    }
}

TEST(CharacterVoices, EveryCharacterHasItsFourSoundsAndNoTwoAreTheSame) {
    const std::vector<std::string> keys = {"Rhino",     "Flamingo", "Cat", "Croc",   "Dog",
                                           "GuineaPig", "Baboon",   "Pig", "Parrot", "Dragon"};
    // One set for all characters and all four voices, holding whole sample vectors. Only an exact
    // repeat is caught; two sounds that differ in a single sample count as distinct.
    std::set<std::vector<float>> distinct;
    for (const std::string& key : keys)
        for (const char* voice : {"Cheer", "Hit", "Use", "Horn"}) {
            const Sound sound = ReadSound(Generated(EffectPath("Characters/" + key + "/" + key + voice)));
            // Without this, the first missing file would enter the set as an empty vector, and a
            // second one would be reported as a repeat.
            ASSERT_FALSE(sound.mono.empty()) << key << voice;
            EXPECT_TRUE(distinct.insert(sound.mono).second) << key << voice << " repeats another sound";
        }
}

} // namespace
} // namespace media::testing
