#pragma once

#include "platform/reports/reportselection.h"

#include <QString>
#include <QStringList>

namespace tarvonel {

class PrinterList;

// The settings of one report control: report file, record selection, formula slots,
// destination, copies and printer. A control keeps every value set on it until it is set again,
// also from one report to the next. Running a report is the printing side's business.
class ReportControl {
public:
    // Window: a preview window (from which the salesperson can print); Printer: straight to the
    // printer; File: a PDF file named by printFileName.
    enum class Destination { Window = 0, Printer = 1, File = 2 };

    explicit ReportControl(QString name = {}) : m_name(std::move(name)) {}

    const QString &name() const { return m_name; }

    QString reportFileName;
    ReportSelection selection;
    Destination destination = Destination::Window;
    int copiesToPrinter = 1;
    QString printerDriver;
    QString printerName;
    QString printerPort;
    QString printFileName; // the PDF file of destination File
    QString windowTitle;   // the caption of its preview window; the document's title when empty

    // Formula slot i ("name='value'", or "" when cleared); slots grow as they are set.
    void setFormula(int slot, const QString &text);
    QString formula(int slot) const;
    const QStringList &formulas() const { return m_formulas; }
    // Every slot cleared.
    void clearFormulas() { m_formulas.clear(); }
    // The value of the formula named `name` in any slot ("name='value'"): the text between the
    // quotes, or the rest after "=" when unquoted; "" when no slot names it. Values are only ever
    // shown, never evaluated.
    QString formulaValue(const QString &name) const;
    bool hasFormula(const QString &name) const;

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
