#pragma once

namespace bench {

// Heap allocations made in this process so far (every benchmark binary counts them through a replaced global new).
long allocationCount();
// Bytes the C heap holds for the process right now (operator new and every library's malloc alike), so a figure
// includes pixels that a library allocates on its own.
long heapBytesInUse();

} // namespace bench
