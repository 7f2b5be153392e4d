// Mono sample buffers at the game's sound rate, and the few whole-buffer operations every recipe needs.
#pragma once

#include <cstddef>
#include <vector>

namespace media {

inline constexpr int kSampleRate = 44100;

using Buffer = std::vector<float>;

// Number of samples in a duration, rounded to the nearest sample.
std::size_t Samples(double seconds);
double SecondsAt(std::size_t index);

Buffer Silence(double seconds);
// Adds source into target starting at a time offset, growing the target when the source runs past it.
void MixInto(Buffer& target, const Buffer& source, double atSeconds, float gain = 1.0f);
void Scale(Buffer& buffer, float gain);
float Peak(const Buffer& buffer);
// Scales the buffer so its largest magnitude becomes peak (nothing happens to a silent buffer).
void Normalize(Buffer& buffer, float peak);
// Short linear ramps at both ends, so one-shots start and stop without a click.
void Declick(Buffer& buffer, double fadeInSeconds = 0.002, double fadeOutSeconds = 0.01);
// Gentle saturation: tanh(drive * x) / tanh(drive), keeps unit input at unit output.
void Saturate(Buffer& buffer, float drive);
// Cuts the tail after the last sample louder than threshold (a reverb's inaudible end), keeping a short
// fade so the cut cannot click.
void TrimSilence(Buffer& buffer, float threshold = 0.0015f);
// Turns a loop so it starts where the wave is quietest and flattest. The loop stays the same cycle;
// only its first sample moves to a point where a restart or a seam is least exposed.
void RotateToQuietPoint(Buffer& loop);
// Removes a constant offset (long loops built from asymmetric pulses drift off zero).
void RemoveDc(Buffer& buffer);

} // namespace media
