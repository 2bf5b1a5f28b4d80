#pragma once

#include <QDialog>

class QLineEdit;

namespace tarvonel {

struct OrderLine;
struct UiContext;

// The confirmation of Delete Line ("Order Entry:  Confirm Line Delete"): shows the line's number,
// item, size, description and quantity; Yes confirms the delete, No does not.
class OrderDeleteLine : public QDialog {
    Q_OBJECT
public:
    explicit OrderDeleteLine(UiContext &context, QWidget *parent = nullptr);

    // Fills the boxes with the line.
    void showLine(const OrderLine &line);
    // Yes closed the window.
    bool confirmed() const { return m_confirmed; }

private:
    UiContext &m_context;
    bool m_confirmed = false;
    QLineEdit *m_lineBox = nullptr; // the line number
    QLineEdit *m_itemBox = nullptr;
    QLineEdit *m_sizeBox = nullptr;
    QLineEdit *m_descriptionBox = nullptr;
    QLineEdit *m_quantityBox = nullptr;
};

} // namespace tarvonel
