#pragma once

#include <QDialog>

class QLineEdit;

namespace tarvonel {

class OrderHeaderChanges;
struct UiContext;

// The truck and stop of the open order ("Order Header Changes"): at most 6 and 3 characters
// typed; the stop becomes a whole number when it is left. OK keeps both as the header's edit;
// Cancel keeps nothing.
class OrderHeaderChangesWindow : public QDialog {
    Q_OBJECT
public:
    OrderHeaderChangesWindow(UiContext &context, OrderHeaderChanges &header, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void roundStopToWholeNumber();

    UiContext &m_context;
    OrderHeaderChanges &m_header;
    QLineEdit *m_truckBox = nullptr; // Text1
    QLineEdit *m_stopBox = nullptr;  // Text2
};

} // namespace tarvonel
