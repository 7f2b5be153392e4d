// The kart's and the tank's engine loops and the tyre slide loop. The game raises their pitch with speed
// (1 + 0.013 x speed), so each loop has one clear firing frequency and fits a whole number of firing
// cycles, which keeps the pitch steady across the loop point.
#include "tools/media/audio/Loop.h"
#include "tools/media/audio/SoundBank.h"
#include "tools/media/audio/Svf.h"

#include <array>
#include <cmath>
#include <numbers>

namespace media {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

struct EngineTone {
    double firingHz;  // combustion pulses per second
    double bodyHz[2]; // resonances of the block and exhaust
    double bodyQ;
    double buzz;    // level of the harmonic saw body
    double rasp;    // exhaust noise riding on each pulse
    double knock;   // diesel clatter ticks at each firing
    double lump;    // difference between odd and even firings (idle lope)
    double surgeHz; // slow wobble of the revs (whole cycles per loop)
    double surgeDepth;
    double clankHz; // tank tread clanks per second (0: none)
    double drive;
    std::uint32_t seed;
};

Buffer EngineLoop(const EngineTone& tone) {
    const std::size_t length = Samples(1.0);
    const double firing = LoopFrequency(tone.firingHz, length);
    const auto cycles = static_cast<std::size_t>(std::lround(firing));
    LoopNoise noise(length, tone.seed);
    Noise levels(tone.seed + 1);
    std::vector<double> cycleLevel(cycles);
    for (std::size_t c = 0; c < cycles; ++c)
        cycleLevel[c] = (1.0 + 0.15 * levels.White()) * ((c % 2 == 1) ? 1.0 - tone.lump : 1.0);
    Svf bodyA, bodyB, raspFilter, knockFilter, clankFilter, tilt;
    const double clank = tone.clankHz > 0.0 ? LoopFrequency(tone.clankHz, length) : 0.0;

    Buffer loop = RenderLoop(length, [&](std::size_t i) {
        const double t = SecondsAt(i);
        const double surge =
            1.0 + tone.surgeDepth * std::sin(kTwoPi * LoopFrequency(tone.surgeHz, length) * t);
        const double cyclePos = firing * t;
        const auto cycle = static_cast<std::size_t>(cyclePos) % cycles;
        const double inCycle = (cyclePos - std::floor(cyclePos)) / firing; // seconds since this firing
        const double level = cycleLevel[cycle] * surge;

        // A firing: a sharp pressure pulse that rings the engine's resonances.
        const double pulse = level * std::exp(-inCycle / 0.0012);
        double body = bodyA.Band(static_cast<float>(pulse), tone.bodyHz[0], tone.bodyQ) +
                      0.6 * bodyB.Band(static_cast<float>(pulse), tone.bodyHz[1], tone.bodyQ);
        // The harmonic buzz: a saw locked to the firing phase, so it repeats exactly with the loop.
        const double saw = 2.0 * (cyclePos - std::floor(cyclePos)) - 1.0;
        body += tone.buzz * level * tilt.Low(static_cast<float>(saw), 700.0, 0.7);
        const double exhaust = raspFilter.Band(noise.At(i), 1800.0, 0.9) * level * std::exp(-inCycle / 0.004);
        const double clatter =
            knockFilter.High(noise.At(i + 7919), 3000.0) * level * std::exp(-inCycle / 0.0015);
        double treads = 0.0;
        if (clank > 0.0) {
            const double clankPos = clank * t;
            const double since = (clankPos - std::floor(clankPos)) / clank;
            const double ring = std::sin(kTwoPi * 1230.0 * since) + 0.7 * std::sin(kTwoPi * 1870.0 * since) +
                                0.5 * std::sin(kTwoPi * 2710.0 * since);
            treads =
                std::exp(-since / 0.012) * (0.5 * ring + clankFilter.Band(noise.At(i + 104729), 900.0, 2.0));
        }
        return static_cast<float>(body * 4.0 + tone.rasp * exhaust + tone.knock * clatter + 0.35 * treads);
    });
    RemoveDc(loop);
    Normalize(loop, 1.0f);
    Saturate(loop, static_cast<float>(tone.drive));
    Normalize(loop, 0.8f);
    RotateToQuietPoint(loop);
    return loop;
}

Buffer KartSlide() {
    const std::size_t length = Samples(1.0);
    const double squealHz = LoopFrequency(1040.0, length);
    const double wobbleHz = LoopFrequency(6.0, length);
    LoopNoise noise(length, 501);
    Svf bandLow, bandHigh, scrub;
    Buffer loop = RenderLoop(length, [&](std::size_t i) {
        const double t = SecondsAt(i);
        // Phase of a squeal wobbling +-35 Hz: integral of the frequency, whole cycles per loop.
        const double phase =
            squealHz * t + 35.0 / (kTwoPi * wobbleHz) * (1.0 - std::cos(kTwoPi * wobbleHz * t));
        const double grip = 0.75 + 0.25 * std::sin(kTwoPi * LoopFrequency(3.0, length) * t) *
                                       std::sin(kTwoPi * LoopFrequency(5.0, length) * t + 1.0);
        const double squeal = std::sin(kTwoPi * phase) + 0.3 * std::sin(2.0 * kTwoPi * phase + 0.5);
        const double hiss =
            bandLow.Band(noise.At(i), 1100.0, 5.0) + 0.6 * bandHigh.Band(noise.At(i), 2600.0, 6.0);
        const double rubber = scrub.Low(noise.At(i + 331), 2500.0);
        return static_cast<float>(grip * (0.5 * squeal + 1.2 * hiss) + 0.15 * rubber);
    });
    Normalize(loop, 0.7f);
    RotateToQuietPoint(loop);
    return loop;
}

} // namespace

std::vector<SoundRecipe> EngineSounds() {
    return {
        {"Effects/KartEngineLoop", true,
         [] {
             return EngineLoop({84.0, {520.0, 1400.0}, 2.5, 0.9, 0.5, 0.0, 0.0, 2.0, 0.04, 0.0, 2.2, 101});
         }},
        {"Effects/KartEngineIdle", true,
         [] {
             return EngineLoop({42.0, {380.0, 1100.0}, 2.2, 0.7, 0.6, 0.0, 0.3, 2.0, 0.12, 0.0, 2.0, 202});
         }},
        {"Effects/TankEngineLoop", true,
         [] {
             return EngineLoop({46.0, {260.0, 760.0}, 2.0, 1.1, 0.5, 0.5, 0.1, 1.0, 0.05, 8.0, 2.6, 303});
         }},
        {"Effects/TankEngineIdle", true,
         [] {
             return EngineLoop({30.0, {210.0, 640.0}, 2.0, 1.0, 0.4, 0.7, 0.25, 1.0, 0.1, 0.0, 2.4, 404});
         }},
        {"Effects/KartSlide", true, KartSlide},
    };
}

} // namespace media
