// Step parsing, note placement, loop wrapping, the room and echo sends, and the master stage.
#include "tools/media/music/Song.h"

#include "tools/media/audio/Instruments.h"
#include "tools/media/audio/Reverb.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace media {

namespace {

// Times stay in beats until RenderSong turns them into samples and seconds. An empty note list
// makes RenderSong call the voice once with 0 Hz.
struct Event {
    std::vector<int> notes; // empty for a drum hit
    double startBeat;
    double lengthBeats;
    double velocity;
};

// Splits on white space. A bar line is dropped when it stands alone, so it takes no time and does
// nothing to check that a bar is full.
std::vector<std::string> Tokens(const std::string& steps) {
    std::vector<std::string> tokens;
    std::istringstream in(steps);
    std::string token;
    while (in >> token)
        if (token != "|") tokens.push_back(token);
    return tokens;
}

// "C4+E4+G4" gives 60, 64 and 67. A stray plus, as in "C4+", leaves an empty name, which
// NoteNumber rejects by throwing.
std::vector<int> ChordNotes(const std::string& token) {
    std::vector<int> notes;
    std::size_t start = 0;
    while (start <= token.size()) {
        const std::size_t plus = token.find('+', start);
        notes.push_back(NoteNumber(token.substr(start, plus - start)));
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return notes;
}

// One pass of the part's steps, repeated until the song's end.
std::vector<Event> Events(const SongPart& part, double songBeats) {
    const std::vector<std::string> tokens = Tokens(part.steps);
    // A string of bar lines or spaces alone yields silence; going on would take a remainder by
    // zero below.
    if (tokens.empty()) return {};
    std::vector<Event> events;
    // A 32-bar song has 128 beats, so half-beat steps give 256. Shorter strings start over and
    // longer ones are cut at the song's end.
    const auto totalSteps = static_cast<std::size_t>(std::llround(songBeats / part.stepBeats));
    for (std::size_t step = 0; step < totalSteps; ++step) {
        const std::string& token = tokens[step % tokens.size()];
        const double beat = static_cast<double>(step) * part.stepBeats;
        if (token == "-") {
            // A hold lengthens the latest event, even across a rest or the seam where the string
            // starts over: at half-beat steps "A5 . -" makes A5 one beat long. With no event
            // before it, it is ignored.
            if (!events.empty()) events.back().lengthBeats += part.stepBeats;
        } else if (token == ".") {
            continue;
        } else if (token == "x" || token == "X") {
            events.push_back({{}, beat, part.stepBeats, token == "X" ? 1.0 : 0.65});
        } else {
            const bool accent = token.back() == '!';
            events.push_back({ChordNotes(accent ? token.substr(0, token.size() - 1) : token), beat,
                              part.stepBeats, accent ? 1.0 : 0.8});
        }
    }
    return events;
}

// Mixes the note in on top of what the bus holds. In a loop, samples past the end continue from
// the start, round again if need be; otherwise they are cut.
void Place(Buffer& bus, const Buffer& note, std::size_t start, bool loop, float gain) {
    for (std::size_t i = 0; i < note.size(); ++i) {
        std::size_t at = start + i;
        if (at >= bus.size()) {
            if (!loop) break;
            at %= bus.size();
        }
        bus[at] += gain * note[i];
    }
}

// A feedback delay: a hit comes out at 0.5 at once, then at 0.175 and about 0.061 with feedback
// 0.35. The first pass over a loop finds silence where the end should feed the start, so two more
// passes recompute it with the tail in place.
Buffer Echo(const Buffer& dry, std::size_t delay, float feedback, bool loop) {
    Buffer wet(dry.size(), 0.0f);
    const int passes = loop ? 3 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (std::size_t i = 0; i < dry.size(); ++i) {
            // The size is added before subtracting because the indices are unsigned: with size 10,
            // delay 3 and i 1 this reads sample 8.
            const std::size_t from = (i + dry.size() - delay % dry.size()) % dry.size();
            const float back = (loop || i >= delay) ? wet[from] : 0.0f;
            wet[i] = dry[i] * 0.5f + back * feedback;
        }
    return wet;
}

} // namespace

int NoteNumber(const std::string& name) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note " + name);
    // The table counts semitones above C because octave numbers change at C. "Bb5" is 11 - 1 + 12
    // * 6 = 82.
    int note = kSemitone[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#') {
        ++note;
        ++at;
    } else if (name[at] == 'b') {
        --note;
        ++at;
    }
    if (at >= name.size()) throw std::invalid_argument("bad note " + name);
    const int octave = std::stoi(name.substr(at));
    return 12 * (octave + 1) + note;
}

std::string RepeatSteps(const std::string& steps, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += steps + " ";
    return out;
}

std::size_t SongLength(const Song& song) {
    return static_cast<std::size_t>(std::llround(song.bars * 4.0 * 60.0 / song.bpm * kSampleRate));
}

