// Menu and race-display sounds: clicks, chimes, coins, countdown beeps, sparkles and the title stings.
#include "tools/media/audio/Envelope.h"
#include "tools/media/audio/Instruments.h"
#include "tools/media/audio/Noise.h"
#include "tools/media/audio/Oscillator.h"
#include "tools/media/audio/Render.h"
#include "tools/media/audio/Reverb.h"
#include "tools/media/audio/SoundBank.h"
#include "tools/media/audio/Svf.h"
#include "tools/media/music/Song.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

namespace media {

namespace {

using Instruments::NoteHz;

// Builds short interface sounds from note phrases, filtered noise sweeps, scattered chimes and
// tones computed sample by sample. Each recipe fills a dry mono buffer, layers further parts into
// it with MixInto, and hands it to Polish, which adds the room and sets the final peak. Layer
// gains therefore matter only relative to each other, while Polish's peak argument decides the
// level of the finished sound. Noise, oscillators and filters are local to each call and seeds are
// constants, so no state here carries over from one recipe to the next.
double Hz(const char* note) {
    return NoteHz(NoteNumber(note));
}

// Interface sounds sit in a bright little room.
Buffer Polish(Buffer dry, float wet = 0.35f, float peak = 0.85f) {
    // Wet returns the input's length plus 0.6 s of ringing, so the resize below only lengthens dry
    // with zeros and the sum stays in range for both buffers.
    Reverb reverb(0.45f, 0.3f);
    Buffer tail = reverb.Wet(dry, 0.6);
    dry.resize(tail.size(), 0.0f);
    for (std::size_t i = 0; i < dry.size(); ++i)
        dry[i] += wet * tail[i];
    // The order matters: an offset would skew the peak that Normalize measures, and Declick has to
    // work on the final ends, which are known only after TrimSilence.
    RemoveDc(dry);
    Normalize(dry, peak);
    TrimSilence(dry);
    Declick(dry, 0.001, 0.05);
    return dry;
}

// Notes one after another: each (note, start seconds, held seconds, velocity).
struct Hit {
    const char* note;
    double at, held, velocity;
};
template <typename Voice>
Buffer Phrase(Voice voice, std::initializer_list<Hit> hits) {
    // The buffer starts empty and relies on MixInto to lengthen it. Start times count from the
    // beginning of the phrase, not from the previous note, so equal times make a chord and a
    // note's tail rings on under the next one.
    Buffer out;
    for (const Hit& hit : hits)
        MixInto(out, voice(Hz(hit.note), hit.held, hit.velocity), hit.at);
    return out;
}

// Band-passed noise whose centre moves by equal ratios in equal times: from 500 to 5000 Hz it
// passes about 1581 Hz halfway. The squared sine is zero at the start and the end, so the burst
// fades in and out by itself. The length and both frequencies must be above zero.
Buffer Whoosh(double seconds, double fromHz, double toHz, std::uint32_t seed) {
    Noise noise(seed);
    Svf band;
    return Render(seconds, [&](double t) {
        const double u = t / seconds;
        return band.Band(noise.White(), fromHz * std::pow(toHz / fromHz, u), 1.8) *
               std::pow(std::sin(std::numbers::pi * u), 2.0);
    });
}

Buffer Glitter(std::uint32_t seed, int count, double from, double to, double lowHz, double highHz,
               float level) {
    Noise noise(seed);
    Buffer out;
    for (int i = 0; i < count; ++i) {
        // Three draws per chime in a fixed order: start, pitch, level. Adding or moving a draw
        // changes the whole pattern of a seed. Pitch is spread evenly by ratio, so a draw of 0.5
        // between 3000 and 7000 Hz gives about 4583 Hz.
        const double at = from + (to - from) * noise.Unit();
        const double hz = lowHz * std::pow(highHz / lowHz, noise.Unit());
        MixInto(out, Instruments::Chime(hz, 0.02, 0.5), at, level * (0.4f + 0.6f * noise.Unit()));
    }
    return out;
}

Buffer ButtonRollover() {
    Oscillator tone;
    Buffer out = Render(
        0.08, [&](double t) { return tone.Sine(1900.0 + 900.0 * t / 0.08) * AttackDecay(t, 0.001, 0.015); });
    return Polish(out, 0.15f, 0.5f);
}

Buffer Select() {
    return Polish(Phrase(Instruments::Chime, {{"C6", 0.0, 0.05, 0.8}, {"G6", 0.07, 0.12, 1.0}}));
}

Buffer ButtonBack() {
    return Polish(Phrase(Instruments::Chime, {{"G5", 0.0, 0.05, 0.8}, {"C5", 0.07, 0.12, 0.8}}), 0.3f, 0.75f);
}

Buffer ButtonPlayGame() {
    Buffer out = Phrase(
        Instruments::Marimba,
        {{"C5", 0.0, 0.1, 0.9}, {"E5", 0.06, 0.1, 0.9}, {"G5", 0.12, 0.1, 0.9}, {"C6", 0.18, 0.3, 1.0}});
    MixInto(out, Phrase(Instruments::Bell, {{"C7", 0.18, 0.3, 0.6}, {"G6", 0.18, 0.3, 0.4}}), 0.0);
    // The sweep is loudest halfway, at 0.175 s, so it swells into the top marimba note and the
    // bells at 0.18 s.
    MixInto(out, Whoosh(0.35, 500.0, 5000.0, 201), 0.0, 0.25f);
    return Polish(out, 0.4f);
}

Buffer CharacterRollOver() {
    Oscillator pop;
    Buffer out = Render(0.1, [&](double t) {
        // The pitch doubles every 60 ms: 900 Hz at 0.06 s and about 1430 Hz at the end.
        return pop.Sine(450.0 * std::pow(2.0, t / 0.06)) * AttackDecay(t, 0.002, 0.025);
    });
    MixInto(out, Instruments::Marimba(Hz("G5"), 0.1, 0.5), 0.02);
    return Polish(out, 0.25f, 0.6f);
}

Buffer CharacterCoin() {
    Oscillator square;
    Svf soften;
    Buffer out = Render(0.6, [&](double t) {
        // One oscillator plays both notes, so its phase runs on through the change at 75 ms. The
        // level meets there too: the decay starts from exp(0) = 1, and is down to about 4 % at 0.6
        // s.
        const double hz = t < 0.075 ? Hz("B5") : Hz("E6");
        const double env = t < 0.075 ? 1.0 : std::exp(-(t - 0.075) / 0.16);
        return soften.Low(square.Pulse(hz, 0.5), 5000.0) * env * 0.5;
    });
    return Polish(out, 0.25f, 0.75f);
}

Buffer Beep(double hz, double seconds) {
    // Each call advances an oscillator's phase, so drawing both waves from one would step it twice
    // per sample and double the pitch. The square's cutoff follows the note, 2640 Hz for an 880 Hz
    // beep, which keeps the tone colour alike across octaves.
    Oscillator tone, edge;
    Svf soften;
    return Render(seconds + 0.05, [&](double t) {
        const double body = tone.Sine(hz) + 0.35 * soften.Low(edge.Pulse(hz, 0.5), hz * 3.0);
        return body * Trapezoid(t, 0.004, seconds, 0.04);
    });
}

Buffer CountDown() {
    return Polish(Beep(Hz("A5"), 0.2), 0.2f);
}

Buffer CountDownGo() {
    Buffer out = Beep(Hz("A6"), 0.55);
    MixInto(out, Beep(Hz("A5"), 0.55), 0.0, 0.6f);
    MixInto(out, Glitter(211, 10, 0.05, 0.5, 2500.0, 6000.0, 0.25f), 0.0);
    return Polish(out, 0.3f);
}

Buffer ItemPickup() {
    Buffer out = Phrase(Instruments::Bell, {{"G5", 0.0, 0.05, 0.7},
                                            {"B5", 0.035, 0.05, 0.75},
                                            {"D6", 0.07, 0.05, 0.8},
                                            {"G6", 0.105, 0.2, 1.0}});
    MixInto(out, Glitter(221, 8, 0.1, 0.45, 3000.0, 7000.0, 0.2f), 0.0);
    return Polish(out);
}

Buffer Lap() {
    return Polish(Phrase(Instruments::Bell, {{"E6", 0.0, 0.1, 0.9}, {"A6", 0.16, 0.3, 1.0}}), 0.3f);
}

Buffer RankFinish() {
    return Polish(Phrase(Instruments::Bell, {{"C6", 0.0, 0.3, 1.0}, {"G6", 0.0, 0.3, 0.6}}), 0.3f, 0.75f);
}

Buffer Results() {
    Buffer out = Whoosh(0.4, 300.0, 3000.0, 231);
    // Scaled before anything is mixed in, since scaling later would quiet the chord and bells as
    // well.
    Scale(out, 0.3f);
    MixInto(
        out,
        Phrase(Instruments::ElectricPiano,
               {{"C4", 0.3, 0.6, 0.8}, {"E4", 0.3, 0.6, 0.8}, {"G4", 0.3, 0.6, 0.8}, {"C5", 0.3, 0.6, 0.9}}),
        0.0);
    MixInto(out, Phrase(Instruments::Bell, {{"G5", 0.3, 0.4, 0.6}, {"C6", 0.42, 0.5, 0.8}}), 0.0);
    return Polish(out, 0.4f);
}

Buffer Star() {
    Buffer out = Phrase(Instruments::Bell, {{"E6", 0.0, 0.04, 0.7},
                                            {"G#6", 0.035, 0.04, 0.75},
                                            {"B6", 0.07, 0.04, 0.8},
                                            {"E7", 0.105, 0.25, 1.0}});
    MixInto(out, Glitter(241, 14, 0.08, 0.6, 3500.0, 9000.0, 0.25f), 0.0);
    return Polish(out, 0.4f);
}

Buffer TitleScreen() {
    Buffer out = Whoosh(0.55, 200.0, 6000.0, 251);
    Scale(out, 0.45f);
    // Kick, crash and brass all land at 0.5 s, when the 0.55 s sweep has fallen to about 8 % of
    // its peak and leaves them room.
    MixInto(out, Instruments::Kick(1.0), 0.5, 1.2f);
    MixInto(out, Instruments::Crash(0.9), 0.5, 0.7f);
    MixInto(out,
            Phrase(Instruments::Brass, {{"C3", 0.5, 0.7, 1.0},
                                        {"G3", 0.5, 0.7, 0.9},
                                        {"C4", 0.5, 0.7, 0.9},
                                        {"E4", 0.5, 0.7, 0.9},
                                        {"G4", 0.5, 0.7, 0.8}}),
            0.0, 0.8f);
    MixInto(out, Glitter(252, 18, 0.55, 1.4, 2500.0, 8000.0, 0.3f), 0.0);
    return Polish(out, 0.45f);
}

Buffer TitleZpx() {
    Oscillator zip;
    Buffer out = Render(0.25, [&](double t) {
        // The pitch grows twelvefold in 0.18 s, from 300 to 3600 Hz, and keeps climbing while the
        // envelope fades it out.
        return zip.Sine(300.0 * std::pow(12.0, t / 0.18)) * Trapezoid(t, 0.01, 0.12, 0.1);
    });
    MixInto(out, Whoosh(0.25, 1000.0, 7000.0, 261), 0.0, 0.3f);
    MixInto(out, Glitter(262, 8, 0.15, 0.4, 4000.0, 9000.0, 0.25f), 0.0);
    return Polish(out, 0.35f, 0.75f);
}

Buffer TitleBrio() {
    Buffer out = Phrase(
        Instruments::Marimba,
        {{"F5", 0.0, 0.2, 0.8}, {"A5", 0.05, 0.2, 0.85}, {"C6", 0.1, 0.2, 0.9}, {"F6", 0.15, 0.5, 1.0}});
    MixInto(out,
            Phrase(Instruments::ElectricPiano,
                   {{"F4", 0.15, 0.7, 0.7}, {"A4", 0.15, 0.7, 0.7}, {"C5", 0.15, 0.7, 0.7}}),
            0.0);
    MixInto(out, Phrase(Instruments::Bell, {{"F6", 0.15, 0.5, 0.5}, {"C7", 0.3, 0.5, 0.4}}), 0.0);
    return Polish(out, 0.45f);
}

Buffer Trophy() {
    // Three pickup notes 0.11 s apart lead to 0.33 s, where the repeated C5 and E5 join G5 as a
    // chord.
    Buffer out = Phrase(Instruments::Brass, {{"G4", 0.0, 0.09, 0.8},
                                             {"C5", 0.11, 0.09, 0.85},
                                             {"E5", 0.22, 0.09, 0.9},
                                             {"G5", 0.33, 0.55, 1.0},
                                             {"C5", 0.33, 0.55, 0.7},
                                             {"E5", 0.33, 0.55, 0.7}});
    MixInto(out, Phrase(Instruments::Bell, {{"G6", 0.33, 0.5, 0.6}, {"C7", 0.45, 0.5, 0.5}}), 0.0);
    MixInto(out, Instruments::Crash(0.5), 0.33, 0.35f);
    return Polish(out, 0.4f);
}

} // namespace

std::vector<SoundRecipe> InterfaceSounds() {
    // A name need not match its function: Interface/Item runs ItemPickup.
    return {
        {"Interface/ButtonBack", false, ButtonBack},
        {"Interface/ButtonPlayGame!", false, ButtonPlayGame},
        {"Interface/ButtonRollover", false, ButtonRollover},
        {"Interface/CharacterCoin", false, CharacterCoin},
        {"Interface/CharacterRollOver", false, CharacterRollOver},
        {"Interface/CountDown", false, CountDown},
        {"Interface/CountDownGo", false, CountDownGo},
        {"Interface/Item", false, ItemPickup},
        {"Interface/Lap", false, Lap},
        {"Interface/RankFinish", false, RankFinish},
        {"Interface/Results", false, Results},
        {"Interface/Select", false, Select},
        {"Interface/Star", false, Star},
        {"Interface/TitleBrio", false, TitleBrio},
        {"Interface/TitleScreen", false, TitleScreen},
        {"Interface/TitleZPX", false, TitleZpx},
        {"Interface/Trophy", false, Trophy},
    };
}

} // namespace media
