// The track path component: data only, so it asks the runtime for no frame hooks.
#include "engine/spline/Spline.h"

namespace engine {

Spline::Spline() {
    SkipFrameHooks();
}

} // namespace engine
