#pragma once

#include "platform/reports/reportdocument.h"
#include "platform/ui/windowservices.h"

#include <QString>

class QPrinter;
class QTextDocument;

namespace tarvonel {

class ReportControl;
class ReportLibrary;
namespace db {
class Database;
}

// Runs a report control: builds the document of its report file from the library and sends it
// where the control says: a preview window (shown through the modal runner, with a Print
// button), a printer (the control's printer, else the system's default, with the control's
// copies), or a PDF file. Every destination draws the same HTML rendering, page by page, with
// the document's running head (and the table continued there) above every page after the first and the page number
// below every page of a document of several pages. Failures are errors (number and description) raised to the caller.
class ReportRunner {
public:
    ReportRunner(WindowServices window, const ReportLibrary &library);

    void run(ReportControl &control, db::Database &db);

    // Prints a built document on the control's printer with its copies.
    void print(const ReportDocument &document, const ReportControl &control) const;
    // Writes a built document as a PDF file.
    static void writePdf(const ReportDocument &document, const QString &path);

    // The page of the document (Letter, across the page for wide documents) on the printer.
    static void setUpPage(QPrinter &printer, const ReportDocument &document);
    // Draws every page of the document on the printer, as printing and the preview show it.
    static void paint(const ReportDocument &document, QPrinter &printer);

private:
    // Per page of the laid-out text: the caption of the table that runs onto it from the page
    // before, with " (continued)", or "".
    static QStringList continuedTables(const ReportDocument &document, QTextDocument &text, qreal pageHeight,
                                       int pages);

    WindowServices m_window;
    const ReportLibrary &m_library;
};

} // namespace tarvonel
