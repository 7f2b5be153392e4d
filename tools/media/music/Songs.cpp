// The menu tune (bouncy, C major, 116 BPM), the race tune (driving, A minor, 150 BPM), the intro's airy
// loop (D major, 92 BPM) and the looping victory fanfare. Each loops in whole bars: 32, 32, 8 and 4.
#include "tools/media/audio/Instruments.h"
#include "tools/media/audio/SoundBank.h"
#include "tools/media/music/Song.h"

#include <map>
#include <string>
#include <vector>

namespace media {

namespace {

using namespace Instruments;

// Adapts a drum to NoteVoice. Pitch and held length are dropped, so a "-" after a hit changes
// nothing, and the fixed seed is passed again with each hit.
NoteVoice Drum(Buffer (*hit)(double, std::uint32_t), std::uint32_t seed) {
    return [hit, seed](double, double, double velocity) { return hit(velocity, seed); };
}
// Kick takes no seed, so it needs a wrapper of its own.
NoteVoice KickDrum() {
    return [](double, double, double velocity) { return Kick(velocity); };
}
NoteVoice Voice(Buffer (*note)(double, double, double), double octaveShift = 1.0) {
    return [note, octaveShift](double hz, double seconds, double velocity) {
        return note(hz * octaveShift, seconds, velocity);
    };
}

// stepsPerBar has to match the part's stepBeats: 8 for half-beat steps, 16 for quarter-beat ones.
// A wrong value moves the entry of whatever follows.
std::string Rests(int bars, int stepsPerBar) {
    return RepeatSteps(RepeatSteps(".", stepsPerBar), bars);
}

// Chord stabs on the off-beats of a bar of eighths: two chords, one per half bar.
std::string OffBeats(const std::string& first, const std::string& second) {
    // Eight steps with the chords on the second, fourth, sixth and eighth. The trailing space
    // keeps the last chord apart from text appended later.
    return ". " + first + " . " + first + " . " + second + " . " + second + " ";
}

// Nothing checks the length of a bar: a string with seven or nine steps shifts the rest of its
// part against the others. The ending after each bar lets joined phrases be added together
// directly.
std::string Join(const std::vector<std::string>& bars) {
    std::string out;
    for (const std::string& bar : bars)
        out += bar + " | ";
    return out;
}

// --- Menu -------------------------------------------------------------------------------------------

const std::map<std::string, std::string> kMenuChords = {
    {"C", "C4+E4+G4"},  {"Am", "C4+E4+A4"}, {"F", "C4+F4+A4"}, {"G", "B3+D4+G4"},
    {"Dm", "D4+F4+A4"}, {"Em", "B3+E4+G4"}, {"G7", "B3+F4+G4"}};

// Bouncy bass: root, fifth, root, root, fifth (two halves when the bar has two chords).
std::string MenuBass(const std::string& r1, const std::string& f1, const std::string& r2,
                     const std::string& f2) {
    // Eight eighths; a plain C bar reads "C3 . G2 . C3 C3 G2 .".
    return r1 + " . " + f1 + " . " + r2 + " " + r2 + " " + f2 + " . ";
}

// The chord fields are keys into kMenuChords, where an unknown key throws. The root and fifth
// fields are note names with an octave and go into the bass line as they are.
struct MenuBar {
    std::string chord1, chord2, root1, fifth1, root2, fifth2;
};

// Most bars repeat one chord in both halves. The seventh moves from Dm to G, giving the bass "D3 .
// A2 . G2 G2 D3 .", and the eighth ends on E3 instead of the fifth.
const std::vector<MenuBar> kMenuA = {
    {"C", "C", "C3", "G2", "C3", "G2"},  {"Am", "Am", "A2", "E2", "A2", "E2"},
    {"F", "F", "F2", "C3", "F2", "C3"},  {"G", "G", "G2", "D3", "G2", "D3"},
    {"C", "C", "C3", "G2", "C3", "G2"},  {"Am", "Am", "A2", "E2", "A2", "E2"},
    {"Dm", "G", "D3", "A2", "G2", "D3"}, {"C", "C", "C3", "G2", "C3", "E3"}};
// The closing G7 bar ends its bass on B2, a semitone below the C3 that opens the first section,
// which leads the ear back round.
const std::vector<MenuBar> kMenuB = {
    {"F", "F", "F2", "C3", "F2", "C3"},   {"G", "G", "G2", "D3", "G2", "D3"},
    {"Em", "Em", "E2", "B2", "E2", "B2"}, {"Am", "Am", "A2", "E2", "A2", "E2"},
    {"F", "F", "F2", "C3", "F2", "C3"},   {"G", "G", "G2", "D3", "G2", "D3"},
    {"C", "C", "C3", "G2", "C3", "G2"},   {"G7", "G7", "G2", "D3", "G2", "B2"}};

// Eight bars of eight half-beat steps, matching the bars of kMenuA one for one. A change to either
// has to keep the harmony in step.
const std::string kMenuMelodyA =
    Join({"E5 - G5 - C6 - B5 A5", "G5 - E5 - C5 - - .", "F5 - A5 - C6 - D6 C6", "B5 - G5 - D5 - - .",
          "E5 G5 C6 G5 E5 - C5 E5", "A5 - G5 - E5 - C5 -", "D5 F5 A5 - B5 - G5 -", "C6 - - - - - . ."});
// Sits over kMenuB in the same way.
const std::string kMenuMelodyB =
    Join({"A5 - A5 G5 A5 - C6 -", "B5 - B5 A5 G5 - D5 -", "G5 - G5 F5 E5 - B4 -", "C5 - E5 - A5 - - -",
          "A5 C6 A5 F5 G5 A5 - F5", "G5 B5 G5 D5 E5 F5 - G5", "E5 - G5 - C6 - E6 -", "D6 - - - B5 - G5 -"});

// Turns the bar table into steps, eight per bar, so chords and bass come from the same rows and
// change together.
std::string MenuStabs(const std::vector<MenuBar>& bars) {
    std::string out;
    for (const MenuBar& bar : bars)
        out += OffBeats(kMenuChords.at(bar.chord1), kMenuChords.at(bar.chord2)) + "| ";
    return out;
}
std::string MenuBassLine(const std::vector<MenuBar>& bars) {
    std::string out;
    for (const MenuBar& bar : bars)
        out += MenuBass(bar.root1, bar.fifth1, bar.root2, bar.fifth2) + "| ";
    return out;
}

// --- Race -------------------------------------------------------------------------------------------

const std::map<std::string, std::string> kRaceChords = {
    {"Am", "A3+C4+E4"}, {"F", "A3+C4+F4"}, {"C", "G3+C4+E4"}, {"G", "G3+B3+D4"}, {"E", "G#3+B3+E4"}};
// RaceBass raises the octave by editing the last character, so each name must end in a single
// digit below 9.
const std::map<std::string, std::string> kRaceRoots = {
    {"Am", "A2"}, {"F", "F2"}, {"C", "C3"}, {"G", "G2"}, {"E", "E2"}};
// Four notes from low to high; RaceArps indexes them 0 to 3 without checking, so a shorter list
// would be read past its end.
const std::map<std::string, std::vector<std::string>> kRaceArps = {{"Am", {"A4", "C5", "E5", "A5"}},
                                                                   {"F", {"F4", "A4", "C5", "F5"}},
                                                                   {"C", {"G4", "C5", "E5", "G5"}},
                                                                   {"G", {"G4", "B4", "D5", "G5"}},
                                                                   {"E", {"G#4", "B4", "E5", "G#5"}}};

// The last chord, E, is the dominant of A minor and pulls into whatever follows; the second
// section ends on two bars of it.
const std::vector<std::string> kRaceA = {"Am", "F", "C", "G", "Am", "F", "C", "E"};
const std::vector<std::string> kRaceB = {"F", "G", "Am", "Am", "F", "G", "E", "E"};

// Written over kRaceA bar by bar, eight half-beat steps each.
const std::string kRaceLeadA =
    Join({"A4 - C5 - E5 - A5 G5", "F5 - E5 - C5 - A4 -", "G4 - C5 - E5 - G5 E5", "D5 - B4 - G4 - - -",
          "A4 - C5 - E5 - A5 B5", "C6 - B5 - A5 - F5 -", "G5 - E5 - G5 - C6 -", "B5 - - - G#5 - - -"});
// Written over kRaceB. Its closing E5 is a pickup to the A4 that starts the tune again.
const std::string kRaceLeadB =
    Join({"A5 - - - C6 - A5 -", "B5 - - - D6 - B5 -", "C6 - B5 - A5 - E5 -", "A5 - - - - - E5 G5",
          "A5 - G5 - F5 - C6 -", "B5 - A5 - G5 - D6 -", "E6 - D6 - B5 - G#5 -", "B5 - - - . . E5 -"});

// Octave-pumping eighths under each chord.
std::string RaceBass(const std::vector<std::string>& chords) {
    std::string out;
    for (const std::string& chord : chords) {
        const std::string root = kRaceRoots.at(chord);
        // Replaces the octave digit with the next one: "A2" becomes "A3".
        const std::string up = root.substr(0, root.size() - 1) + std::to_string(root.back() - '0' + 1);
        // Eight steps, with the upper octave on the third and seventh: "A2 A2 A3 A2 A2 A2 A3 A2".
        out += root + " " + root + " " + up + " " + root + " " + root + " " + root + " " + up + " " + root +
               " | ";
    }
    return out;
}
// Held chords, one per bar, pushed a sixteenth early on the last beat.
std::string RacePads(const std::vector<std::string>& chords) {
    // With half-beat steps the chord sounds for six steps, rests for one and is struck again on
    // the last eighth of the bar.
    std::string out;
    for (const std::string& chord : chords)
        out += kRaceChords.at(chord) + " - - - - - . " + kRaceChords.at(chord) + " | ";
    return out;
}
// Sixteenth arpeggios up and down the chord.
std::string RaceArps(const std::vector<std::string>& chords) {
    std::string out;
    for (const std::string& chord : chords) {
        const auto& n = kRaceArps.at(chord);
        // Four steps a beat, so the part needs quarter-beat steps. Even beats end on the top note
        // and odd ones turn back: Am gives "A4 C5 E5 A5", then "A4 C5 E5 C5".
        for (int beat = 0; beat < 4; ++beat)
            out += n[0] + " " + n[1] + " " + n[2] + " " + n[beat % 2 ? 1 : 3] + " ";
        out += "| ";
    }
    return out;
}

} // namespace

StereoBuffer MenuMusic() {
    Song song;
    song.bpm = 116.0;
    song.bars = 32;
    song.roomSize = 0.55;
    // Two eight-bar sections make 16 bars, half the song. Bass and stabs are given once and repeat
    // by themselves, while the lead is padded with rests so that its instrument can change at the
    // halfway point.
    const std::string lead = kMenuMelodyA + kMenuMelodyB;
    const std::string bass = MenuBassLine(kMenuA) + MenuBassLine(kMenuB);
    const std::string stabs = MenuStabs(kMenuA) + MenuStabs(kMenuB);
    // One bar of sixteen quarter-beat steps, which Events repeats for the whole song.
    const std::string kick = "X . . . . . . . x . x . . . . . ";
    const std::string snare = ". . . . X . . . . . . . X . . x ";
    const std::string hatsSoft = "x . x . x . x . x . x . x . x . ";
    const std::string hatsFull = "x . x x x . x . x . x x x . X . ";
    // Values follow the field order of SongPart: voice, steps, step length, gain, pan, room send,
    // echo send. The shaker drops out after bar 16, just as the fuller hats come in, and the crash
    // marks both halves: one hit and 255 rests are 16 bars of sixteenths.
    song.parts = {
        // First time round the marimba sings the tune; the second time a square lead with a glockenspiel.
        {Voice(Marimba), lead + Rests(16, 8), 0.5, 0.9, 0.1, 0.2, 0.25},
        {Voice(SquareLead), Rests(16, 8) + lead, 0.5, 0.75, -0.1, 0.15, 0.3},
        {Voice(Bell, 2.0), Rests(16, 8) + lead, 0.5, 0.22, 0.35, 0.3, 0.2},
        {Voice(PluckBass), bass, 0.5, 0.8, 0.0, 0.05, 0.0},
        {Voice(ElectricPiano), stabs, 0.5, 0.42, -0.3, 0.2, 0.0},
        {KickDrum(), kick, 0.25, 0.75, 0.0, 0.02, 0.0},
        {Drum(Snare, 7), snare, 0.25, 0.55, 0.05, 0.12, 0.0},
        {Drum(HatClosed, 11), RepeatSteps(hatsSoft, 16) + RepeatSteps(hatsFull, 16), 0.25, 0.26, 0.3, 0.05,
         0.0},
        {Drum(Shaker, 23), RepeatSteps(". . x . . . x . . . x . . . x x ", 16) + Rests(16, 16), 0.25, 0.3,
         -0.4, 0.1, 0.0},
        {Drum(Crash, 19), "X " + RepeatSteps(".", 16 * 16 - 1) + "X " + RepeatSteps(".", 16 * 16 - 1), 0.25,
         0.3, 0.2, 0.2, 0.0},
    };
    return RenderSong(song, true);
}

StereoBuffer GameMusic() {
    Song song;
    song.bpm = 150.0;
    song.bars = 32;
    song.roomSize = 0.45;
    // Sixteen chords, one per bar; bass and pads use the list twice to fill 32 bars.
    std::vector<std::string> chords = kRaceA;
    chords.insert(chords.end(), kRaceB.begin(), kRaceB.end());
    const std::string lead = kRaceLeadA + kRaceLeadB;
    const std::string kick = "X . . . x . . . X . . . x . . x ";
    const std::string snare = ". . . . X . . . . . . . X . . . ";
    const std::string fill = ". . . . X . . . . . x . X x X X ";
    const std::string hats = "x x X x x x X x x x X x x x X x ";
    // Seven plain bars and a fill make an eight-bar phrase, and four of them fill the song.
    const std::string bar7 = RepeatSteps(snare, 7) + fill;
    // The layers thicken by section: claps play in bars 9 to 16 and 25 to 32, while brass,
    // arpeggios and open hats wait for bar 17. The crash, one hit and 127 rests, falls every eight
    // bars.
    song.parts = {
        {Voice(SquareLead), lead + lead, 0.5, 0.6, 0.0, 0.12, 0.3},
        {Voice(Brass, 0.5), Rests(16, 8) + lead, 0.5, 0.35, -0.25, 0.15, 0.0},
        {Voice(SynthBass), RaceBass(chords) + RaceBass(chords), 0.5, 0.8, 0.0, 0.03, 0.0},
        {Voice(Pad), RacePads(chords) + RacePads(chords), 0.5, 0.35, 0.2, 0.3, 0.0},
        {Voice(Marimba), Rests(16, 16) + RaceArps(chords), 0.25, 0.3, 0.45, 0.15, 0.15},
        {KickDrum(), kick, 0.25, 0.8, 0.0, 0.02, 0.0},
        {Drum(Snare, 7), RepeatSteps(bar7, 4), 0.25, 0.6, 0.05, 0.12, 0.0},
        {Drum(Clap, 17), Rests(8, 16) + RepeatSteps(snare, 8) + Rests(8, 16) + RepeatSteps(snare, 8), 0.25,
         0.35, -0.1, 0.2, 0.0},
        {Drum(HatClosed, 11), hats, 0.25, 0.3, 0.3, 0.05, 0.0},
        {Drum(HatOpen, 13), Rests(16, 16) + RepeatSteps(". . x . . . x . . . x . . . x . ", 16), 0.25, 0.2,
         -0.3, 0.05, 0.0},
        {Drum(Crash, 19), RepeatSteps("X " + RepeatSteps(".", 8 * 16 - 1), 4), 0.25, 0.3, 0.2, 0.2, 0.0},
    };
    return RenderSong(song, true);
}

// The intro flights over the track: a slow, airy build of held pads, a bell figure and a soft pulse,
// D major at 92 BPM, 16 bars (the figure twice). Its loop keeps the flights from falling silent.
StereoBuffer IntroMusic() {
    Song song;
    song.bpm = 92.0;
    song.bars = 16;
    song.roomSize = 0.7;
    // Chords, roots and bells are parallel lists indexed by the same bar number, so they must keep
    // equal lengths.
    const std::vector<std::string> chords = {"D4+F#4+A4", "B3+D4+F#4", "G3+B3+D4", "A3+C#4+E4",
                                             "D4+F#4+A4", "B3+D4+F#4", "G3+B3+E4", "A3+C#4+E4"};
    const std::vector<std::string> roots = {"D2", "B1", "G2", "A2", "D2", "B1", "E2", "A2"};
    const std::vector<std::string> bells = {
        "A5 . F#5 . D5 . F#5 .", "F#5 . D5 . B4 . D5 .",  "D5 . B4 . G4 . B4 .", "E5 . C#5 . A4 . C#5 .",
        "A5 . F#5 . D6 . A5 .",  "F#5 . D5 . B5 . F#5 .", "E5 . B4 . G5 . E5 .", "C#5 . E5 . A5 . - ."};
    std::string pads, bass, bell;
    // Sixteen bars from eight entries. Bells rest in the first round and play in the second; a
    // change to the list length also needs song.bars and the percussion counts adjusted.
    for (std::size_t bar = 0; bar < 2 * chords.size(); ++bar) {
        const std::size_t at = bar % chords.size();
        pads += chords[at] + " - - - - - - - | ";
        bass += roots[at] + " - - - " + roots[at] + " - - - | ";
        bell += (bar < chords.size() ? std::string(". . . . . . . .") : bells[at]) + " | ";
    }
    // Pads, bass and shaker open, the soft kick joins at bar 5 and the bells at bar 9. The jump
    // back to bar 1 thins it out again.
    song.parts = {
        {Voice(Pad), pads, 0.5, 0.55, 0.0, 0.45, 0.0},
        {Voice(PluckBass), bass, 0.5, 0.5, 0.0, 0.1, 0.0},
        {Voice(Bell), bell, 0.5, 0.3, 0.25, 0.4, 0.3},
        {Drum(Shaker, 23), RepeatSteps(". . x . . . x . . . x . . . x . ", 16), 0.25, 0.15, -0.3, 0.1, 0.0},
        {KickDrum(), Rests(4, 16) + RepeatSteps("x . . . . . . . x . . . . . . . ", 12), 0.25, 0.35, 0.0,
         0.05, 0.0},
    };
    return RenderSong(song, true);
}

// Four bars at 132 BPM last about 7.3 seconds. Brass carries the melody with a quieter bell an
// octave above, and the crash's 64 steps span the whole loop, so it sounds once a round.
StereoBuffer VictoryTune() {
    Song song;
    song.bpm = 132.0;
    song.bars = 4;
    song.roomSize = 0.5;
    const std::string melody =
        Join({"G4 - C5 - E5 - G5 -", "A5 - - G5 F5 - A5 -", "G5 - E5 - D5 - B4 -", "C5 - - - G4 - C5 -"});
    const std::string bass =
        Join({"C3 . G2 . C3 . G2 .", "F2 . C3 . F2 . C3 .", "G2 . D3 . G2 . B2 .", "C3 . G2 . C3 . E3 ."});
    const std::string stabs = Join({OffBeats("C4+E4+G4", "C4+E4+G4"), OffBeats("C4+F4+A4", "C4+F4+A4"),
                                    OffBeats("B3+D4+G4", "B3+D4+G4"), OffBeats("C4+E4+G4", "C4+E4+G4")});
    song.parts = {
        {Voice(Brass), melody, 0.5, 0.7, 0.0, 0.2, 0.0},
        {Voice(Bell, 2.0), melody, 0.5, 0.25, 0.3, 0.3, 0.0},
        {Voice(PluckBass), bass, 0.5, 0.75, 0.0, 0.05, 0.0},
        {Voice(ElectricPiano), stabs, 0.5, 0.35, -0.3, 0.2, 0.0},
        {KickDrum(), "X . . . x . . . X . . . x . . . ", 0.25, 0.7, 0.0, 0.02, 0.0},
        {Drum(Snare, 7), ". . . . X . . . . . . . X . x x ", 0.25, 0.5, 0.0, 0.12, 0.0},
        {Drum(HatClosed, 11), "x . x . x . x . x . x . x . x . ", 0.25, 0.3, 0.3, 0.05, 0.0},
        {Drum(Crash, 19), "X " + RepeatSteps(".", 63), 0.25, 0.3, 0.0, 0.2, 0.0},
    };
    return RenderSong(song, true);
}

} // namespace media
