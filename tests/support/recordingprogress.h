#pragma once

#include "exchange/progressreport.h"

#include <QStringList>

namespace tarvonel::test {

// The status label: records every caption shown and whether it is visible.
class RecordingProgress : public ProgressReport {
public:
    void show(const QString &caption) override
    {
        captions << caption;
        visible = true;
    }
    void hide() override { visible = false; }
    QStringList captions;
    bool visible = false;
};

} // namespace tarvonel::test
