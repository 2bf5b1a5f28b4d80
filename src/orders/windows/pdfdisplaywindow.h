#pragma once

#include "orders/itemsheet.h"

#include <QDialog>
#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace tarvonel {

class PdfPages;
struct UiContext;

// The item sheet window ("Item Sheet"): shows an item's PDF a page at a time, pages through
// it, zooms it by resolution and prints it. Links and actions in the document are never followed.
class PdfDisplayWindow : public QDialog {
    Q_OBJECT
public:
    explicit PdfDisplayWindow(UiContext &context, QWidget *parent = nullptr);
    ~PdfDisplayWindow() override;

    // Opens the PDF file at path and shows its first page; false when it cannot be opened
    // (missing, damaged, password-protected or without pages).
    bool openPDF(const QString &path);

    // The page shown, counted from 1 (pagecnt), and the document's page count.
    int pagecnt() const { return m_sheet.page(); }
    int pageTotal() const { return m_sheet.pageTotal(); }
    // The display resolution: the zoom.
    int dotsPerInch() const { return m_sheet.dotsPerInch(); }
    void setDotsPerInch(int dotsPerInch);

    // Prints every page of the open document (or the printer's page range) on printer.
    void printPDF(QPrinter &printer);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void exitClicked();
    void nextPageClicked();
    void previousPageClicked();
    void printClicked();
    void zoomInClicked();
    void zoomOutClicked();
    bool previewKey(const QString &text);
    void dispPage();
    void dispDPI() {}
    void showPage();
    void watchKeys(QObject *object);

    UiContext &m_context;
    ItemSheet m_sheet;
    std::unique_ptr<PdfPages> m_document;
    QScrollArea *m_viewer = nullptr; // PDFViewer1
    QLabel *m_pageImage = nullptr;
    QPushButton *m_nextButton = nullptr;     // Command2
    QPushButton *m_previousButton = nullptr; // Command3
    QPushButton *m_zoomInButton = nullptr;   // Command5
    QPushButton *m_zoomOutButton = nullptr;  // Command6
    QPushButton *m_printButton = nullptr;    // Command4
    QPushButton *m_exitButton = nullptr;     // Command1
    QLabel *m_pageLabel = nullptr;           // Label1
    QAction *m_printAction = nullptr;        // mnuPrint
};

// Opens the item sheet of one item the way the item lookup and the quick-entry grids do: the
// window's caption names the item, its file is looked up under the data folder and opened at
// page 1 and 60 dots per inch, and the window is shown modally until it is closed. When the
// file is missing, outside the data folder or cannot be opened, the opener's failure message
// is shown instead and false is returned.
bool showItemSheet(UiContext &context, const ItemSheet::Item &item, ItemSheet::Opener opener,
                   QWidget *parent = nullptr);

} // namespace tarvonel
