#include "platform/ui/reportrunner.h"

#include "platform/apperror.h"
#include "platform/reportcontrol.h"
#include "platform/reports/reportlibrary.h"
#include "platform/ui/reportpreview.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QTextDocument>

namespace tarvonel
{

ReportRunner::ReportRunner(WindowServices window, const ReportLibrary &library) : m_window(window), m_library(library)
{
}

void ReportRunner::run(ReportControl &control, db::Database &db)
{
    const ReportDocument document = m_library.build(db, control);
    switch (control.destination) {
    case ReportControl::Destination::Window: {
        ReportPreview preview(m_window.prompts(), document,
                              [this, &control](const ReportDocument &d) { print(d, control); });
        m_window.modal.run(preview);
        break;
    }
    case ReportControl::Destination::Printer:
        print(document, control);
        break;
    case ReportControl::Destination::File:
        writePdf(document, control.printFileName);
        break;
    }
}

void ReportRunner::layOut(const ReportDocument &document, QTextDocument &text)
{
    text.setHtml(document.toHtml());
}

void ReportRunner::setUpPage(QPrinter &printer)
{
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

void ReportRunner::print(const ReportDocument &document, const ReportControl &control) const
{
    QString name = control.printerName;
    if (name.isEmpty())
        name = m_window.printers().defaultPrinter();
    if (name.isEmpty())
        name = m_window.printers().printers().value(0);
    if (name.isEmpty())
        throw AppError(AppError::NoPrinter, QStringLiteral("No printer is installed."));

    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(name);
    if (!printer.isValid())
        throw AppError(AppError::NoPrinter, QStringLiteral("The printer %1 is not available.").arg(name), name);
    setUpPage(printer);
    printer.setDocName(document.title());
    printer.setCopyCount(std::max(1, control.copiesToPrinter));
    QTextDocument text;
    layOut(document, text);
    text.print(&printer);
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        throw AppError(AppError::NoPrinter, QStringLiteral("The printer %1 did not take the report.").arg(name), name);
}

void ReportRunner::writePdf(const ReportDocument &document, const QString &path)
{
    if (path.isEmpty())
        throw AppError(AppError::PathNotFound, QStringLiteral("No file was named for the report."));
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        throw AppError(AppError::PathNotFound, QStringLiteral("Path not found: %1").arg(path), path);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    setUpPage(printer);
    printer.setDocName(document.title());
    QTextDocument text;
    layOut(document, text);
    text.print(&printer);
    if (printer.printerState() == QPrinter::Error || !QFileInfo::exists(path))
        throw AppError(AppError::PermissionDenied, QStringLiteral("The file %1 could not be written.").arg(path), path);
}

} // namespace tarvonel
