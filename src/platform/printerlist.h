#pragma once

#include <QString>
#include <QStringList>

namespace tarvonel {

// The printers the system knows. The window side asks Qt; tests say what is installed.
class PrinterList {
public:
    virtual ~PrinterList() = default;
    virtual QStringList printers() const = 0;
    // The default printer's name; "" when the system has no printer.
    virtual QString defaultPrinter() const = 0;
};

} // namespace tarvonel
