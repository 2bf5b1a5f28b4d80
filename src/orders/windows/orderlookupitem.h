#pragma once

#include "orders/itemlistmodel.h"

#include <QDialog>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QListView;
class QPushButton;

namespace tarvonel {

class OrderEntryWindow;
struct UiContext;

// The description lookup of the input line ("Item Selection"): the items whose description
// begins with the typed text, the details of the item highlighted, its item sheet (F9); OK or a
// double-click hands the chosen item number to the order screen's item box.
class OrderLookupItem : public QDialog {
    Q_OBJECT
public:
    OrderLookupItem(UiContext &context, OrderEntryWindow &orderEntry, const QString &searchText,
                    QWidget *parent = nullptr);
    ~OrderLookupItem() override;

    // The number of items the search found (0: the window is not to be shown).
    int itemCount() const { return m_model.count(); }
    ItemListModel &model() { return m_model; }

    static constexpr int DesignWidth = 9600;
    static constexpr int DesignHeight = 5130;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls(QWidget *client);
    // The details of the highlighted item.
    void showItem();
    // Takes the highlighted item into the order screen's item box and closes.
    void selectItem();
    void displayPDF();

    UiContext &m_context;
    OrderEntryWindow &m_orderEntry;
    ItemListModel m_model;
    bool listActive = false;
    QString m_pack;

    QListView *m_list = nullptr;           // DBList1
    QFrame *m_detailFrame = nullptr;       // Frame1
    QLabel *m_numberLabel = nullptr;       // Label5
    QLabel *m_descriptionText = nullptr;   // Text1
    QLabel *m_messageText = nullptr;       // Text2
    QLabel *m_sizeLabel = nullptr;         // Label2
    QLabel *m_retailLabel = nullptr;       // Label3
    QLabel *m_priceLabel = nullptr;        // Label7
    QLabel *m_packLabel = nullptr;         // Label8
    QLabel *m_onHandLabel = nullptr;       // Label1
    QLabel *m_promotionLabel = nullptr;    // Label6
    QFrame *m_vendorBox = nullptr;         // Shape1
    QLabel *m_vendorLabel = nullptr;       // Label9
    QLabel *m_vendorItemLabel = nullptr;   // Label10
    QFrame *m_sheetFrame = nullptr;        // Frame2
    QLabel *m_sheetImage = nullptr;        // Image1
    QPushButton *m_okButton = nullptr;     // Command1
    QPushButton *m_cancelButton = nullptr; // Command2
    QAction *m_pdfItem = nullptr;          // mnuPDF
};

} // namespace tarvonel
