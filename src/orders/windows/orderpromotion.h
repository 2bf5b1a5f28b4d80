#pragma once

#include "orders/promotionchoice.h"

#include <QDialog>

class QComboBox;
class QPushButton;

namespace tarvonel {

struct UiContext;

// The promotion of a line entered with the code P ("Line Promotion"): "None" or one of the open
// promotions of the line's sales category ("N/A", locked, for a kit or when none is open).
class OrderPromotion : public QDialog {
    Q_OBJECT
public:
    OrderPromotion(UiContext &context, const PromotionChoice &choice, QWidget *parent = nullptr);

    // The entry chosen (the choice's own selection until the user picks another).
    int selectedEntry() const;

    static constexpr int DesignWidth = 5535;
    static constexpr int DesignHeight = 1950;

private:
    UiContext &m_context;
    QComboBox *m_choice = nullptr;         // Combo1
    QPushButton *m_okButton = nullptr;     // Command1
    QPushButton *m_cancelButton = nullptr; // Command2
};

} // namespace tarvonel
