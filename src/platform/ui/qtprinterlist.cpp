/*
 * Passes Qt's printer names and default printer name straight through from QPrinterInfo.
 */
#include "platform/ui/qtprinterlist.h"

#include <QPrinterInfo>

namespace tarvonel {

QStringList QtPrinterList::printers() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString QtPrinterList::defaultPrinter() const
{
    return QPrinterInfo::defaultPrinterName();
}

} // namespace tarvonel
