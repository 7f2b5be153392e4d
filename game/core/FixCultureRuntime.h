// Makes the process read and write numbers with "." as decimal point and no grouping, whatever the user's
// locale.
#pragma once

namespace game::FixCultureRuntime {

// Call once at start-up, before the first scene and before any text is read or written.
void FixCulture();

} // namespace game::FixCultureRuntime
