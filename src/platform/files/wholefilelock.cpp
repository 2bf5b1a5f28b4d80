#include "platform/files/wholefilelock.h"

#include <cerrno>
#include <fcntl.h>

namespace tarvonel {

WholeFileLock::Result WholeFileLock::tryExclusive(int fd)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0; // to the end of the file, however long it grows
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
            return Result::Locked;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EACCES)
            return Result::Held;
        return Result::Failed;
    }
}

} // namespace tarvonel
