// Short musical cues of a race: get ready, final lap, the win loop, the sad-trombone loss and the pace notes.
#include "tools/media/audio/Envelope.h"
#include "tools/media/audio/Instruments.h"
#include "tools/media/audio/Oscillator.h"
#include "tools/media/audio/Render.h"
#include "tools/media/audio/Reverb.h"
#include "tools/media/audio/SoundBank.h"
#include "tools/media/audio/Svf.h"
#include "tools/media/audio/Voice.h"
#include "tools/media/music/Song.h"

#include <cmath>
#include <numbers>

namespace media {

namespace {

using namespace Instruments;
// Renders race cues by two main routes. GetReady and FinalLap write their music as text patterns
// in a Song, using the adapters below to turn instrument functions into note voices, and OneShot
// renders, folds to mono, levels and trims the result. Lose, and the spoken cues through Announce,
// fill a buffer directly and add their own reverb before levelling. Win stands apart: it only
// folds and levels a tune, so that its length survives for looping.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A function pointer carries no default arguments, so the wrapper passes velocity explicitly. It
// captures the pointer by value and stays valid after this function returns.
NoteVoice Voice(Buffer (*note)(double, double, double)) {
    return [note](double hz, double seconds, double velocity) { return note(hz, seconds, velocity); };
}
// These drum functions take no pitch or length, so both are dropped. The seed is fixed per part,
// so each hit of a part is made from the same noise.
NoteVoice Drum(Buffer (*hit)(double, std::uint32_t), std::uint32_t seed) {
    return [hit, seed](double, double, double velocity) { return hit(velocity, seed); };
}
NoteVoice KickDrum() {
    return [](double, double, double velocity) { return Kick(velocity); };
}

Buffer OneShot(Song song) {
    // Levelling follows the fold to mono because combining channels can change the peak.
    Buffer mono = MonoMix(RenderSong(song, false));
    Normalize(mono, 0.89f);
    TrimSilence(mono);
    return mono;
}

Buffer GetReady() {
    Song song;
    // The 16 quarter-beat steps of a pattern fill the bar. At 100 bpm a step lasts 0.15 s, so the
    // accent on the ninth falls at 1.2 s.
    song.bpm = 100.0;
    song.bars = 1;
    // The two snare rows coincide on steps 2, 4, 6 and 8. Their different seeds add a second burst
    // of noise there instead of a louder copy of the first.
    song.parts = {
        {Voice(Brass), "G4 . . G4 . . G4 . C5 - - - - - - - ", 0.25, 0.8, 0.0, 0.2, 0.0},
        {Voice(Brass), "E4 . . E4 . . E4 . G4 - - - - - - - ", 0.25, 0.5, 0.0, 0.2, 0.0},
        {Voice(Bell), ". . . . . . . . C6 - - - - - - - ", 0.25, 0.35, 0.0, 0.3, 0.0},
        {Drum(Snare, 7), "x x x x x x x x X . . . . . . . ", 0.25, 0.4, 0.0, 0.15, 0.0},
        {Drum(Snare, 9), ". x . x . x . x . . . . . . . . ", 0.25, 0.3, 0.0, 0.15, 0.0},
        {KickDrum(), "X . . X . . X . X . . . . . . . ", 0.25, 0.7, 0.0, 0.05, 0.0},
        {Drum(Crash, 19), ". . . . . . . . X . . . . . . . ", 0.25, 0.4, 0.0, 0.2, 0.0},
    };
    return OneShot(song);
}

Buffer FinalLap() {
    Song song;
    // A step here is 0.09375 s and a bar 1.5 s. Each row needs 16 steps on either side of the bar
    // line to stay aligned with the others.
    song.bpm = 160.0;
    song.bars = 2;
    song.parts = {
        {Voice(Brass), "C5 E5 G5 C6 - - G5 C6 E6 - - - - - - - | D6 - C6 - D6 - E6 - - - - - - - - . ", 0.25,
         0.75, 0.0, 0.2, 0.0},
        {Voice(Brass), "G4 C5 E5 G5 - - E5 G5 C6 - - - - - - - | B5 - A5 - B5 - C6 - - - - - - - - . ", 0.25,
         0.45, 0.0, 0.2, 0.0},
        {Voice(Bell), ". . . . . . . . E6 - - - - - - - | . . . . . . G6 - - - - - - - - . ", 0.25, 0.3, 0.0,
         0.3, 0.0},
        {Voice(PluckBass), "C3 . C3 . C3 . C3 . C3 . G2 . C3 . G2 . | G2 . G2 . G2 . C3 . C3 . . . . . . . ",
         0.25, 0.7, 0.0, 0.05, 0.0},
        {KickDrum(), "X . . . X . . . X . . . X . . . | X . . . X . X . X . . . . . . . ", 0.25, 0.7, 0.0,
         0.05, 0.0},
        {Drum(Snare, 7), ". . . . X . . . . . . . X . x x | . . . . X . . . X . . . . . . . ", 0.25, 0.45,
         0.0, 0.15, 0.0},
        {Drum(HatClosed, 11), "x x x x x x x x x x x x x x x x | x x x x x x x x . . . . . . . . ", 0.25,
         0.25, 0.0, 0.05, 0.0},
        {Drum(Crash, 19), "X . . . . . . . . . . . . . . . | . . . . . . . . X . . . . . . . ", 0.25, 0.35,
         0.0, 0.2, 0.0},
    };
    return OneShot(song);
}

Buffer Win() {
    // There is no trimming or fading, because a loop must keep its length and its ends for the
    // repeat to stay in time. A gain change affects neither.
    Buffer loop = MonoMix(VictoryTune());
    Normalize(loop, 0.89f);
    return loop;
}

// "Wah wah wah waaah": a muted trombone sliding down a semitone each note, the last one wobbling.
Buffer Lose() {
    struct Note {
        double hz, at, length;
    };
    const Note notes[] = {
        {NoteHz(55), 0.0, 0.42}, {NoteHz(54), 0.5, 0.42}, {NoteHz(53), 1.0, 0.42}, {NoteHz(52), 1.5, 1.4}};
    Buffer out;
    for (const Note& note : notes) {
        // Fresh oscillators and a fresh filter make each note start from phase zero with no
        // residue of the previous one.
        Oscillator a, b;
        Svf mute;
        const bool last = note.length > 1.0;
        Buffer tone = Render(note.length + 0.1, [&](double t) {
            // Wobble and droop are in semitones, hence the division by 12 in the exponent. The
            // first three notes sink 0.35 semitone over their length. The last fades in a vibrato
            // of half a semitone either way over 0.3 s, holds its centre until 0.9 s, then falls
            // at 1.2 semitones per second.
            const double wobble = last ? std::sin(kTwoPi * 5.5 * t) * 0.5 * std::min(1.0, t / 0.3) : 0.0;
            const double droop = last ? -1.2 * std::max(0.0, t - 0.9) : -0.35 * t / note.length;
            const double hz = note.hz * std::pow(2.0, (wobble + droop) / 12.0);
            const double raw = a.Saw(hz) + 0.6 * b.Saw(hz * 1.003);
            // The plunger mute opens over each note: the "wah".
            const double open = std::sin(std::numbers::pi * std::min(1.0, t / std::min(0.45, note.length)));
            // For a 0.42 s note the cutoff climbs from 250 Hz to 1750 Hz at 0.21 s and is back at
            // 250 Hz by 0.42 s.
            const double cutoff =
                250.0 + 1500.0 * open * (last ? 0.8 + 0.2 * std::sin(kTwoPi * 5.5 * t) : 1.0);
            return mute.Low(static_cast<float>(raw), cutoff, 2.5) *
                   Trapezoid(t, 0.03, note.length - 0.1, 0.12);
        });
        MixInto(out, tone, note.at);
    }
    Reverb room(0.5f, 0.4f);
    Buffer tail = room.Wet(out, 0.8);
    out.resize(tail.size(), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] += 0.3f * tail[i];
    RemoveDc(out);
    Normalize(out, 0.85f);
    TrimSilence(out);
    Declick(out, 0.002, 0.2);
    return out;
}

// The pace notes' announcer: a cheerful mid voice with a sparkle under it.
Buffer Announce(const std::vector<Syllable>& words, std::uint32_t seed) {
    VoiceTimbre announcer;
    announcer.formantScale = 1.05;
    announcer.breath = 0.08;
    announcer.vibratoSemitones = 0.2;
    announcer.seed = seed;
    Buffer out = Speak(announcer, words);
    // The bells go in before the reverb so that they share the voice's room. The second is seven
    // semitones higher and enters 80 ms later.
    MixInto(out, Bell(NoteHz(84), 0.3, 0.5), 0.0, 0.25f);
    MixInto(out, Bell(NoteHz(91), 0.3, 0.5), 0.08, 0.2f);
    Reverb room(0.4f, 0.3f);
    Buffer tail = room.Wet(out, 0.5);
    out.resize(tail.size(), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] += 0.3f * tail[i];
    Normalize(out, 0.85f);
    TrimSilence(out);
    Declick(out);
    return out;
}

Buffer Great() {
    using namespace Vowels;
    return Announce({{0.09, 150, 0, 190, &ER, &ER, 0.6, 0.01, 0.02, 0.25},
                     {0.28, 200, 240, 170, &E, &I, 1.0, 0.02, 0.05},
                     {0.05, 170, 0, 170, &I, nullptr, 0.5, 0.001, 0.02, 1.0, 0.0, 0.0, 0.0}},
                    301);
}

Buffer NicelyDone() {
    using namespace Vowels;
    // The values are positional, so they must follow the field order of Syllable; trailing ones
    // left out take their defaults.
    return Announce({{0.07, 190, 0, 200, &N, &N, 0.7, 0.01, 0.02},
                     {0.2, 210, 250, 220, &A, &I, 1.0, 0.01, 0.03},
                     {0.07, 220, 0, 220, &I, nullptr, 0.5, 0.005, 0.02, 1.2, 0.0, 0.0, 0.0},
                     {0.08, 220, 0, 210, &ER, &I, 0.6, 0.01, 0.02},
                     {0.12, 210, 0, 200, &I, nullptr, 0.9, 0.01, 0.04, 0.0, 0.0, 0.06},
                     {0.05, 200, 0, 190, &U, nullptr, 0.5, 0.002, 0.01, 0.6, 0.0, 0.0, 0.2},
                     {0.3, 200, 230, 150, &UH, &N, 1.0, 0.01, 0.08}},
                    302);
}

} // namespace

std::vector<SoundRecipe> JingleSounds() {
    // Win alone sets the flag to true, and it is also the one cue here that skips TrimSilence.
    return {
        {"Jingles/FinalLap", false, FinalLap}, {"Jingles/GetReady", false, GetReady},
        {"Jingles/Lose", false, Lose},         {"Jingles/Win", true, Win},
        {"PaceNotes/Great", false, Great},     {"PaceNotes/NicelyDone", false, NicelyDone},
    };
}

} // namespace media
