#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tarvonel {

struct UiContext;

// The settings PasswordWindow prompt ("Authorization"): answers through the caller's tempFlag,
// which it sets only when the typed password matches the settings password.
class PasswordWindow : public QDialog {
    Q_OBJECT
public:
    // tempFlag: the main menu's flag, False before the prompt; True afterwards means accepted.
    PasswordWindow(UiContext &context, bool &tempFlag, QWidget *parent = nullptr);

private:
    void okClicked();

    UiContext &m_context;
    bool &m_tempFlag;
    QLineEdit *m_passwordBox = nullptr;    // Text1
    QPushButton *m_okButton = nullptr;     // Command1
    QPushButton *m_cancelButton = nullptr; // Command2
};

} // namespace tarvonel
