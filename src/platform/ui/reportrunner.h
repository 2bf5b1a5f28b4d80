#pragma once

#include "platform/reports/reportdocument.h"
#include "platform/ui/windowservices.h"

#include <QString>

class QPrinter;
class QTextDocument;

namespace tarvonel
{

class ReportControl;
class ReportLibrary;
namespace db
{
class Database;
}

// Runs a report control: builds the document of its report file from the library and sends it
// where the control says: a preview window (shown through the modal runner, with a Print
// button), a printer (the control's printer, else the system's default, with the control's
// copies), or a PDF file. Every destination draws the same HTML rendering. Failures are errors
// (number and description) raised to the caller.
class ReportRunner
{
public:
    ReportRunner(WindowServices window, const ReportLibrary &library);

    void run(ReportControl &control, db::Database &db);

    // Prints a built document on the control's printer with its copies.
    void print(const ReportDocument &document, const ReportControl &control) const;
    // Writes a built document as a PDF file.
    static void writePdf(const ReportDocument &document, const QString &path);

    // The document as Qt lays it out for printing and preview.
    static void layOut(const ReportDocument &document, QTextDocument &text);
    static void setUpPage(QPrinter &printer);

private:
    WindowServices m_window;
    const ReportLibrary &m_library;
};

} // namespace tarvonel
