#pragma once

#include "customers/priceformula.h"
#include "customers/productlistmodel.h"
#include "orders/quickselection.h"
#include "platform/db/database.h"
#include "platform/reportcontrol.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace tarvonel {

struct UiContext;

// The product list ("Product List"): the items of a price-class and a sales-category range,
// optionally only those whose description begins with a search text, by sort number or
// alphabetically, with their prices, costs and a price computed by a formula of the
// salesperson's; prints the order form of the ranges. Changes no data.
class ProductListWindow : public QDialog {
    Q_OBJECT
public:
    explicit ProductListWindow(UiContext &context, QWidget *parent = nullptr);
    ~ProductListWindow() override;

    // The main menu's "Product &List": loads the window, marks it opened from the menu and shows
    // it modally.
    static void openFromMainMenu(UiContext &context, QWidget *parent);

    // Re-reads the list for the ranges, the search, the sort and the formula.
    void refreshData();

    // A record selection made with OK: its ranges, and the search cleared.
    void applySelection(const QuickSelection &selection);

    ProductListModel &model() { return m_model; }

    // The ranges and the search the list shows: the whole ranges and no search on opening.
    const ProductListModel::Selection &selection() const { return m_selection; }
    // The formula of the "Calc Price" column; "Price1 * 1" on opening.
    const PriceFormula &priceFormula() const { return m_model.formula(); }
    // Whether the main menu opened the window; nothing here depends on it.
    bool fromMain() const { return m_fromMain; }
    // The report control the order form is run through.
    ReportControl &orderFormReport() { return m_orderFormReport; }

    static constexpr int DesignWidth = 13800;
    static constexpr int DesignHeight = 8280;
    static constexpr int SearchLength = 10;

protected:
    // File, Exit's Ctrl+X reaches the menu also while the search box has the focus.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selectCategoryClassClicked();
    void searchClicked();
    void priceFormulaClicked();
    void printOrderFormClicked();

    UiContext &m_context;
    db::Database m_db; // the local data database, read only
    ProductListModel m_model;
    ProductListModel::Selection m_selection; // "" search for none; the sort is the option's
    bool m_fromMain = false;
    ReportControl m_orderFormReport;
    QLineEdit *m_searchBox = nullptr;       // Text1
    QPushButton *m_selectButton = nullptr;  // Command1
    QPushButton *m_goButton = nullptr;      // Command2
    QPushButton *m_formulaButton = nullptr; // Command3
    QPushButton *m_printButton = nullptr;   // Command4
    QRadioButton *m_alphabetic = nullptr;   // optAlpha
    QRadioButton *m_bySortNumber = nullptr; // optNumber
    QTableView *m_grid = nullptr;           // DBGrid1
};

} // namespace tarvonel
