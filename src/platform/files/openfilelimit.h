#pragma once

#include <QtGlobal>

namespace tarvonel {

// The process's limit on open files: raised once as far as the system lets a process raise it
// by itself, and the room that is left under it for files still to be opened.
class OpenFileLimit {
public:
    // Raises the soft limit on open files to the hard limit (nothing changes when it is there
    // already or the system refuses); returns the soft limit in force afterwards.
    static qint64 raise();
    // How many more files this process can open now: the soft limit less the files open.
    static qint64 room();
};

} // namespace tarvonel
