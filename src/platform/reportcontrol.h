#pragma once

#include <QString>
#include <QStringList>

namespace tarvonel {

class PrinterList;

// The settings of one report control: report file, record selection, formula slots,
// destination, copies and printer. A control keeps every value set on it until it is set again,
// also from one report to the next. Running a report is the printing side's business.
class ReportControl {
public:
    enum class Destination { Window = 0, Printer = 1, File = 2 };

    explicit ReportControl(QString name = {}) : m_name(std::move(name)) {}

    const QString &name() const { return m_name; }

    QString reportFileName;
    QString selectionFormula;
    Destination destination = Destination::Window;
    int copiesToPrinter = 1;
    QString printerDriver;
    QString printerName;
    QString printerPort;

    // Formula slot i ("name='value'", or "" when cleared); slots grow as they are set.
    void setFormula(int slot, const QString &text);
    QString formula(int slot) const;
    const QStringList &formulas() const { return m_formulas; }

    // Prints to the printer at `index` of the system's list: destination printer, that printer's
    // name (the print system addresses a printer by its name alone: driver and port stay empty).
    // An index beyond the list (an empty list: no printer installed) is error 9, "Subscript out of
    // range"; nothing is changed then.
    void selectPrinter(const PrinterList &printers, int index);

private:
    QString m_name;
    QStringList m_formulas;
};

} // namespace tarvonel
