// Loudness as broadcasters measure it (ITU-R BS.1770): K-weighted mean square in 400 ms blocks, gated at
// -70 LUFS and 10 LU below the mean, summed over the channels; and the dB of a sample peak.
#pragma once

#include "tools/media/audio/Buffer.h"

#include <vector>

namespace media {

// Integrated loudness in LUFS of channels of equal length at a sample rate; -inf for silence.
double IntegratedLoudness(const std::vector<const Buffer*>& channels, int sampleRate = kSampleRate);
double PeakDecibels(const std::vector<const Buffer*>& channels);

// The mix's targets: songs at -16 LUFS integrated, effects with their peak at -3 dBFS.
inline constexpr double kMusicLoudness = -16.0;
inline constexpr double kEffectPeakDecibels = -3.0;

} // namespace media