// Each event is rendered dry once, then mixed into four buses: left, right, room and echo. The
// effects run on the finished sends, so their cost does not grow with the number of parts.
StereoBuffer RenderSong(const Song& song, bool loop) {
    const std::size_t length = SongLength(song);
    const double samplesPerBeat = 60.0 / song.bpm * kSampleRate;
    const double secondsPerBeat = 60.0 / song.bpm;
    const double songBeats = song.bars * 4.0;
    // Non-looping songs keep room for the last tails.
    const std::size_t busLength = loop ? length : length + Samples(2.5);
    StereoBuffer dry{Buffer(busLength, 0.0f), Buffer(busLength, 0.0f)};
    Buffer roomSend(busLength, 0.0f), echoSend(busLength, 0.0f);

    for (const SongPart& part : song.parts) {
        // Equal-power panning: the squares of the two gains add up to the part gain squared, and a
        // centred part gets 0.707 of it on each side. Pan must stay within -1 and 1, or a square
        // root goes negative.
        const float left = static_cast<float>(part.gain * std::sqrt(0.5 * (1.0 - part.pan)));
        const float right = static_cast<float>(part.gain * std::sqrt(0.5 * (1.0 + part.pan)));
        for (const Event& event : Events(part, songBeats)) {
            // Rounded from the absolute beat, so the error stays within half a sample and does not
            // build up over the song.
            const auto start = static_cast<std::size_t>(std::llround(event.startBeat * samplesPerBeat));
            const double seconds = event.lengthBeats * secondsPerBeat;
            Buffer note;
            if (event.notes.empty()) {
                note = part.voice(0.0, seconds, event.velocity);
            } else {
                for (int midi : event.notes) {
                    Buffer voice = part.voice(Instruments::NoteHz(midi), seconds, event.velocity);
                    // Chord voices may differ in length; growing the buffer with zeros keeps the
                    // sum so far and makes room for the longest.
                    if (note.size() < voice.size()) note.resize(voice.size(), 0.0f);
                    for (std::size_t i = 0; i < voice.size(); ++i)
                        note[i] += voice[i];
                }
            }
            Place(dry.left, note, start, loop, left);
            Place(dry.right, note, start, loop, right);
            // Sends are mono and ignore pan.
            Place(roomSend, note, start, loop, static_cast<float>(part.gain * part.reverbSend));
            Place(echoSend, note, start, loop, static_cast<float>(part.gain * part.echoSend));
        }
    }

    const auto echoDelay = static_cast<std::size_t>(std::llround(samplesPerBeat * 0.75));
    const Buffer echo = Echo(echoSend, echoDelay, 0.35f, loop);
    // Both rooms hear the same mono send; the differing last argument is what sets the two sides
    // apart.
    Reverb roomLeft(static_cast<float>(song.roomSize), 0.5f, 0),
        roomRight(static_cast<float>(song.roomSize), 0.5f, 23);
    const Buffer wetLeft = loop ? roomLeft.WetLoop(roomSend) : roomLeft.Wet(roomSend, 0.0);
    const Buffer wetRight = loop ? roomRight.WetLoop(roomSend) : roomRight.Wet(roomSend, 0.0);

    StereoBuffer out{Buffer(busLength), Buffer(busLength)};
    // The left echo answers a little later than the right, which widens the lead.
    const std::size_t offset = echoDelay / 3;
    // The left side reads the echo a quarter beat late, 0.1 s at 150 BPM. In a loop its first
    // samples come from the end of the echo.
    for (std::size_t i = 0; i < busLength; ++i) {
        float lateEcho = 0.0f;
        if (i >= offset)
            lateEcho = echo[i - offset];
        else if (loop)
            lateEcho = echo[i + busLength - offset];
        out.left[i] = dry.left[i] + wetLeft[i] + 0.8f * lateEcho;
        out.right[i] = dry.right[i] + wetRight[i] + 0.8f * echo[i];
    }
    // Master: soft knee saturation, then both channels to the same peak.
    for (Buffer* channel : {&out.left, &out.right})
        Saturate(*channel, 1.2f);
    // One factor for both channels keeps the stereo balance. It is measured after saturation,
    // which changes the peak, and a silent song skips the division.
    const float peak = std::max(Peak(out.left), Peak(out.right));
    if (peak > 0.0f)
        for (Buffer* channel : {&out.left, &out.right})
            Scale(*channel, 0.89f / peak);
    // A loop is left alone here, since its last sample has to run straight into its first.
    if (!loop)
        for (Buffer* channel : {&out.left, &out.right})
            Declick(*channel, 0.001, 0.3);
    return out;
}

Buffer MonoMix(const StereoBuffer& stereo) {
    Buffer mono(stereo.left.size());
    for (std::size_t i = 0; i < mono.size(); ++i)
        mono[i] = 0.5f * (stereo.left[i] + stereo.right[i]);
    return mono;
}

} // namespace media
