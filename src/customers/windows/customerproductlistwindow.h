#pragma once

#include "customers/customerproductlist.h"
#include "customers/customerproductlistmodel.h"

#include <QDialog>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tarvonel {

class LineAdder;
class QuickEntryView;
struct UiContext;

// "Customer Product List": the items of a chosen sales category, price class, vendor and
// description prefix, each priced for the open order's customer, with an "Order QTY" column whose
// quantities "Add Items" adds to the open order. The shared flag ordersListOpen is set while the
// window lives.
class CustomerProductListWindow : public QDialog {
    Q_OBJECT
public:
    // The list prices for the open order of `adder` and adds its typed quantities through it,
    // merged into existing lines when mergeIntoExisting.
    CustomerProductListWindow(UiContext &context, LineAdder &adder, bool mergeIntoExisting, QWidget *parent = nullptr);
    ~CustomerProductListWindow() override;

    // "Customer Product List w/Ordering" of the order screen: loads the window and shows it modally.
    static void open(UiContext &context, LineAdder &adder, bool mergeIntoExisting, QWidget *parent);

    // 1 when open() showed the window; nothing here reads it.
    qint32 fromMain() const { return m_fromMain; }

    // Refresh: the controls into the selection, then the list priced and shown again.
    void refreshClicked();
    // Add Items: every typed quantity into the open order, then the window closes.
    void addItemsClicked();
    void getSelections();
    void refreshData();

    const CustomerProductList::Selection &selection() const { return m_selection; }
    CustomerProductListModel &model() { return *m_model; }
    CustomerProductList &productList() { return m_list; }

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void priceCalc();
    bool writeQuantity(qint64 rowId, const QString &typed);
    void commitPendingEdit();

    UiContext &m_context;
    LineAdder &m_adder;
    bool m_mergeIntoExisting = false;
    qint32 m_fromMain = 0;
    CustomerProductList m_list;
    std::unique_ptr<CustomerProductListModel> m_model;
    CustomerProductList::Selection m_selection; // what the list shows
    bool m_selectionValid = true;
    bool m_open = true; // ordersListOpen is set by this window

    QComboBox *m_categoryList = nullptr;    // Combo1
    QComboBox *m_classList = nullptr;       // Combo2
    QComboBox *m_vendorList = nullptr;      // Combo3
    QLineEdit *m_descriptionBox = nullptr;  // Text10
    QRadioButton *m_bySortNumber = nullptr; // Option1
    QRadioButton *m_alphabetic = nullptr;   // Option2
    QuickEntryView *m_grid = nullptr;       // DBGrid1
    QLabel *m_calculatingLabel = nullptr;   // Label1
    QLabel *m_itemLabel = nullptr;          // Label2
    QPushButton *m_refreshButton = nullptr; // Command3
    QPushButton *m_addButton = nullptr;     // Command4
    QPushButton *m_exitButton = nullptr;    // Command1
};

} // namespace tarvonel
