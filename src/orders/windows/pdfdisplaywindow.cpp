/*
 * Shows an item's PDF one page at a time in a modal dialog and prints it. ItemSheet m_sheet holds
 * the page number, page count and zoom resolution, and PdfPages m_document holds the open file.
 * Each button or key first changes m_sheet; showPage then renders the current page into the label
 * inside the scroll area, and dispPage rewrites the page caption. Printing runs from printClicked
 * through the print dialog to printPDF, which draws each page with printPage. showItemSheet finds
 * the file, opens it with openPDF and only then runs the window.
 */
#include "orders/windows/pdfdisplaywindow.h"

#include "platform/apperror.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/pdfpages.h"
#include "shared/windows/uicontext.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>

namespace tarvonel {

namespace {

// Pages are printed as pictures of at most this resolution, fitted to the printable area.
constexpr double PrintDotsPerInch = 300.0;

// Buttons are not auto-default, so Enter does not press whichever one has the focus.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, const QFont &font)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFont(font);
    button->setAutoDefault(false);
    return button;
}

// Draws one page on the printer's painter: its picture fitted to the printable area, and its
// words over the picture in clear ink, so that a sheet printed to a PDF file can still be
// searched and copied from.
void printPage(QPainter &painter, QPrinter &printer, const PdfPages &pages, int page)
{
    const QSizeF pageSize = pages.pageSize(page);
    if (pageSize.isEmpty())
        return;
    // The page is fitted by the smaller ratio and centred only across. With a 3000 x 2000
    // printable area and a 500 x 500 page, scale is min(6, 4) = 4, so the page is drawn 2000 wide,
    // shifted (3000 - 2000) / 2 = 500 right and aligned to the top.
    const QSizeF area = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const double scale = std::min(area.width() / pageSize.width(), area.height() / pageSize.height());
    // The picture resolution is the lowest of 300, the printer's own resolution and what
    // ItemSheet::renderResolution gives for this page size at 300.
    const double dpi = std::min(
        {PrintDotsPerInch, double(printer.resolution()), ItemSheet::renderResolution(int(PrintDotsPerInch), pageSize)});

    // Saved here and restored at the end, so the next page starts from the printer's plain
    // coordinates.
    painter.save();
    painter.translate((area.width() - pageSize.width() * scale) / 2.0, 0.0);
    painter.scale(scale, scale); // from here on in the page's points
    // A page whose picture fails to render still gets its invisible words.
    const QImage picture = pages.render(page, dpi);
    if (!picture.isNull())
        painter.drawImage(QRectF(QPointF(0, 0), pageSize), picture);

    painter.setPen(QColor(0, 0, 0, 0));
    const QList<PdfPages::Word> words = pages.words(page);
    for (const PdfPages::Word &word : words) {
        const QRectF box = word.box;
        const QString &text = word.text;
        if (text.isEmpty() || box.width() <= 0.0 || box.height() <= 0.0)
            continue;
        QFont font(QStringLiteral("DejaVu Sans"));
        // The pixel size follows the word box's height in page points, at least 1. The baseline
        // sits one descent above the box bottom.
        font.setPixelSize(std::max(1, qRound(box.height())));
        painter.setFont(font);
        const QFontMetricsF metrics(font, painter.device());
        const double width = metrics.horizontalAdvance(text);
        painter.save();
        painter.translate(box.left(), box.bottom() - metrics.descent());
        // Stretching across makes the text fill its box exactly: a word measuring 50 wide in a
        // 40-wide box is scaled by 0.8.
        if (width > 0.0)
            painter.scale(box.width() / width, 1.0);
        painter.drawText(QPointF(0, 0), text);
        painter.restore();
    }
    painter.restore();
}

} // namespace

