#pragma once

namespace tarvonel::db {

// How long every connection the program opens waits for another connection's lock on a file
// before giving up with 3260. Another copy of the program on the same data folder holds a read
// lock while it reads (a report, a list, a copy of the file), and a write waits for it to end:
// the wait is long enough for such a read, so that a write after a delivered order file or a
// saved order is not lost to a moment's reading elsewhere.
inline constexpr int BusyWaitMs = 5000;

} // namespace tarvonel::db
