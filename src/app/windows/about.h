#pragma once

#include <QDialog>

namespace tarvonel {

struct SharedState;

// The About window: the program's name, version and mode.
class About : public QDialog {
    Q_OBJECT
public:
    About(const SharedState &state, QWidget *parent = nullptr);
};

} // namespace tarvonel
