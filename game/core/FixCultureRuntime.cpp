// The invariant culture for the whole process.
#include "game/core/FixCultureRuntime.h"

#include <clocale>
#include <locale>

namespace game::FixCultureRuntime {

void FixCulture() {
    // The configuration reader and writer are locale-free already (from_chars / to_chars); this covers
    // everything else that formats numbers (streams, printf-style calls, libraries), so that a user locale
    // with "," as decimal point cannot change a saved or displayed number. The locale is process-wide,
    // which here means the main thread: the game has no other.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}

} // namespace game::FixCultureRuntime
