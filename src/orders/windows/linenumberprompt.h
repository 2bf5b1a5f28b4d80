#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvonel {

struct UiContext;

// The line-number prompt of the order screen: a bold prompt and a box of at most 5 characters.
// OK leaves the typed number (rounded to a whole number) in the caller's lineRef; Cancel leaves -1.
class LineNumberPrompt : public QDialog {
    Q_OBJECT
public:
    LineNumberPrompt(UiContext &context, qint32 &lineRef, QWidget *parent = nullptr);

    // The caller's caption and prompt.
    void setPrompt(const QString &caption, const QString &prompt);

public slots:
    void reject() override;

private:
    void okClicked();

    UiContext &m_context;
    qint32 &m_lineRef;
    QLabel *m_prompt = nullptr; // Label1
    QLineEdit *m_box = nullptr; // Text1
};

} // namespace tarvonel
