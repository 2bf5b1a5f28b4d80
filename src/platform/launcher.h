#pragma once

#include <QString>
#include <QStringList>

namespace tarvonel {

// Starts another program (a downloaded update archive, the help viewer) without waiting.
class Launcher {
public:
    virtual ~Launcher() = default;
    virtual bool start(const QString &program, const QStringList &arguments = {}, const QString &workingFolder = {});
};

} // namespace tarvonel
