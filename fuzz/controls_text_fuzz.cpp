// Fuzzes the stored controls: any text reads without an error into controls every set may hold, and those
// written out read back the same without a problem.
#include "game/input/Controls.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using game::Controls;
    std::vector<std::string> problems;
    const Controls controls =
        Controls::FromText(std::string(reinterpret_cast<const char*>(data), size), problems);
    for (int set = 0; set < Controls::kSetCount; ++set)
        for (int action = 0; action < Controls::kActionCount; ++action)
            for (int index = 0; index < Controls::kSlotCount; ++index) {
                const auto slotSet = static_cast<Controls::Set>(set);
                const Controls::Slot slot{slotSet, static_cast<Controls::Action>(action), index};
                if (Controls::Check(slotSet, controls.Get(slot)) != Controls::Verdict::Fits) std::abort();
            }
    std::vector<std::string> again;
    if (!(Controls::FromText(controls.ToText(), again) == controls) || !again.empty()) std::abort();
    return 0;
}
