/*
 * Shows a report's pages in a QPrintPreviewWidget inside a dialog with Print and Close buttons.
 * The widget asks for pages through paintRequested, and paint hands that to ReportRunner::paint.
 * The preview therefore draws with the same code, page setup and printer resolution as real
 * printing. Print calls the action given at construction with the dialog's own copy of the
 * document.
 */
#include "platform/ui/reportpreview.h"

#include "platform/ui/errorboundary.h"
#include "platform/ui/reportrunner.h"

#include <QHBoxLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvonel {

ReportPreview::ReportPreview(Prompts &prompts, ReportDocument document, PrintAction print, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , m_document(std::move(document))
    , m_print(std::move(print))
{
    setObjectName("ReportPreview");
    setWindowTitle(m_document.title());

    // The dialog owns the printer, and the preview widget only points at it, so the printer must
    // outlive m_view.
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setOutputFormat(QPrinter::PdfFormat); // pages as they print, with or without a printer
    // The same Letter size, orientation and margins as print() and writePdf() use, so the preview
    // breaks pages where the printout does.
    ReportRunner::setUpPage(*m_printer, m_document);
    m_view = new QPrintPreviewWidget(m_printer.get(), this);
    m_view->setObjectName("PreviewPages");
    // The widget emits this whenever it needs the pages again, for example after updatePreview or
    // a change of zoom.
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paint);

    auto *printButton = new QPushButton("&Print", this);
    printButton->setObjectName("cmdPrint");
    auto *closeButton = new QPushButton("&Close", this);
    closeButton->setObjectName("cmdClose");
    closeButton->setDefault(true);
    // Print goes through connectGuarded with the prompts, so a failure of the print action is
    // shown and the window stays open.
    connectGuarded(printButton, &QPushButton::clicked, this, prompts, &ReportPreview::printClicked);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(printButton);
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);
    resize(860, 900);
    // The size is set before fitting, so the first page is scaled to the dialog's starting size;
    // updatePreview then asks for the pages and pageCount has its value.
    m_view->fitInView();
    m_view->updatePreview();
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::pageCount() const
{
    return m_view->pageCount();
}

void ReportPreview::paint(QPrinter *printer)
{
    ReportRunner::paint(m_document, *printer);
}

void ReportPreview::printClicked()
{
    m_print(m_document);
}

} // namespace tarvonel
