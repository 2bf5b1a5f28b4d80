#pragma once

#include <QDialog>

class QLineEdit;

namespace tarvonel {

struct UiContext;

// The dialog "Price Quote Message": one line of at most 200 characters for the top of a price
// quote; its OK (the only way out) takes the text without apostrophes as the answer.
class PriceQuotePromptWindow : public QDialog {
    Q_OBJECT
public:
    explicit PriceQuotePromptWindow(UiContext &context, QWidget *parent = nullptr);

    // The text OK took; empty until then.
    const QString &message() const { return m_message; }

public slots:
    void reject() override; // no way out but OK

private:
    void okClicked();

    QString m_message;
    QLineEdit *m_textBox = nullptr; // Text1
};

} // namespace tarvonel
