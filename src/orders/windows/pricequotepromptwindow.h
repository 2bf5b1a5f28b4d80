#pragma once

#include <QDialog>

class QLineEdit;

namespace tarvonel {

struct UiContext;

// The dialog "Price Quote Message": one line of at most 200 characters for the top of a price
// quote; its OK (the only way out) hands the text, without apostrophes, to the order screen.
class PriceQuotePromptWindow : public QDialog {
    Q_OBJECT
public:
    PriceQuotePromptWindow(UiContext &context, QString &priceQuoteMessage, QWidget *parent = nullptr);

public slots:
    void reject() override; // no way out but OK

private:
    void okClicked();

    QString &m_priceQuoteMessage;
    QLineEdit *m_textBox = nullptr; // Text1
};

} // namespace tarvonel
