#pragma once

#include "exchange/progressreport.h"

class QLabel;

namespace tarvonel {

// The main menu's status label as the progress of an exchange operation: each caption is
// shown and painted at once, since the operation runs in the event handler that started it.
class LabelProgress : public ProgressReport {
public:
    explicit LabelProgress(QLabel *label) : m_label(label) {}
    void show(const QString &caption) override;
    void hide() override;

private:
    QLabel *m_label;
};

} // namespace tarvonel
