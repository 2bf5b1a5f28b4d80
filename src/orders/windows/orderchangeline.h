#pragma once

#include "orders/orderline.h"
#include "orders/orderlinechange.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvonel {

struct UiContext;

// The line change window ("Order Entry:  Change Line"): the stored line's size, description,
// pack, quantity, price, discounted cigarette price, delivery code and taxable mark, with a small
// price calculator (cost plus a margin, or a price level of the item). OK checks the entry and
// rewrites the line through OrderLineChange; Cancel writes nothing.
class OrderChangeLine : public QDialog {
    Q_OBJECT
public:
    OrderChangeLine(UiContext &context, OrderLineChange &change, QWidget *parent = nullptr);

    // Presets the window from the line. headerTaxRate is the open order's TaxRate, the rate of a
    // taxable line unless the default or a category rate applies.
    void preset(const OrderLine &line, const QString &pricingOption, double headerTaxRate);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls(QWidget *client);
    void okClicked();
    void calculateClicked();
    QLineEdit *boxOf(OrderLineChange::Box box) const;

    UiContext &m_context;
    OrderLineChange &m_change;
    OrderLine m_line;
    double m_headerTaxRate = 0;
    // The line's item and cost as the price calculator starts from them (set when it is shown).
    qint64 m_calculatorItem = 0;
    Currency m_calculatorCost;

    QLabel *m_heading = nullptr;              // Label1(3)
    QLineEdit *m_itemBox = nullptr;           // Text1(0)
    QLineEdit *m_sizeBox = nullptr;           // Text1(1)
    QLineEdit *m_packBox = nullptr;           // Text1(8)
    QLineEdit *m_descriptionBox = nullptr;    // Text1(2)
    QLineEdit *m_quantityBox = nullptr;       // Text1(5)
    QLineEdit *m_priceBox = nullptr;          // Text1(3)
    QLineEdit *m_costBox = nullptr;           // Text1(4), never shown
    QLineEdit *m_discountBox = nullptr;       // Text1(7)
    QLabel *m_discountCaption = nullptr;      // Label1(10)
    QLabel *m_retailLabel = nullptr;          // Label1(11)
    QComboBox *m_codeList = nullptr;          // Combo1
    QComboBox *m_promotionList = nullptr;     // Combo2, never shown
    QCheckBox *m_taxableBox = nullptr;        // Check1
    QLabel *m_lockedNotice = nullptr;         // Label2
    QFrame *m_calculator = nullptr;           // Frame3
    QComboBox *m_methodList = nullptr;        // Combo3
    QComboBox *m_percentBox = nullptr;        // Combo4
    QLabel *m_costLabel = nullptr;            // Label4
    QPushButton *m_calculateButton = nullptr; // Command3
    QAction *m_calcPriceItem = nullptr;       // mnuCalcPrice
};

} // namespace tarvonel
