// Item, impact and kart effects: the bangs, whooshes, splashes and boings of a race.
#include "tools/media/audio/Envelope.h"
#include "tools/media/audio/Loop.h"
#include "tools/media/audio/Noise.h"
#include "tools/media/audio/Oscillator.h"
#include "tools/media/audio/Render.h"
#include "tools/media/audio/Reverb.h"
#include "tools/media/audio/SoundBank.h"
#include "tools/media/audio/Svf.h"

#include <array>
#include <cmath>
#include <numbers>

namespace media {

namespace {

// Builds race effects sample by sample from oscillators, filtered noise and envelopes, and lists
// the builders as named recipes. A one-shot renders a lambda of time in seconds, may mix in grains
// or clanks and saturate the result, then leaves through Finish, with WithRoom first except in
// KartJump. The two loops are computed by sample index over a fixed length and leave through
// FinishLoop, which leaves out trimming and declicking. Oscillators, filters and noise are local
// to one build and carry state between samples, so adding, dropping or reordering calls changes
// the sound from there on.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A dry sound with a little of a small room, so impacts feel solid rather than clipped off.
Buffer WithRoom(Buffer dry, float wet, float room = 0.35f) {
    Reverb reverb(room, 0.6f);
    Buffer tail = reverb.Wet(dry, 0.4);
    // The dry sound takes the length of the reverb output, so the ring that outlasts it is kept
    // and both buffers can share one index. dry is a by-value copy, so a caller's own buffer stays
    // as it was.
    dry.resize(tail.size(), 0.0f);
    for (std::size_t i = 0; i < dry.size(); ++i)
        dry[i] += wet * tail[i];
    return dry;
}

Buffer Finish(Buffer sound, float peak = 0.89f) {
    // The offset goes first because removing it shifts the peaks that Normalize works from.
    // Trimming makes new end samples, so Declick has to follow it.
    RemoveDc(sound);
    Normalize(sound, peak);
    TrimSilence(sound);
    Declick(sound);
    return sound;
}

// Cutting samples here would change the loop's period, and fading its ends would leave a dip at
// each repeat. The loop is rotated instead, which keeps every sample and only moves the starting
// place.
Buffer FinishLoop(Buffer loop, float peak) {
    RemoveDc(loop);
    Normalize(loop, peak);
    RotateToQuietPoint(loop);
    return loop;
}

// Short resonant noise specks scattered over a span: crumbs, droplets, debris.
void Scatter(Buffer& out, std::uint32_t seed, int count, double from, double to, double lowHz, double highHz,
             double grainSeconds, float level) {
    // One generator supplies both the grain settings and the grain's own noise, so a change to the
    // draws or to a grain's length alters every later grain. The span must not be empty, since the
    // gain divides by to - from.
    Noise noise(seed);
    for (int g = 0; g < count; ++g) {
        // The power crowds grains towards the start. Over 0.08 to 1.2 s, a draw of 0.5 gives 0.33
        // of the span, a start near 0.45 s and not the midpoint of 0.64 s.
        const double start = from + (to - from) * std::pow(noise.Unit(), 1.6);
        // Pitch is spread evenly by ratio, so a draw of 0.5 between 1500 and 6000 Hz gives 3000
        // Hz. lowHz must be above zero.
        const double hz = lowHz * std::pow(highHz / lowHz, noise.Unit());
        const double length = grainSeconds * (0.5 + noise.Unit());
        // Later grains are quieter: the second factor falls from 1.0 at the start of the span to
        // 0.3 at its end, on top of the random part.
        const float gain = level * (0.3f + 0.7f * noise.Unit()) *
                           static_cast<float>(1.0 - 0.7 * (start - from) / (to - from));
        Svf filter;
        Buffer grain = Render(length, [&](double t) {
            return filter.Band(noise.White(), hz, 4.0) * AttackDecay(t, 0.0005, length / 3.0);
        });
        MixInto(out, grain, start, gain);
    }
}

// Water droplets: quick upward chirps, the "bloop" of a bubble.
void Droplets(Buffer& out, std::uint32_t seed, int count, double from, double to, float level) {
    Noise noise(seed);
    for (int d = 0; d < count; ++d) {
        const double start = from + (to - from) * noise.Unit();
        const double base = 500.0 + 900.0 * noise.Unit();
        const double length = 0.015 + 0.025 * noise.Unit();
        Oscillator tone;
        // Each chirp climbs to 2.5 times its base, for example 500 to 1250 Hz. The half-sine
        // envelope is zero at both ends, so a droplet can be mixed in anywhere without a click.
        Buffer drop = Render(length, [&](double t) {
            const double hz = base * (1.0 + 1.5 * t / length);
            return tone.Sine(hz) * std::sin(std::numbers::pi * t / length);
        });
        MixInto(out, drop, start, level * (0.4f + 0.6f * noise.Unit()));
    }
}

Buffer Impact(double thumpHz, double rattleHz, std::uint32_t seed, double crunch) {
    Oscillator thump, r1, r2, r3;
    Noise noise(seed);
    Svf crunchFilter, knock;
    // The detuning has its own generator, so the partials can be retuned without shifting the
    // noise used for the hit and the knock.
    Noise detune(seed + 5);
    const double d1 = 1.0 + 0.05 * detune.White(), d2 = 1.6 + 0.1 * detune.White(),
                 d3 = 2.5 + 0.2 * detune.White();
    Buffer out = Render(0.5, [&](double t) {
        // The thump starts at 2.2 times its pitch and drops within a few hundredths of a second:
        // 85 Hz begins at 187 Hz. That fall is what makes it read as a blow and not a note.
        const double hz = thumpHz * (1.0 + 1.2 * std::exp(-t / 0.015));
        const double body = thump.Sine(hz) * AttackDecay(t, 0.0008, 0.07);
        const double hit =
            crunchFilter.Band(noise.White(), 1600.0, 0.8) * AttackDecay(t, 0.0005, 0.03) * crunch;
        const double rattle =
            (r1.Sine(rattleHz * d1) + 0.7 * r2.Sine(rattleHz * d2) + 0.5 * r3.Sine(rattleHz * d3)) *
            AttackDecay(t, 0.001, 0.09);
        const double plastic = knock.Band(noise.White(), 420.0, 3.0) * AttackDecay(t, 0.001, 0.05);
        return 1.3 * body + hit + 0.25 * rattle + 0.8 * plastic;
    });
    // Saturation comes before the room, so the blow is thickened while the reverb tail is added
    // undistorted.
    Saturate(out, 2.5f);
    return Finish(WithRoom(out, 0.3f));
}

Buffer Explosion(double baseHz, std::uint32_t seed) {
    Oscillator boom;
    Noise noise(seed);
    Svf body, air;
    Buffer out = Render(1.7, [&](double t) {
        // The boom falls from 1.85 to 0.45 times baseHz, so 85 Hz runs from about 157 down to 38
        // Hz. The noise cutoff closes from 5300 towards 300 Hz at the same rate, so both darken
        // together.
        const double hz = baseHz * (0.45 + 1.4 * std::exp(-t / 0.12));
        const double low = boom.Sine(hz) * AttackDecay(t, 0.002, 0.35);
        const double cutoff = 300.0 + 5000.0 * std::exp(-t / 0.12);
        const double blast = body.Low(noise.White(), cutoff, 0.8) * AttackDecay(t, 0.001, 0.45);
        const double hiss = air.High(noise.White(), 3000.0) * AttackDecay(t, 0.001, 0.08);
        return 1.2 * low + 1.4 * blast + 0.15 * hiss;
    });
    // Crackle: sparse bright pops as the debris falls.
    Scatter(out, seed + 9, 45, 0.08, 1.2, 1500.0, 6000.0, 0.004, 0.5f);
    // The crackle is already mixed in here, so the pops are squashed along with the blast and do
    // not sit apart on top of it.
    Saturate(out, 3.0f);
    return Finish(WithRoom(out, 0.5f, 0.6f));
}

// A splash; a bursting balloon adds the rubbery pop that starts it.
Buffer Splash(std::uint32_t seed, double size, bool balloonPop) {
    // size stretches the closing of the filter and the decay of the water, and sets the droplet
    // count, which is cut to a whole number: 1.6 gives 22 droplets and 0.85 gives 11.
    Noise noise(seed);
    Svf water, pop;
    Buffer out = Render(0.9, [&](double t) {
        const double cutoff = 1200.0 + 6000.0 * std::exp(-t / (0.06 * size));
        const double burst =
            balloonPop ? pop.High(noise.White(), 2500.0) * AttackDecay(t, 0.0003, 0.006) : 0.0;
        // With a balloon the water starts 15 ms late, leaving the pop alone at the front.
        // AttackDecay returns 0 for negative time, so no separate test is needed.
        return water.Low(noise.White(), cutoff, 1.0) *
                   AttackDecay(t - (balloonPop ? 0.015 : 0.0), 0.004, 0.12 * size) +
               0.6 * burst;
    });
    Droplets(out, seed + 1, static_cast<int>(14 * size), 0.03, 0.55, 0.35f);
    return Finish(WithRoom(out, 0.25f));
}

Buffer BlockBounce() {
    Oscillator body, wobble;
    Noise noise(31);
    Svf thud;
    Buffer out = Render(0.45, [&](double t) {
        // The pitch starts near 228 Hz and settles at 120 Hz, while a 13 Hz wobble of 6 percent
        // fades out over it for the bounce.
        const double hz = 120.0 * (1.0 + 0.9 * std::exp(-t / 0.03)) *
                          (1.0 + 0.06 * wobble.Sine(13.0) * std::exp(-t / 0.15));
        return 1.2 * body.Sine(hz) * AttackDecay(t, 0.001, 0.12) +
               thud.Low(noise.White(), 500.0) * AttackDecay(t, 0.0005, 0.025);
    });
    Saturate(out, 2.0f);
    return Finish(WithRoom(out, 0.25f));
}

Buffer BlockCrumple() {
    Oscillator thud;
    Noise noise(41);
    Svf dust;
    Buffer out = Render(1.0, [&](double t) {
        return 1.2 * thud.Sine(70.0 + 60.0 * std::exp(-t / 0.02)) * AttackDecay(t, 0.001, 0.1) +
               0.5 * dust.Low(noise.White(), 900.0) * AttackDecay(t, 0.01, 0.25);
    });
    // The grains span the first 0.7 s, outlasting the thud, which decays with a 0.1 s constant.
    // They are added before saturation so thud and crumbs are driven as one sound.
    Scatter(out, 42, 70, 0.0, 0.7, 700.0, 4500.0, 0.012, 0.8f);
    Saturate(out, 1.8f);
    return Finish(WithRoom(out, 0.3f));
}

Buffer BlockThrow() {
    Noise noise(51);
    Svf swish, knock;
    Oscillator clunk;
    Buffer out = Render(0.55, [&](double t) {
        // u stops at 1 after 0.25 s, where the half sine has come back to zero, so the whoosh
        // stays silent for the rest of the buffer. Its centre rises from 400 to 1600 Hz on the
        // way.
        const double u = std::clamp(t / 0.25, 0.0, 1.0);
        const double whoosh =
            swish.Band(noise.White(), 400.0 * std::pow(4.0, u), 2.0) * std::sin(std::numbers::pi * u);
        // The landing waits until 0.27 s, just after the whoosh ends. clunk and knock are not
        // called before then, so their state begins fresh at the landing.
        const double landing =
            t > 0.27 ? clunk.Sine(160.0 + 80.0 * std::exp(-(t - 0.27) / 0.02)) *
                               AttackDecay(t - 0.27, 0.001, 0.07) +
                           knock.Band(noise.White(), 900.0, 2.0) * AttackDecay(t - 0.27, 0.0005, 0.02)
                     : 0.0;
        return 0.8 * whoosh + 1.3 * landing;
    });
    return Finish(WithRoom(out, 0.25f));
}

// Held hammer: two big swings a loop, each a whoosh that rises and falls, and a creak of the handle.
Buffer HammerLoop() {
    const std::size_t length = Samples(1.2);
    // The period is taken back from the whole number of samples, so the wrapping below matches the
    // real loop length.
    const double period = SecondsAt(length);
    LoopNoise noise(length, 61);
    Svf swish;
    Buffer loop = RenderLoop(length, [&](std::size_t i) {
        const double t = SecondsAt(i);
        double sample = 0.0;
        // The swings cover 0.05 to 0.47 s and 0.65 to 1.07 s. They share one filter, so they must
        // not overlap, or it would be stepped twice in one sample. Adding the period to a negative
        // time lets a swing that crosses the loop end carry on at its start.
        for (double start : {0.05, 0.65}) {
            double since = t - start;
            if (since < 0.0) since += period;
            if (since < 0.42) {
                const double u = since / 0.42;
                const double centre = 350.0 + 1100.0 * std::sin(std::numbers::pi * u);
                sample +=
                    swish.Band(noise.At(i), centre, 1.6) * std::pow(std::sin(std::numbers::pi * u), 2.0);
            }
        }
        // The creak fills 0.48 to 0.60 s, the gap between the swings. Its phase is a formula of
        // elapsed time, gliding from 950 to 1094 Hz, so it is the same on each repeat.
        double sinceCreak = t - 0.48;
        if (sinceCreak < 0.0) sinceCreak += period;
        if (sinceCreak < 0.12) {
            const double creak = std::sin(kTwoPi * (950.0 * sinceCreak + 600.0 * sinceCreak * sinceCreak)) *
                                 (0.5 + 0.5 * std::sin(kTwoPi * 38.0 * sinceCreak));
            sample += 0.12 * creak * std::sin(std::numbers::pi * sinceCreak / 0.12);
        }
        return static_cast<float>(sample);
    });
    return FinishLoop(loop, 0.8f);
}

Buffer HammerHit() {
    Oscillator bonk, c1, c2, c3, spring, springWobble;
    Noise noise(71);
    Svf wood;
    Buffer out = Render(0.9, [&](double t) {
        const double low = bonk.Sine(95.0 * (1.0 + 1.0 * std::exp(-t / 0.02))) * AttackDecay(t, 0.0008, 0.12);
        const double woody = wood.Band(noise.White(), 620.0, 7.0) * AttackDecay(t, 0.0005, 0.08);
        const double clang =
            (c1.Sine(420.0) + 0.6 * c2.Sine(1010.0) + 0.4 * c3.Sine(1640.0)) * AttackDecay(t, 0.001, 0.18);
        // The boing starts 30 ms after the blow so the hit is heard first. Its pitch swings 8
        // percent either side of 310 Hz, 14 times a second.
        const double boing =
            spring.Sine(310.0 * (1.0 + 0.08 * springWobble.Sine(14.0))) * AttackDecay(t - 0.03, 0.01, 0.22);
        return 1.5 * low + 1.4 * woody + 0.35 * clang + (t > 0.03 ? 0.3 * boing : 0.0);
    });
    Saturate(out, 2.5f);
    return Finish(WithRoom(out, 0.35f));
}

// Homing rocket in flight: a fluttering thruster with its seeker beeping twice a loop.
Buffer HomingLoop() {
    const std::size_t length = Samples(0.8);
    const double period = SecondsAt(length);
    // LoopFrequency fits whole cycles to the loop so the sines meet at the join: 25 Hz over 0.8 s
    // is 20 cycles and 1760 Hz is 1408.
    const double flutter = LoopFrequency(25.0, length);
    const double beepHz = LoopFrequency(1760.0, length);
    LoopNoise noise(length, 81);
    Svf thrust, roar;
    Buffer loop = RenderLoop(length, [&](std::size_t i) {
        const double t = SecondsAt(i);
        // Both filters read the same loop noise, the roar 17 samples ahead. That index passes the
        // loop length near the end, so this depends on At wrapping round.
        const double motor =
            (thrust.Band(noise.At(i), 900.0, 1.4) + 0.6 * roar.Low(noise.At(i + 17), 500.0)) *
            (0.85 + 0.15 * std::sin(kTwoPi * flutter * t));
        double beep = 0.0;
        // The beeps start at 0 and half way and last 0.07 s, so neither crosses the loop end. Each
        // half-sine envelope starts at zero, which keeps the join quiet.
        for (double start : {0.0, period * 0.5}) {
            const double since = t - start;
            if (since >= 0.0 && since < 0.07)
                beep += (std::sin(kTwoPi * beepHz * t) + 0.3 * std::sin(2.0 * kTwoPi * beepHz * t)) *
                        std::sin(std::numbers::pi * since / 0.07);
        }
        return static_cast<float>(motor + 0.25 * beep);
    });
    return FinishLoop(loop, 0.8f);
}

Buffer KartJump() {
    Oscillator spring;
    Noise noise(91);
    Svf air;
    Buffer out = Render(0.4, [&](double t) {
        // The spring rises from 260 towards 494 Hz, most of it in the first tenth of a second,
        // with a wobble that fades as the kart leaves the ground.
        const double hz = 260.0 * (1.0 + 0.9 * (1.0 - std::exp(-t / 0.05))) *
                          (1.0 + 0.07 * std::sin(kTwoPi * 17.0 * t) * std::exp(-t / 0.12));
        const double hop =
            air.Band(noise.White(), 600.0 + 1500.0 * t / 0.4, 1.5) * AttackDecay(t, 0.005, 0.05);
        return spring.Sine(hz) * AttackDecay(t, 0.004, 0.12) + 0.5 * hop;
    });
    return Finish(out, 0.8f);
}

Buffer KartSpin() {
    Oscillator whistle;
    Noise noise(101);
    Svf screech;
    Buffer out = Render(1.2, [&](double t) {
        // The slide falls by equal ratios over one second, so it passes about 949 Hz at 0.5 s, and
        // then holds at 500 Hz. The 8.5 Hz rate is used for both the whistle's wobble and the
        // screech's pulsing, which keeps them in step.
        const double slide = 1800.0 * std::pow(500.0 / 1800.0, std::min(1.0, t / 1.0));
        const double hz = slide * std::pow(2.0, std::sin(kTwoPi * 8.5 * t) * 0.9 / 12.0);
        const double tyres =
            screech.Band(noise.White(), 1250.0, 5.0) * (0.6 + 0.4 * std::sin(kTwoPi * 8.5 * t));
        const double env = Trapezoid(t, 0.02, 0.85, 0.3);
        return env * (0.7 * whistle.Sine(hz) + 0.9 * tyres);
    });
    return Finish(WithRoom(out, 0.2f));
}

Buffer Nitro() {
    Oscillator jet, jet2;
    Noise noise(111);
    Svf roar, ignite, air;
    Buffer out = Render(1.9, [&](double t) {
        const double u = std::clamp(t / 1.3, 0.0, 1.0);
        const double rise = roar.Band(noise.White(), 300.0 * std::pow(8.0, u), 1.2);
        const double hz = 110.0 * std::pow(3.0, u);
        const double flame = std::tanh(2.0 * (jet.Saw(hz) + 0.5 * jet2.Saw(hz * 1.51)));
        const double thump = ignite.Low(noise.White(), 400.0) * AttackDecay(t, 0.002, 0.08);
        const double env = Trapezoid(t, 0.05, 1.1, 0.7);
        const double hiss = air.Band(noise.White(), 6000.0, 0.8) * env;
        // The thump stays outside env, whose 50 ms rise would otherwise swallow the ignition. env
        // ends at 1.85 s, inside the 1.9 s buffer, so the roar is not cut off.
        return env * (1.1 * rise + 0.25 * flame) + 2.0 * thump + 0.08 * hiss;
    });
    Saturate(out, 1.5f);
    return Finish(WithRoom(out, 0.3f));
}

Buffer PaintDrop() {
    Oscillator bloop;
    Noise noise(121);
    Svf fwip;
    Buffer out = Render(0.55, [&](double t) {
        // The throw's envelope lasts 0.01 + 0.04 + 0.05 = 0.1 s, and the bloop starts just as it
        // ends. From there the pitch drops to 0.6 of itself every 0.25 s, so 420 Hz becomes 252
        // Hz.
        const double throwing =
            fwip.Band(noise.White(), 700.0 + 5000.0 * t / 0.1, 2.0) * Trapezoid(t, 0.01, 0.04, 0.05);
        const double since = t - 0.1;
        const double hz =
            420.0 * std::pow(0.6, std::max(0.0, since) / 0.25) * (1.0 + 0.1 * std::sin(kTwoPi * 9.0 * t));
        const double wobble = since > 0.0 ? bloop.Sine(hz) * AttackDecay(since, 0.01, 0.12) : 0.0;
        return 0.6 * throwing + wobble;
    });
    return Finish(WithRoom(out, 0.2f), 0.8f);
}

Buffer RocketFire() {
    Noise noise(131);
    Svf whoosh, roar, pop;
    Oscillator whistle;
    Buffer out = Render(1.1, [&](double t) {
        const double u = std::clamp(t / 0.8, 0.0, 1.0);
        // The 0.8 makes the sweep peak at 3200 Hz at 0.5 s and stop near 2130 Hz, so it falls away
        // without returning to its 600 Hz start.
        const double sweep =
            whoosh.Band(noise.White(), 600.0 + 2600.0 * std::sin(std::numbers::pi * u * 0.8), 1.5);
        const double low = roar.Low(noise.White(), 350.0);
        const double ignition = pop.Band(noise.White(), 1500.0, 1.0) * AttackDecay(t, 0.0005, 0.01);
        const double doppler = whistle.Sine(2100.0 * std::pow(0.45, u)) * 0.12;
        const double env = AttackDecay(t, 0.01, 0.35);
        return env * (1.0 * sweep + 0.9 * low + doppler) + 1.5 * ignition;
    });
    Saturate(out, 1.6f);
    return Finish(WithRoom(out, 0.35f));
}

Buffer TankTransform() {
    Noise noise(141);
    Oscillator servo;
    Svf servoFilter;
    Buffer out = Render(1.4, [&](double t) {
        // The servo's rise and its envelope both end at 0.75 s, so the whine stops as it reaches
        // the top, 896 Hz.
        const double u = std::clamp(t / 0.75, 0.0, 1.0);
        const double whine = servoFilter.Band(servo.Saw(280.0 * std::pow(3.2, u)), 900.0 + 1500.0 * u, 3.0);
        return 0.5 * whine * Trapezoid(t, 0.03, 0.62, 0.1);
    });
    // Clanks as the plates lock, then the heavy final ka-chunk.
    const std::array<double, 4> clanks = {0.08, 0.3, 0.52, 0.68};
    // Each clank has new oscillators and sits 150 Hz above the one before, from 900 to 1350 Hz, so
    // the sequence climbs towards the final hit.
    for (std::size_t c = 0; c < clanks.size(); ++c) {
        Oscillator a, b, c3;
        Buffer clank = Render(0.2, [&](double t) {
            const double f = 900.0 + 150.0 * static_cast<double>(c);
            return (a.Sine(f) + 0.7 * b.Sine(f * 1.63) + 0.5 * c3.Sine(f * 2.41)) *
                   AttackDecay(t, 0.0005, 0.035);
        });
        MixInto(out, clank, clanks[c], 0.4f);
    }
    // Impact returns a finished sound at a peak of about 0.89, so 1.2 lifts it to roughly 1.07,
    // well above the clanks. The Finish below then brings the whole mix back to level.
    MixInto(out, Impact(70.0, 520.0, 142, 1.2), 0.82, 1.2f);
    return Finish(WithRoom(out, 0.3f));
}

} // namespace

// The recipes hold the builders without running them. The flag is true just for HammerLoop and
// HomingLoop, the two that end in FinishLoop, and a new entry should keep that match. Variants of
// one effect differ by arguments and seed alone.
std::vector<SoundRecipe> EffectSounds() {
    return {
        {"Effects/BlockBounce", false, BlockBounce},
        {"Effects/BlockCrumple", false, BlockCrumple},
        {"Effects/BlockThrow", false, BlockThrow},
        {"Effects/Hammer", true, HammerLoop},
        {"Effects/HammerHit", false, HammerHit},
        {"Effects/HomingFire", true, HomingLoop},
        {"Effects/KartCollision1", false, [] { return Impact(85.0, 700.0, 151, 1.0); }},
        {"Effects/KartCollision2", false, [] { return Impact(70.0, 560.0, 152, 1.3); }},
        {"Effects/KartCollision3", false, [] { return Impact(105.0, 880.0, 153, 0.8); }},
        {"Effects/KartJump", false, KartJump},
        {"Effects/KartSpin", false, KartSpin},
        {"Effects/Nitro", false, Nitro},
        {"Effects/PaintDrop", false, PaintDrop},
        {"Effects/PuddleSplash", false, [] { return Splash(161, 1.6, false); }},
        {"Effects/RocketExplosion1", false, [] { return Explosion(85.0, 171); }},
        {"Effects/RocketExplosion2", false, [] { return Explosion(65.0, 172); }},
        {"Effects/RocketFire", false, RocketFire},
        {"Effects/TankTransform", false, TankTransform},
        {"Effects/WaterSplash1", false, [] { return Splash(181, 1.0, true); }},
        {"Effects/WaterSplash2", false, [] { return Splash(182, 1.2, true); }},
        {"Effects/WaterSplash3", false, [] { return Splash(183, 0.85, true); }},
    };
}

} // namespace media
