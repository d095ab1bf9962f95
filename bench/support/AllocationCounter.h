#pragma once

namespace bench {

// Heap allocations made in this process so far (every benchmark binary counts them through a replaced global new).
long allocationCount();

} // namespace bench
