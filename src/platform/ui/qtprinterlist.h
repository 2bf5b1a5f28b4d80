#pragma once

#include "platform/printerlist.h"

namespace tarvonel {

// The printers the system has, as Qt's print support reports them.
class QtPrinterList : public PrinterList {
public:
    QStringList printers() const override;
    QString defaultPrinter() const override;
};

} // namespace tarvonel
