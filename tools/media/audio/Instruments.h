// Note voices shared by the interface sounds, the jingles and the music: each renders one mono note of a
// frequency and length (seconds) with its own natural tail past the length.
#pragma once

#include "tools/media/audio/Buffer.h"

#include <cstdint>

namespace media::Instruments {

Buffer Bell(double hz, double seconds, double velocity = 1.0);
Buffer Marimba(double hz, double seconds, double velocity = 1.0);
Buffer ElectricPiano(double hz, double seconds, double velocity = 1.0);
Buffer SquareLead(double hz, double seconds, double velocity = 1.0);
Buffer Brass(double hz, double seconds, double velocity = 1.0);
Buffer PluckBass(double hz, double seconds, double velocity = 1.0);
Buffer SynthBass(double hz, double seconds, double velocity = 1.0);
Buffer Pad(double hz, double seconds, double velocity = 1.0);
Buffer Chime(double hz, double seconds, double velocity = 1.0);
Buffer Whistle(double hz, double seconds, double velocity = 1.0);

Buffer Kick(double velocity = 1.0);
Buffer Snare(double velocity = 1.0, std::uint32_t seed = 7);
Buffer HatClosed(double velocity = 1.0, std::uint32_t seed = 11);
Buffer HatOpen(double velocity = 1.0, std::uint32_t seed = 13);
Buffer Clap(double velocity = 1.0, std::uint32_t seed = 17);
Buffer Crash(double velocity = 1.0, std::uint32_t seed = 19);
Buffer Tom(double hz, double velocity = 1.0);
Buffer Shaker(double velocity = 1.0, std::uint32_t seed = 23);

// Frequency of a MIDI note number (A4 = 69 = 440 Hz).
double NoteHz(double midi);

} // namespace media::Instruments
