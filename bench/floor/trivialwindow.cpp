// bench_trivialwindow: the floor of bench_startup, a trivial Qt window (a program linked with Qt
// Widgets alone) that reports its figures once its window is painted.
#include "floor/startedwindow.h"

int main(int argc, char **argv)
{
    return tarvonel::bench::StartedWindow::trivial(argc, argv);
}
