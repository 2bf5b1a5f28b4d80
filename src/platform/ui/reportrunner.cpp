/*
 * Builds reports and sends them to a preview window, a printer or a PDF file. run asks the report
 * library for the document, then picks one of these by the control's destination. Every
 * destination lays the report out with setUpPage and draws it with paint. paint lays the HTML out
 * in page-high slices, with a running head, "continued" captions from continuedTables and page
 * numbers. print and writePdf check the printer's state after paint and turn any failure into an
 * AppError.
 */
#include "platform/ui/reportrunner.h"

#include "platform/apperror.h"
#include "platform/reportcontrol.h"
#include "platform/reports/reportlibrary.h"
#include "platform/ui/reportpreview.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace tarvonel {

ReportRunner::ReportRunner(WindowServices window, const ReportLibrary &library) : m_window(window), m_library(library)
{
}

void ReportRunner::run(ReportControl &control, db::Database &db)
{
    // The document is built before the destination is looked at, so a build error is thrown before
    // any window or printer is touched.
    const ReportDocument document = m_library.build(db, control);
    switch (control.destination) {
    case ReportControl::Destination::Window: {
        // The lambda holds control by reference; this is valid because the preview runs modally
        // and is destroyed before run returns.
        ReportPreview preview(m_window.prompts(), document,
                              [this, &control](const ReportDocument &d) { print(d, control); });
        // An empty windowTitle keeps the document's title, which the preview set for itself.
        if (!control.windowTitle.isEmpty())
            preview.setWindowTitle(control.windowTitle);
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

// Every report is Letter size with 12 mm margins on all sides; only the orientation comes from the
// document.
void ReportRunner::setUpPage(QPrinter &printer, const ReportDocument &document)
{
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(document.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

// A table gets a caption on each page boundary it crosses. For example, with a page height of 1000
// and a table from 800 to 1500, page 1's boundary at 1000 falls inside it, so page 1's entry
// becomes the caption plus " (continued)". Entry 0 is always empty, because the loop starts at
// page 1.
QStringList ReportRunner::continuedTables(const ReportDocument &document, QTextDocument &text, qreal pageHeight,
                                          int pages)
{
    // The document's tables are the root frame's child frames, in the order of the HTML.
    const QStringList captions = document.continuedCaptions();
    QStringList heads(pages);
    int index = 0;
    for (QTextFrame *frame : text.rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        // Captions are matched to tables in order, so a table with no caption of its own (value()
        // past the end gives an empty string) gets no running caption.
        const QString caption = captions.value(index++);
        if (caption.isEmpty())
            continue;
        const QRectF box = text.documentLayout()->frameBoundingRect(table);
        for (int page = 1; page < pages; ++page) {
            // The strict comparisons mean a table that ends exactly on a boundary is not marked as
            // continued.
            if (box.top() < page * pageHeight && box.bottom() > page * pageHeight)
                heads[page] = caption + QStringLiteral(" (continued)");
        }
    }
    return heads;
}

void ReportRunner::paint(const ReportDocument &document, QPrinter &printer)
{
    QPainter painter;
    // When begin fails, nothing is drawn; print and writePdf detect this through the printer's
    // state or the missing file.
    if (!painter.begin(&printer))
        return; // the printer's state tells the caller
    const QFont pageFont(QStringLiteral("DejaVu Sans"), 8);
    const QFontMetricsF metrics(pageFont, &printer);
    // The paint rectangle is measured in device pixels at the printer's resolution, so every
    // length below is in the same printer pixels as the text layout.
    const QRectF area(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    // A band above the text for the running head (pages after the first) and one below it for
    // the page number (every page of a report of several).
    const qreal headBand = metrics.height() * 2.2;
    const qreal footBand = metrics.height() * 1.8;
    const QSizeF body(area.width(), area.height() - headBand - footBand);

    QTextDocument text;
    text.documentLayout()->setPaintDevice(&printer);
    text.setDocumentMargin(0);
    // A line breaks between words only: a name too long for its column never loses a letter to
    // the next line.
    QTextOption breaking = text.defaultTextOption();
    breaking.setWrapMode(QTextOption::WordWrap);
    text.setDefaultTextOption(breaking);
    text.setHtml(document.toHtml());
    text.setPageSize(body);
    // A document that lays out to no pages still prints one, so the loops below always draw at
    // least one page.
    const int pages = std::max(1, text.pageCount());
    const QStringList continued = continuedTables(document, text, body.height(), pages);

    // A printer that makes copies itself gets the pages once; otherwise each copy is drawn in
    // full, one after another.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    painter.setFont(pageFont);
    for (int copy = 0; copy < copies; ++copy) {
        for (int page = 0; page < pages; ++page) {
            // newPage comes before every page except the very first of the first copy, since
            // begin() has already opened one page.
            if (copy > 0 || page > 0)
                printer.newPage();
            if (page > 0) {
                const QRectF head(0, 0, area.width(), metrics.height());
                QString name = document.title();
                // The head is the title, then the running head and this page's continued caption,
                // each only when not empty, separated by four spaces.
                for (const QString &part : {document.runningHead(), continued.value(page)}) {
                    if (!part.isEmpty())
                        name += QStringLiteral("    ") + part;
                }
                painter.drawText(head, Qt::AlignLeft | Qt::AlignVCenter, name);
                const qreal rule = metrics.height() * 1.3;
                painter.drawLine(QPointF(0, rule), QPointF(area.width(), rule));
            }
            if (pages > 1)
                painter.drawText(QRectF(0, area.height() - metrics.height(), area.width(), metrics.height()),
                                 Qt::AlignRight | Qt::AlignVCenter,
                                 QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages));

            painter.save();
            // The shift maps this page's slice of the document to just below the head band. For
            // example, with a head band of 50 and a body height of 1000, page 2 moves up by 1950,
            // so document y 2000 lands at page y 50.
            painter.translate(0, headBand - page * body.height());
            QAbstractTextDocumentLayout::PaintContext context;
            // The clip is given in document coordinates, so only this page's slice of the text is
            // drawn and nothing from the pages next to it.
            context.clip = QRectF(QPointF(0, page * body.height()), body);
            painter.setClipRect(context.clip);
            text.documentLayout()->draw(&painter, context);
            painter.restore();
        }
    }
}

void ReportRunner::print(const ReportDocument &document, const ReportControl &control) const
{
    // The printer is chosen as the control's printer, then the system default, then the first
    // installed printer.
    QString name = control.printerName;
    if (name.isEmpty())
        name = m_window.printers().defaultPrinter();
    if (name.isEmpty())
        name = m_window.printers().printers().value(0);
    if (name.isEmpty())
        throw AppError(AppError::NoPrinter, QStringLiteral("No printer is installed."));

    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(name);
    // A name that does not match an installed printer gives an invalid QPrinter and is reported
    // before anything is laid out.
    if (!printer.isValid())
        throw AppError(AppError::NoPrinter, QStringLiteral("The printer %1 is not available.").arg(name), name);
    setUpPage(printer, document);
    printer.setDocName(document.title());
    // A count below 1 prints one copy; paint decides whether the printer or the drawing loop makes
    // the copies.
    printer.setCopyCount(std::max(1, control.copiesToPrinter));
    paint(document, printer);
    // Only these two states count as failure; paint has no return value, so the printer state is
    // the only signal it leaves.
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        throw AppError(AppError::NoPrinter, QStringLiteral("The printer %1 did not take the report.").arg(name), name);
}

void ReportRunner::writePdf(const ReportDocument &document, const QString &path)
{
    if (path.isEmpty())
        throw AppError(AppError::PathNotFound, QStringLiteral("No file was named for the report."));
    // Only the folder is checked here; a folder that exists but cannot be written shows up after
    // paint as a missing file.
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        throw AppError(AppError::PathNotFound, QStringLiteral("Path not found: %1").arg(path), path);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    setUpPage(printer, document);
    printer.setDocName(document.title());
    paint(document, printer);
    // A file that is absent after painting, or a printer in the error state, means the PDF could
    // not be written, and this is reported as a permission error.
    if (printer.printerState() == QPrinter::Error || !QFileInfo::exists(path))
        throw AppError(AppError::PermissionDenied, QStringLiteral("The file %1 could not be written.").arg(path), path);
}

} // namespace tarvonel
