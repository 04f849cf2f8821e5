#pragma once
// Keeps freed heap memory for reuse instead of handing it back to the system page by page.

namespace nolvex {

// The planner reads and drops result sets of a few hundred kilobytes many times a second (a day
// of tasks is ~150 rows of ~1 KB). With the C library's defaults each such block is mapped fresh
// or trimmed off the heap on release, so every page faults in again on the next read, which costs
// several times the read itself. Call once at start, before other threads run.
void keepFreedHeapForReuse();

}  // namespace nolvex
