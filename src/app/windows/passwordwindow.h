#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tarvonel {

struct UiContext;

// The settings password prompt ("Authorization"): closes with the answer whether the typed
// password matches the settings password.
class PasswordWindow : public QDialog {
    Q_OBJECT
public:
    explicit PasswordWindow(UiContext &context, QWidget *parent = nullptr);

    // After the prompt has closed: the typed password matched (false after Cancel).
    bool passwordGiven() const { return m_passwordGiven; }

private:
    void okClicked();

    UiContext &m_context;
    bool m_passwordGiven = false;
    QLineEdit *m_passwordBox = nullptr;    // Text1
    QPushButton *m_okButton = nullptr;     // Command1
    QPushButton *m_cancelButton = nullptr; // Command2
};

} // namespace tarvonel
