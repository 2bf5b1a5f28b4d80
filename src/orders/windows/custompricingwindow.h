#pragma once

#include "pricing/custompricingrule.h"

#include <QDialog>
#include <QString>
#include <optional>

class QComboBox;
class QRadioButton;

namespace tarvonel {

struct UiContext;

// The custom pricing dialog ("Custom Pricing Options"): a price level, cost plus a margin, or the
// last price charged. Its answer is the rule OK took, with its status for the order screen to
// show; none (Cancel) switches custom pricing off.
class CustomPricingWindow : public QDialog {
    Q_OBJECT
public:
    struct Choice {
        CustomPricingRule rule;
        QString status; // the rule in words ("Cost + 15 %", "Level 02")
    };

    // current: the rule in force, whose margin and level a rule not chosen keeps.
    CustomPricingWindow(UiContext &context, const CustomPricingRule &current, QWidget *parent = nullptr);
    // The rule OK took; none until then and after Cancel.
    const std::optional<Choice> &choice() const { return m_choice; }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void okClicked();

    UiContext &m_context;
    CustomPricingRule m_current;
    std::optional<Choice> m_choice;
    QRadioButton *m_levelOption = nullptr;     // Option3
    QRadioButton *m_costPlusOption = nullptr;  // Option1
    QRadioButton *m_lastPriceOption = nullptr; // Option2
    QComboBox *m_levelList = nullptr;          // Combo1
    QComboBox *m_costPlusBox = nullptr;        // Combo2
};

} // namespace tarvonel
