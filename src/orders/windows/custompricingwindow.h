#pragma once

#include <QDialog>

class QComboBox;
class QRadioButton;

namespace tarvonel {

class OrderEntryWindow;
struct UiContext;

// The custom pricing dialog ("Custom Pricing Options"): a price level, cost plus a margin, or the
// last price charged. OK writes the rule into the order screen's calcSelect, calcCostPlus and
// calcListLevel and its status into the screen's Label10; Cancel switches custom pricing off.
class CustomPricingWindow : public QDialog {
    Q_OBJECT
public:
    CustomPricingWindow(UiContext &context, OrderEntryWindow &orderEntry, QWidget *parent = nullptr);

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Command1_Click();

    UiContext &m_context;
    OrderEntryWindow &m_orderEntry;
    QRadioButton *m_levelOption = nullptr;     // Option3
    QRadioButton *m_costPlusOption = nullptr;  // Option1
    QRadioButton *m_lastPriceOption = nullptr; // Option2
    QComboBox *m_levelList = nullptr;          // Combo1
    QComboBox *m_costPlusBox = nullptr;        // Combo2
};

} // namespace tarvonel
