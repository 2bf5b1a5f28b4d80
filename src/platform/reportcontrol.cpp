/*
 * Holds a report control's formula slots, which grow on demand and are looked up by name, and
 * points the report at a printer chosen by its position in the system list. Names compare without
 * regard to case, and the first match wins.
 */
#include "platform/reportcontrol.h"

#include "platform/apperror.h"
#include "platform/printerlist.h"

namespace tarvonel {

void ReportControl::setFormula(int slot, const QString &text)
{
    if (slot < 0)
        throw AppError(AppError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"), m_name);
    // Pads with empty slots, so setting slot 3 on an empty list leaves slots 0 to 2 empty.
    while (m_formulas.size() <= slot)
        m_formulas.append(QString());
    m_formulas[slot] = text;
}

QString ReportControl::formula(int slot) const
{
    return m_formulas.value(slot);
}

namespace {

// Splits "name='value'" into its name and value; false for an empty slot.
bool splitFormula(const QString &text, QString &name, QString &value)
{
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    // No '=' gives -1 and a leading '=' gives 0, so text without a name counts as an empty slot.
    if (eq <= 0)
        return false;
    name = text.left(eq).trimmed();
    value = text.mid(eq + 1).trimmed();
    // Quotes go only when at both ends: 'abc' becomes abc, while 'abc stays.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))
        value = value.mid(1, value.size() - 2);
    return true;
}

} // namespace

QString ReportControl::formulaValue(const QString &name) const
{
    for (const QString &text : m_formulas) {
        QString n, v;
        if (splitFormula(text, n, v) && n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

bool ReportControl::hasFormula(const QString &name) const
{
    for (const QString &text : m_formulas) {
        QString n, v;
        if (splitFormula(text, n, v) && n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void ReportControl::selectPrinter(const PrinterList &printers, int index)
{
    const QStringList names = printers.printers();
    if (index < 0 || index >= names.size())
        throw AppError(AppError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"), m_name);
    // Driver and port are cleared, and only the name comes from the list.
    destination = Destination::Printer;
    printerDriver.clear();
    printerName = names.at(index);
    printerPort.clear();
}

} // namespace tarvonel
