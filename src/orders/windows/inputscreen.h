#pragma once

#include "orders/inputscreenlines.h"

#include <QDialog>
#include <array>

class QLineEdit;

namespace tarvonel {

class OrderEntryWindow;
struct UiContext;

// An input screen ("Input Screen"): the host's fixed list of up to 40 items of one screen, each
// with a quantity box; OK adds every non-zero quantity to the open order.
class InputScreen : public QDialog {
    Q_OBJECT
public:
    InputScreen(UiContext &context, OrderEntryWindow &orderEntry, QWidget *parent = nullptr);
    ~InputScreen() override;

    // Shows the lines of screen n: each named line its description and the quantity 0, a line
    // whose item is not in Inventory hidden. Rows the screen does not name stay hidden.
    void loadScreen(int n);

    // The quantity and description boxes of row i (0 to 39).
    QLineEdit *Qty(int i) const { return m_quantities[size_t(i)]; }
    QLineEdit *Itm(int i) const { return m_descriptions[size_t(i)]; }

    // OK: adds the rows in order; a quantity that is not numeric is reported and its row skipped.
    void okClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildRows(QWidget *client);

    UiContext &m_context;
    OrderEntryWindow &m_orderEntry;
    InputScreenLines m_lines; // rstF
    std::array<QLineEdit *, InputScreenLines::LineCount> m_quantities{};
    std::array<QLineEdit *, InputScreenLines::LineCount> m_descriptions{};
};

} // namespace tarvonel
