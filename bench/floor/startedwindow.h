#pragma once

#include <QByteArray>
#include <QStringList>

class QWidget;

namespace tarvonel::bench::StartedWindow {

// What a started process reports once its window is painted: its processor time, its peak
// resident memory and the boxes it showed on the way.
struct Figures {
    double cpuMilliseconds = 0;
    qint64 peakKb = 0;
    QStringList boxes;
};

// Runs the event loop until the shown window has been painted, then prints the process's figures
// on one line of the standard output and returns 0 (the process's exit status).
int reportPainted(QWidget &window, const QStringList &boxes = {});
// The floor: a main window with a menu and a label, shown and reported.
int trivial(int argc, char **argv);
// The figures of a report line; false when the output holds none.
bool parse(const QByteArray &output, Figures &figures);

} // namespace tarvonel::bench::StartedWindow
