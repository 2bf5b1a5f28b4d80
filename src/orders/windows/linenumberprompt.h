#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvonel {

struct UiContext;

// The line-number prompt of the order screen: a bold prompt and a box of at most 5 characters.
// OK answers the typed number (rounded to a whole number); Cancel answers nothing.
class LineNumberPrompt : public QDialog {
    Q_OBJECT
public:
    explicit LineNumberPrompt(UiContext &context, QWidget *parent = nullptr);

    // The caller's caption and prompt.
    void setPrompt(const QString &caption, const QString &prompt);

    // The number OK took; nothing after Cancel.
    const std::optional<qint32> &lineNumber() const { return m_lineNumber; }

private:
    void okClicked();

    UiContext &m_context;
    std::optional<qint32> m_lineNumber;
    QLabel *m_prompt = nullptr; // Label1
    QLineEdit *m_box = nullptr; // Text1
};

} // namespace tarvonel
