#pragma once

#include "platform/printerlist.h"

namespace tarvonel::test {

// Printers the test says are installed: one, "Test Printer", the default, until told otherwise.
class FakePrinterList : public PrinterList {
public:
    QStringList printers() const override { return m_printers; }
    QString defaultPrinter() const override { return m_default; }

    // The default is the first printer, "" when there is none.
    void set(const QStringList &printers) { set(printers, printers.value(0)); }
    void set(const QStringList &printers, const QString &defaultPrinter)
    {
        m_printers = printers;
        m_default = defaultPrinter;
    }
    void setNone() { set({}); }

private:
    QStringList m_printers{QStringLiteral("Test Printer")};
    QString m_default = QStringLiteral("Test Printer");
};

} // namespace tarvonel::test
