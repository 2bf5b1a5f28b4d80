#pragma once

#include <QDialog>

class QComboBox;
class QRadioButton;

namespace tarvonel {

struct LinePricing;
struct UiContext;

// The custom pricing dialog ("Custom Pricing Options"): a price level, cost plus a margin, or the
// last price charged. OK writes the rule into the line pricing's calcSelect, calcCostPlus and
// calcListLevel and keeps its status for the order screen to show; Cancel switches custom pricing
// off.
class CustomPricingWindow : public QDialog {
    Q_OBJECT
public:
    CustomPricingWindow(UiContext &context, LinePricing &pricing, QWidget *parent = nullptr);
    // The chosen rule in words ("Cost + 15 %", "Level 02"), once OK has taken it.
    const QString &status() const { return m_status; }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void okClicked();

    UiContext &m_context;
    LinePricing &m_pricing;
    QString m_status;
    QRadioButton *m_levelOption = nullptr;     // Option3
    QRadioButton *m_costPlusOption = nullptr;  // Option1
    QRadioButton *m_lastPriceOption = nullptr; // Option2
    QComboBox *m_levelList = nullptr;          // Combo1
    QComboBox *m_costPlusBox = nullptr;        // Combo2
};

} // namespace tarvonel
