#pragma once

#include "customers/priceformula.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tarvonel {

struct UiContext;

// The price formula dialog ("Price calculation formula"): a price level or the base cost, an
// adjustment and whether it is a percentage. OK closes it with the formula made; Cancel with none.
class PriceFormulaWindow : public QDialog {
    Q_OBJECT
public:
    // withBaseCost: whether "Base Cost" is offered (not when costs may not be seen).
    PriceFormulaWindow(UiContext &context, bool withBaseCost, QWidget *parent = nullptr);

    // The formula OK made; none while the dialog was not left with OK.
    const std::optional<PriceFormula> &formula() const { return m_formula; }

    static constexpr int DesignWidth = 5040;
    static constexpr int DesignHeight = 2640;

private:
    void okClicked();

    UiContext &m_context;
    std::optional<PriceFormula> m_formula;
    QComboBox *m_levelList = nullptr;     // Combo1
    QLineEdit *m_adjustmentBox = nullptr; // Text1
    QCheckBox *m_percentBox = nullptr;    // Check1
};

} // namespace tarvonel
