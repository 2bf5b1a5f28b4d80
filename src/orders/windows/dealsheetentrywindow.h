#pragma once

#include "orders/dealsheets.h"

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvonel {

class OrderEntryWindow;
struct UiContext;

// The deal sheets ("Deal Sheet"): one special at a time with its picture and item; the shown
// item can be ordered with a quantity, sheet after sheet, until Cancel.
class DealSheetEntryWindow : public QDialog {
    Q_OBJECT
public:
    DealSheetEntryWindow(UiContext &context, OrderEntryWindow &orderEntry, QWidget *parent = nullptr);
    ~DealSheetEntryWindow() override;

    // Prepares the window before it is shown: reads the deals; with none says so and leaves only Cancel.
    void load();
    // Shows the current sheet: quantity 1, the picture when it has one.
    void checkItem();
    void nextTriggered();
    void previousTriggered();
    // Order: the shown item with the typed quantity.
    void orderClicked();

    DealSheets &deals() { return m_deals; }
    // The picture area and whether it holds a picture.
    QLabel *pictureArea() const { return m_picture; }
    // load() found no deal sheet: only Cancel is left.
    bool noDeal() const { return m_noDeal; }

    static constexpr int DesignWidth = 9000;
    static constexpr int DesignHeight = 6510;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showFields();

    UiContext &m_context;
    OrderEntryWindow &m_orderEntry;
    DealSheets m_deals; // Data1
    bool m_noDeal = false;
    QLabel *m_picture = nullptr;           // Image1
    QLabel *m_itemLabel = nullptr;         // Label1
    QLabel *m_descriptionLabel = nullptr;  // Label2
    QLabel *m_sizeLabel = nullptr;         // Label3
    QLabel *m_messageLabel = nullptr;      // Label4
    QLabel *m_packLabel = nullptr;         // Label6
    QLineEdit *m_quantityBox = nullptr;    // Text1
    QPushButton *m_orderButton = nullptr;  // Command1
    QPushButton *m_cancelButton = nullptr; // Command2
    QAction *m_nextItem = nullptr;         // mnuNext
    QAction *m_prevItem = nullptr;         // mnuPrev
};

} // namespace tarvonel
