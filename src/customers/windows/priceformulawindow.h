#pragma once

#include "customers/priceformula.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tarvonel {

struct UiContext;

// The price PriceFormulaWindow dialog ("Price calculation formula"): a price level or the base cost, an
// adjustment and whether it is a percentage. OK writes the formula into the product list's
// priceFormula; Cancel changes nothing.
class PriceFormulaWindow : public QDialog {
    Q_OBJECT
public:
    // priceFormula: the product list's PriceFormulaWindow, written only by OK. withBaseCost: whether "Base
    // Cost" is offered (not when costs may not be seen).
    PriceFormulaWindow(UiContext &context, PriceFormula &priceFormula, bool withBaseCost, QWidget *parent = nullptr);

    static constexpr int DesignWidth = 5040;
    static constexpr int DesignHeight = 2640;

private:
    void okClicked();

    UiContext &m_context;
    PriceFormula &m_priceFormula;
    QComboBox *m_levelList = nullptr;     // Combo1
    QLineEdit *m_adjustmentBox = nullptr; // Text1
    QCheckBox *m_percentBox = nullptr;    // Check1
};

} // namespace tarvonel
