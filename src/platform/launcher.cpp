/*
 * Starts the program detached through QProcess; true only says that it started.
 */
#include "platform/launcher.h"

#include <QProcess>

namespace tarvonel {

bool Launcher::start(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    return QProcess::startDetached(program, arguments, workingFolder);
}

} // namespace tarvonel
