#pragma once

namespace tarvonel {

// Takes a POSIX record lock over a whole open file, without waiting, or asks about one. The lock
// is an open-file-description lock: it belongs to that open file (not to the process), conflicts
// with every other open of the file in this or any other program, is carried by network file
// systems that pass POSIX locks between computers, and ends when the file is closed or the
// process ends.
class WholeFileLock {
public:
    enum class Result {
        Locked, // the lock is ours
        Held,   // another open of the file holds a lock that keeps this one out
        Failed, // the lock could not be taken (errno says why; e.g. a share without locks)
    };

    // A lock no other open of the file may share.
    static Result tryExclusive(int fd);
    // A lock that any number of opens hold together; it keeps an exclusive one out.
    static Result tryShared(int fd);
    // Whether another open of the file holds a lock on it, asked without taking one; also true
    // when that cannot be told.
    static bool mayBeHeld(int fd);
};

} // namespace tarvonel
