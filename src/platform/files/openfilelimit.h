#pragma once

#include <QtGlobal>

namespace tarvonel {

// The process's limit on open files: raised as far as the system lets a process raise it
// by itself, and the room that is left under it for files still to be opened.
class OpenFileLimit {
public:
    // Raises the soft limit on open files to the hard limit; false when it was there already or
    // the system refused.
    static bool raise();
    // How many more files this process can open now: the soft limit less the files open.
    static qint64 room();
};

} // namespace tarvonel