PdfDisplayWindow::PdfDisplayWindow(UiContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
{
    setObjectName("pdfDisplay");
    setWindowTitle("Item Sheet");

    const QFont buttonFont = DesignLayout::font("MS Sans Serif", 8.25, false);
    const QFont zoomFont = DesignLayout::font("MS Sans Serif", 18, true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(DesignLayout::px(120), DesignLayout::px(120), DesignLayout::px(120),
                               DesignLayout::px(120));
    layout->setSpacing(DesignLayout::px(120));

    auto *menuBar = new QMenuBar(this);
    menuBar->setObjectName("pdfDisplayMenu");
    layout->setMenuBar(menuBar);
    QMenu *options = menuBar->addMenu("Options");
    options->setObjectName("mnuOptions");
    m_printAction = options->addAction("Print PDF Document");
    m_printAction->setObjectName("mnuPrint");
    // F8 prints from anywhere in the window, like the Print PDF button.
    m_printAction->setShortcut(Qt::Key_F8);

    // The viewer: the page as a picture, scrolled when it is larger than the frame.
    auto *viewerFrame = new QFrame(this);
    viewerFrame->setObjectName("Frame2");
    viewerFrame->setFrameShape(QFrame::StyledPanel);
    auto *viewerLayout = new QVBoxLayout(viewerFrame);
    viewerLayout->setContentsMargins(0, 0, 0, 0);
    m_viewer = new QScrollArea(viewerFrame);
    m_viewer->setObjectName("PDFViewer1");
    // A resizable widget lets the label fill the viewport, so small pages are centred and larger
    // ones scroll. The viewer never takes the keyboard focus.
    m_viewer->setWidgetResizable(true);
    m_viewer->setAlignment(Qt::AlignCenter);
    m_viewer->setBackgroundRole(QPalette::Dark);
    m_viewer->setFocusPolicy(Qt::NoFocus);
    m_pageImage = new QLabel;
    m_pageImage->setObjectName("PDFViewer1Page");
    m_pageImage->setAlignment(Qt::AlignCenter);
    m_pageImage->setBackgroundRole(QPalette::Dark);
    m_viewer->setWidget(m_pageImage);
    viewerLayout->addWidget(m_viewer);
    layout->addWidget(viewerFrame, 1);

    // The controls under the viewer.
    auto *controls = new QHBoxLayout;
    controls->setSpacing(DesignLayout::px(120));
    m_previousButton = makeButton(this, "Command3", "&Previous Page", buttonFont);
    m_pageLabel = new QLabel("Page 1", this);
    m_pageLabel->setObjectName("Label1");
    m_pageLabel->setFont(DesignLayout::font("MS Sans Serif", 9.75, true));
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_pageLabel->setMinimumWidth(DesignLayout::px(1800));
    m_nextButton = makeButton(this, "Command2", "&Next Page", buttonFont);

    auto *zoomFrame = new QGroupBox("ZOOM", this);
    zoomFrame->setObjectName("Frame3");
    zoomFrame->setFont(DesignLayout::font("MS Sans Serif", 8.25, true));
    auto *zoomLayout = new QHBoxLayout(zoomFrame);
    zoomLayout->setContentsMargins(DesignLayout::px(120), DesignLayout::px(60), DesignLayout::px(120),
                                   DesignLayout::px(120));
    m_zoomInButton = makeButton(zoomFrame, "Command5", "+", zoomFont);
    m_zoomOutButton = makeButton(zoomFrame, "Command6", "-", zoomFont);
    for (QPushButton *button : {m_zoomInButton, m_zoomOutButton}) {
        button->setFixedSize(DesignLayout::px(780), DesignLayout::px(600));
        zoomLayout->addWidget(button);
    }

    m_printButton = makeButton(this, "Command4", "Print PDF (F8)", buttonFont);
    m_exitButton = makeButton(this, "Command1", "Exit", buttonFont);

    for (QPushButton *button : {m_previousButton, m_nextButton, m_printButton, m_exitButton})
        button->setMinimumSize(DesignLayout::px(1560), DesignLayout::px(600));
    controls->addWidget(m_previousButton, 0, Qt::AlignVCenter);
    controls->addWidget(m_pageLabel, 0, Qt::AlignVCenter);
    controls->addWidget(m_nextButton, 0, Qt::AlignVCenter);
    controls->addStretch(1);
    controls->addWidget(zoomFrame, 0, Qt::AlignVCenter);
    controls->addStretch(1);
    controls->addWidget(m_printButton, 0, Qt::AlignVCenter);
    controls->addWidget(m_exitButton, 0, Qt::AlignVCenter);
    layout->addLayout(controls);

    Prompts &prompts = m_context.prompts();
    connectGuarded(m_exitButton, &QPushButton::clicked, this, prompts, &PdfDisplayWindow::exitClicked);
    connectGuarded(m_nextButton, &QPushButton::clicked, this, prompts, &PdfDisplayWindow::nextPageClicked);
    connectGuarded(m_previousButton, &QPushButton::clicked, this, prompts, &PdfDisplayWindow::previousPageClicked);
    connectGuarded(m_printButton, &QPushButton::clicked, this, prompts, &PdfDisplayWindow::printClicked);
    connectGuarded(m_zoomInButton, &QPushButton::clicked, this, prompts, &PdfDisplayWindow::zoomInClicked);
    connectGuarded(m_zoomOutButton, &QPushButton::clicked, this, prompts, &PdfDisplayWindow::zoomOutClicked);
    connectGuarded(m_printAction, &QAction::triggered, this, prompts, &PdfDisplayWindow::printClicked);

    // The window sees every key first, whichever control has the focus.
    watchKeys(this);

    setMinimumSize(DesignLayout::px(9600), DesignLayout::px(6000));
    resize(DesignLayout::px(12000), DesignLayout::px(9600));
}

PdfDisplayWindow::~PdfDisplayWindow() = default;

void PdfDisplayWindow::watchKeys(QObject *object)
{
    // Installs this window as filter on the object and, recursively, on each widget below it. Only
    // children that exist at the call are covered, so it runs after the constructor has built
    // every control.
    object->installEventFilter(this);
    for (QObject *child : object->children()) {
        if (child->isWidgetType())
            watchKeys(child);
    }
}

bool PdfDisplayWindow::openPDF(const QString &path)
{
    // The old document and page count are dropped first, so a failed open leaves an empty window
    // rather than the previous file.
    m_document.reset();
    m_sheet.open(0);
    // Only the file's pages are read: its links, launch actions and scripts are never acted on.
    std::unique_ptr<PdfPages> document = PdfPages::open(path);
    if (!document)
        return false;
    m_document = std::move(document);
    // The page count reaches m_sheet only after a successful open. The page caption itself is
    // refreshed when the window is shown.
    m_sheet.open(m_document->pageCount());
    showPage();
    return true;
}

void PdfDisplayWindow::setDotsPerInch(int dotsPerInch)
{
    m_sheet.setDotsPerInch(dotsPerInch);
    showPage();
}

void PdfDisplayWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // openPDF renders the page but does not rewrite the caption, so the caption is set here once
    // the window appears.
    guarded(m_context.prompts(), [this] { dispPage(); });
}

bool PdfDisplayWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Keys with Ctrl, Alt or Meta pass untouched, so Alt mnemonics such as Alt+N still reach
        // the buttons. Shift is allowed because "+" often needs it.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return QDialog::eventFilter(watched, event);
        // A handled zoom key is consumed, so the focused control never sees it.
        if (previewKey(key->text()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool PdfDisplayWindow::previewKey(const QString &text)
{
    // "+" and "-" typed anywhere in the window zoom, as the buttons do.
    if (text == QLatin1String("+")) {
        m_zoomInButton->click();
        return true;
    }
    if (text == QLatin1String("-")) {
        m_zoomOutButton->click();
        return true;
    }
    return false;
}

void PdfDisplayWindow::exitClicked()
{
    reject();
}

void PdfDisplayWindow::nextPageClicked()
{
    // m_sheet moves the page; the picture and the caption are then both refreshed.
    m_sheet.nextPage();
    showPage();
    dispPage();
}

void PdfDisplayWindow::previousPageClicked()
{
    m_sheet.previousPage();
    showPage();
    dispPage();
}

void PdfDisplayWindow::printClicked()
{
    if (!m_document)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // The dialog opens on the configured default printer when one is named, otherwise on Qt's
    // default.
    const QString name = m_context.printers().defaultPrinter();
    if (!name.isEmpty())
        printer.setPrinterName(name);
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName("printDialog");
    dialog.setMinMax(1, pageTotal());
    // Cancelling the dialog prints nothing.
    if (m_context.modal.run(dialog) != QDialog::Accepted)
        return;
    printPDF(printer);
}

void PdfDisplayWindow::zoomInClicked()
{
    m_sheet.zoomIn();
    showPage();
    dispDPI();
}

void PdfDisplayWindow::zoomOutClicked()
{
    m_sheet.zoomOut();
    showPage();
    dispDPI();
}

void PdfDisplayWindow::printPDF(QPrinter &printer)
{
    if (!m_document)
        return;
    int first = 1;
    int last = pageTotal();
    // Page numbers are 1-based and clamped to the document. With 5 pages, a range of 2 to 9 prints
    // 2 to 5, a range starting at 0 prints all 5, and Current Page prints only pagecnt. With no
    // pages last is 0, so nothing prints.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        if (printer.toPage() > 0)
            last = std::min(last, printer.toPage());
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        first = last = pagecnt();
    }
    if (first > last)
        return;

    QPainter painter;
    // A printer that cannot start a job raises AppError::NoPrinter with the printer's name instead
    // of printing.
    if (!painter.begin(&printer))
        throw AppError(AppError::NoPrinter, QStringLiteral("The item sheet could not be sent to the printer."),
                       printer.printerName());
    for (int number = first; number <= last; ++number) {
        // Each page after the first starts a new sheet; if that fails, the remaining pages are
        // dropped. printPage takes 0-based numbers.
        if (number > first && !printer.newPage())
            break;
        printPage(painter, printer, *m_document, number - 1);
    }
    painter.end();
}

void PdfDisplayWindow::dispPage()
{
    m_pageLabel->setText(m_sheet.pageLabel());
}

void PdfDisplayWindow::showPage()
{
    QPixmap picture;
    if (m_document) {
        // Only the current page is rendered, at ItemSheet's resolution for the zoom times the
        // screen's pixel ratio. The image is then marked with that ratio, so on a ratio-2 screen a
        // 60 dpi zoom renders at 120 dpi but shows at the 60 dpi size.
        const QSizeF size = m_document->pageSize(pagecnt() - 1);
        if (!size.isEmpty()) {
            const double ratio = devicePixelRatioF();
            const double dpi = ItemSheet::renderResolution(dotsPerInch(), size) * ratio;
            QImage image = m_document->render(pagecnt() - 1, dpi);
            // A page that cannot be drawn is left blank; the document stays open.
            if (!image.isNull()) {
                image.setDevicePixelRatio(ratio);
                picture = QPixmap::fromImage(image);
            }
        }
    }
    // An empty pixmap clears the view when there is no document or the page has no size.
    m_pageImage->setPixmap(picture);
}

bool showItemSheet(UiContext &context, const ItemSheet::Item &item, ItemSheet::Opener opener, QWidget *parent)
{
    PdfDisplayWindow window(context, parent);
    window.setWindowTitle(ItemSheet::caption(item));
    // findFile yields no path when the file is not found, and openPDF fails for a file it cannot
    // read. Either case shows the opener's failure message and returns false before the window
    // appears.
    const std::optional<QString> path = ItemSheet::findFile(context.state.dataPath, item.itemNumber);
    // Opening starts the window at page 1 and the opening zoom.
    if (!path || !window.openPDF(*path)) {
        context.prompts().message(ItemSheet::failureText(opener), ItemSheet::MessageTitle, Prompts::Buttons::Ok,
                                  Prompts::Icon::None);
        return false;
    }
    // The window runs modally until it is closed, and true is returned however it was closed.
    context.modal.run(window);
    return true;
}

} // namespace tarvonel
