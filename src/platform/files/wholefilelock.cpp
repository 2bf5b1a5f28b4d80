/*
 * Builds one lock request covering the whole file and hands it to fcntl's open-file-description
 * commands: tryExclusive and tryShared try to set it once without waiting, and mayBeHeld asks
 * which lock an exclusive one would meet.
 */
#include "platform/files/wholefilelock.h"

#include <cerrno>
#include <fcntl.h>

namespace tarvonel {

namespace {

struct flock wholeFile(short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0; // to the end of the file, however long it grows
    return lock;
}

WholeFileLock::Result tryLock(int fd, short type)
{
    struct flock lock = wholeFile(type);
    // A call cut short by a signal is simply made again; EAGAIN and EACCES are the conflict
    // answers, and any other errno is Failed.
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
            return WholeFileLock::Result::Locked;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EACCES)
            return WholeFileLock::Result::Held;
        return WholeFileLock::Result::Failed;
    }
}

} // namespace

WholeFileLock::Result WholeFileLock::tryExclusive(int fd)
{
    return tryLock(fd, F_WRLCK);
}

WholeFileLock::Result WholeFileLock::tryShared(int fd)
{
    return tryLock(fd, F_RDLCK);
}

bool WholeFileLock::mayBeHeld(int fd)
{
    // The lock an exclusive one would meet, if any.
    struct flock lock = wholeFile(F_WRLCK);
    int result;
    do {
        result = ::fcntl(fd, F_OFD_GETLK, &lock);
    } while (result != 0 && errno == EINTR);
    // A query that fails counts as held, so an unknown state is never read as free.
    return result != 0 || lock.l_type != F_UNLCK;
}

} // namespace tarvonel
