// The benchmark's count of heap allocations, so a frame's own can be read off.
#pragma once

namespace game::bench {

// Every `operator new` of the process so far.
long HeapAllocations();

} // namespace game::bench
