/*
 * Measures a started process up to its window's first paint and reads the measurement back.
 * reportPainted puts a temporary event filter on the window and runs the event loop until a paint
 * arrives. It then prints one line with the processor time, the peak resident memory and the box
 * texts. parse finds that line in captured output and splits it into Figures, and trivial builds
 * the plain window used as the floor.
 */
#include "floor/startedwindow.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <cstdio>
#include <sys/resource.h>

namespace tarvonel::bench::StartedWindow {

namespace {

// Notes the window's first paint.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

qint64 peakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    // When /proc cannot be read, the peak reads as 0.
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

double processCpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval &t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    // User plus system time of the whole process, each converted to milliseconds.
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

} // namespace

int reportPainted(QWidget &window, const QStringList &boxes)
{
    PaintWatch watch;
    window.installEventFilter(&watch);
    // The paint itself runs inside the event that announces it; once the loop returns it is done.
    for (int i = 0; i < 1000 && !watch.painted; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // A last pass handles whatever is still queued, including when the wait gave up after 1000
    // rounds of up to 10 ms.
    QCoreApplication::processEvents();
    window.removeEventFilter(&watch);
    QString shown = boxes.join(QStringLiteral(" | "));
    // Line breaks inside box texts are blanked so the report stays on one line, which parse needs.
    shown.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::printf("painted=%d cpu=%.3f peak=%lld boxes=%s\n", watch.painted ? 1 : 0, processCpuMilliseconds(),
                static_cast<long long>(peakResidentKb()), shown.toUtf8().constData());
    std::fflush(stdout);
    // Exit status 1 when no paint was seen within the wait.
    return watch.painted ? 0 : 1;
}

int trivial(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Trivial"));
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    window.setCentralWidget(new QLabel(QStringLiteral("A trivial Qt window")));
    window.resize(795, 475);
    window.show();
    return reportPainted(window);
}

bool parse(const QByteArray &output, Figures &figures)
{
    for (const QByteArray &line : output.split('\n')) {
        // Only a painted report counts; any other line, an unpainted report included, is skipped.
        if (!line.startsWith("painted=1 "))
            continue;
        const int cpu = line.indexOf(" cpu=");
        const int peak = line.indexOf(" peak=");
        const int boxes = line.indexOf(" boxes=");
        if (cpu < 0 || peak < 0 || boxes < 0)
            return false;
        // Each value runs from just after its key to the space before the next key: in "painted=1
        // cpu=12.5 peak=900 boxes=", cpu + 5 lands on 12.5, and peak - cpu - 5 is its length.
        figures.cpuMilliseconds = line.mid(cpu + 5, peak - cpu - 5).toDouble();
        figures.peakKb = line.mid(peak + 6, boxes - peak - 6).toLongLong();
        const QString shown = QString::fromUtf8(line.mid(boxes + 7)).trimmed();
        // An empty boxes field gives no boxes rather than one empty entry.
        figures.boxes = shown.isEmpty() ? QStringList() : shown.split(QStringLiteral(" | "));
        return true;
    }
    return false;
}

} // namespace tarvonel::bench::StartedWindow
