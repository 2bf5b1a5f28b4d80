// bench_startup [folder]: the program's start-up, from starting the process to the main menu
// painted, beside a trivial Qt window (a program of its own, linked with Qt Widgets alone, that
// shows one main window with a menu and a label). Each start is a fresh process; program and
// floor take turns at going first. Also the peak memory of each at that moment, and a trivial
// window shown by this program's own executable (every library of the program loaded, none of its
// work done), which tells how much of the start-up is the loading of libraries. The sample
// installation is built in `folder` (which must not hold one) or in a temporary folder.
#include "app/windows/mainmenu.h"
#include "floor/startedwindow.h"
#include "platform/clock.h"
#include "platform/launcher.h"
#include "platform/services.h"
#include "platform/ui/modalrunner.h"
#include "platform/ui/moduleresize.h"
#include "platform/ui/qtprinterlist.h"
#include "schema/sampleinstallation.h"
#include "shared/sharedstate.h"
#include "shared/windows/uicontext.h"
#include "support/quietprompts.h"
#include "support/report.h"
#include "support/timings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstring>
#include <memory>

using namespace tarvonel;
using namespace tarvonel::bench;

namespace {

constexpr int Starts = 15;
constexpr double TimeGoal = 1.5;
constexpr double MemoryGoal = 1.5;

QTextStream out(stdout);

// The program as main() starts it, with boxes that answer themselves (the machine may have no
// printer) and the real printers, clock and launcher.
int startProgram(int argc, char **argv, const QString &programFolder)
{
    QApplication app(argc, argv);
    SharedState state;
    QuietPrompts prompts;
    Clock clock;
    QtPrinterList printers;
    Launcher launcher;
    ModalRunner modal;
    Services services{prompts, clock, printers, launcher};
    UiContext context{state, services, modal};
    ModuleResize resize(state, prompts);
    context.resize = &resize;

    MainMenu mainMenu(context);
    mainMenu.load(programFolder);
    mainMenu.show();
    return StartedWindow::reportPainted(mainMenu, prompts.shown);
}

// One start: the time from the process's start to its report, the processor time and peak
// memory it reports, and the boxes it showed.
struct Start {
    double milliseconds = 0;
    StartedWindow::Figures figures;
};

Start startOnce(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    QByteArray output;
    while (!output.contains('\n') && process.waitForReadyRead(60000))
        output += process.readAllStandardOutput();
    Start start;
    start.milliseconds = double(timer.nsecsElapsed()) / 1e6;
    process.waitForFinished(60000);
    output += process.readAllStandardOutput();
    if (!StartedWindow::parse(output, start.figures)) {
        out << program << " " << arguments.join(' ') << " gave no figures: " << output << "\n";
        std::exit(1);
    }
    return start;
}

struct Series {
    Timings time;
    Timings memory; // peak resident memory in kB, kept as samples
    QStringList boxes;

    void add(const Start &start)
    {
        time.add(start.milliseconds, start.figures.cpuMilliseconds);
        memory.add(double(start.figures.peakKb));
        boxes = start.figures.boxes;
    }
};

void memoryLine(const QString &name, const Series &series, const Series &floor, double goal)
{
    const double ratio = series.memory.median() / floor.memory.median();
    out << "  " << name.leftJustified(52, QLatin1Char(' '))
        << QString::number(series.memory.median(), 'f', 0).rightJustified(9) << " kB  "
        << QString::number(ratio, 'f', 2) << "x floor";
    if (goal > 0)
        out << "  " << Report::verdict(ratio, goal);
    out << "\n";
    out.flush();
}

int run(int argc, char **argv, const QString &root)
{
    QCoreApplication app(argc, argv);
    Report report(out);
    QuietPrompts prompts;
    schema::SampleInstallation sample(root);
    sample.buildUpgraded(prompts);
    const QString self = QCoreApplication::applicationFilePath();
    const QString floorProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_trivialwindow");

    report.heading(QStringLiteral("Start-up to the main menu painted, %1 starts each (platform %2; floor: a trivial Qt "
                                  "window, a program of its own linked with Qt Widgets alone)")
                       .arg(Starts)
                       .arg(qEnvironmentVariable("QT_QPA_PLATFORM")));
    Series floor;
    Series sameBinary;
    Series program;
    for (int i = 0; i < Starts; ++i) {
        // Turns at going first, so that neither always meets the files' cache cold.
        if (i % 2 == 0)
            floor.add(startOnce(floorProgram, {}));
        program.add(startOnce(self, {QStringLiteral("--program"), sample.programPath()}));
        sameBinary.add(startOnce(self, {QStringLiteral("--trivial")}));
        if (i % 2 == 1)
            floor.add(startOnce(floorProgram, {}));
    }
    report.floor(QStringLiteral("trivial Qt window"), floor.time);
    report.figure(QStringLiteral("program to its main menu, painted"), program.time, floor.time, TimeGoal);
    report.figure(QStringLiteral("  the trivial window in the program's executable"), sameBinary.time, floor.time);
    report.heading(QStringLiteral("Peak memory (resident) when the window is painted"));
    memoryLine(QStringLiteral("trivial Qt window"), floor, floor, 0);
    memoryLine(QStringLiteral("program to its main menu"), program, floor, MemoryGoal);
    memoryLine(QStringLiteral("  the trivial window in the program's executable"), sameBinary, floor, 0);
    report.heading(QStringLiteral("Checks"));
    report.note(QStringLiteral("boxes shown by the program's start-up: %1")
                    .arg(program.boxes.isEmpty() ? QStringLiteral("none") : program.boxes.join(QStringLiteral(" | "))));
    report.note(QStringLiteral("goals: start-up <= %1x floor, peak memory <= %2x floor").arg(TimeGoal).arg(MemoryGoal));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 2 && std::strcmp(argv[1], "--program") == 0)
        return startProgram(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc > 1 && std::strcmp(argv[1], "--trivial") == 0)
        return StartedWindow::trivial(argc, argv);
    QString root;
    std::unique_ptr<QTemporaryDir> temporary;
    if (argc > 1) {
        root = QString::fromLocal8Bit(argv[1]);
    } else {
        temporary = std::make_unique<QTemporaryDir>(QDir::currentPath() + QStringLiteral("/bench_startup-XXXXXX"));
        if (!temporary->isValid()) {
            out << "cannot make a temporary folder\n";
            return 1;
        }
        root = temporary->path();
    }
    return run(argc, argv, root);
}
