/*
 * Sets up the Qt application a window benchmark needs and hands its callback a folder to work in:
 * the first command-line argument, or else a new temporary folder named after the benchmark. It
 * also supplies a memory-backed folder and the process's resident memory for the benchmark's
 * reports.
 */
#include "support/windowbenchmain.h"

#include "platform/apperror.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tarvonel::bench {

int windowBenchMain(int argc, char **argv, const QString &name, QTextStream &out,
                    const std::function<int(const QString &folder)> &run)
{
    // The variable is set only when it is empty, so a platform chosen in the environment still
    // wins. It has to be set before QApplication is built, because QApplication reads it then.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() > 1)
            return run(args.at(1));
        // QTemporaryDir replaces the XXXXXX to make the name unique, and by default it removes the
        // folder when dir leaves scope, which happens after run returns.
        QTemporaryDir dir(QDir::currentPath() + QLatin1Char('/') + name + QStringLiteral("-XXXXXX"));
        if (!dir.isValid()) {
            out << "cannot make a temporary folder\n";
            return 1;
        }
        return run(dir.path());
    } catch (const AppError &e) {
        out << "error " << e.number() << ": " << e.description() << " " << e.context() << "\n";
        return 1;
    }
}

QString memoryFolder()
{
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}

QString residentMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    // "VmRSS:" is six characters long, so mid(6) keeps the rest of the line, and trimming turns "
    // 50156 kB" into "50156 kB".
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return QString::fromLatin1(line.mid(6).trimmed());
    return QStringLiteral("?");
}

} // namespace tarvonel::bench
