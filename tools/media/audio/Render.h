// Renders a function of time (seconds) into a mono buffer.
#pragma once

#include "tools/media/audio/Buffer.h"

namespace media {

template <typename Sample>
Buffer Render(double seconds, Sample&& sample) {
    Buffer out(Samples(seconds));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(sample(SecondsAt(i)));
    return out;
}

} // namespace media
