// A tiny tracker: parts are strings of steps (a note such as "C5" or a chord "C4+E4+G4" starts, "-" holds
// it, "." rests, "x"/"X" hit a drum softly/hard, "|" only separates bars), each played by an instrument.
// Songs render to whole bars; a looping song wraps every tail (notes, echoes, room) back into its start so
// the loop point cannot be heard.
#pragma once

#include "tools/media/audio/Buffer.h"
#include "tools/media/audio/SoundFile.h"

#include <functional>
#include <string>
#include <vector>

namespace media {

// Renders one note: frequency (Hz, 0 for drums), held length in seconds, velocity 0..1.
using NoteVoice = std::function<Buffer(double hz, double seconds, double velocity)>;

struct SongPart {
    NoteVoice voice;
    std::string steps;
    double stepBeats = 0.5; // 0.5 = eighth notes, 0.25 = sixteenths
    double gain = 1.0;
    double pan = 0.0;         // -1 left .. 1 right
    double reverbSend = 0.15; // share of the part sent to the room
    double echoSend = 0.0;    // share sent to the dotted-eighth echo
};

struct Song {
    double bpm = 120.0;
    int bars = 8; // four beats each
    std::vector<SongPart> parts;
    double roomSize = 0.6;
};

// Length of a song in samples: its bars at its tempo, rounded once.
std::size_t SongLength(const Song& song);
StereoBuffer RenderSong(const Song& song, bool loop);
Buffer MonoMix(const StereoBuffer& stereo);

// Note number of a name such as "C4", "F#3" or "Bb5" (C4 = 60); throws on anything else.
int NoteNumber(const std::string& name);
std::string RepeatSteps(const std::string& steps, int times);

} // namespace media
