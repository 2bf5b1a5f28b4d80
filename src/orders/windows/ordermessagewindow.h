#pragma once

#include <QDialog>

class QLineEdit;

namespace tarvonel {

class OrderHeaderChanges;
struct UiContext;

// The order message window ("Order Message"): the picklist message of the open order, at most 50
// characters typed. OK keeps it, trimmed, as the header's edit; Cancel keeps nothing.
class OrderMessageWindow : public QDialog {
    Q_OBJECT
public:
    OrderMessageWindow(UiContext &context, OrderHeaderChanges &header, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    UiContext &m_context;
    OrderHeaderChanges &m_header;
    QLineEdit *m_box = nullptr; // Text1
};

} // namespace tarvonel
