#pragma once

#include "platform/launcher.h"

#include <functional>
#include <vector>

namespace tarvonel::test {

// A launcher that records each program it is asked to start and starts nothing (unless
// reallyStart is set: then it starts it too).
class RecordingLauncher : public Launcher {
public:
    struct Started {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };

    bool start(const QString &program, const QStringList &arguments = {}, const QString &workingFolder = {}) override
    {
        if (onStart)
            onStart(program);
        started.push_back({program, arguments, workingFolder});
        if (reallyStart)
            return Launcher::start(program, arguments, workingFolder);
        return succeed;
    }

    std::vector<Started> started;
    bool succeed = true; // what start() answers
    bool reallyStart = false;
    std::function<void(const QString &program)> onStart; // runs first, when set
};

} // namespace tarvonel::test
