#pragma once

#include <QString>

namespace tarvonel {

// Where a long exchange operation shows how far it got: the main menu's status label. The
// operation runs on the program's only thread, so each caption is shown (and painted) at once.
class ProgressReport {
public:
    virtual ~ProgressReport() = default;
    // Sets the caption, makes the label visible and repaints it.
    virtual void show(const QString &caption) = 0;
    virtual void hide() = 0;
};

} // namespace tarvonel
