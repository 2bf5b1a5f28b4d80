#include "platform/reportcontrol.h"

#include "platform/apperror.h"
#include "platform/printerlist.h"

namespace tarvonel {

void ReportControl::setFormula(int slot, const QString &text)
{
    if (slot < 0)
        throw AppError(AppError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"), m_name);
    while (m_formulas.size() <= slot)
        m_formulas.append(QString());
    m_formulas[slot] = text;
}

QString ReportControl::formula(int slot) const
{
    return m_formulas.value(slot);
}

void ReportControl::selectPrinter(const PrinterList &printers, int index)
{
    const QStringList names = printers.printers();
    if (index < 0 || index >= names.size())
        throw AppError(AppError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"), m_name);
    destination = Destination::Printer;
    printerDriver.clear();
    printerName = names.at(index);
    printerPort.clear();
}

} // namespace tarvonel
