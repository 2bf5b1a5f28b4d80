#pragma once

namespace tarvonel {

// Takes an exclusive POSIX record lock over a whole open file, without waiting. The lock is an
// open-file-description lock: it belongs to that open file (not to the process), conflicts with
// every other open of the file in this or any other program, is carried by network file systems
// that pass POSIX locks between computers, and ends when the file is closed or the process ends.
class WholeFileLock {
public:
    enum class Result {
        Locked, // the lock is ours
        Held,   // another open of the file holds a lock on it
        Failed, // the lock could not be taken (errno says why; e.g. a share without locks)
    };

    static Result tryExclusive(int fd);
};

} // namespace tarvonel
