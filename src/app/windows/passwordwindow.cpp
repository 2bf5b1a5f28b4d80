/*
 * Shows a fixed-size modal prompt for the settings password and ends it with an answer the caller
 * reads through passwordGiven. OK passes the typed text and the stored settings password from the
 * UI context's options to SettingsPassword::check. An empty or wrong entry shows a message and
 * puts focus back in the box, so the prompt stays open for another try. Only an accepted entry
 * sets the flag before the dialog accepts; Cancel rejects and leaves the flag false.
 */
#include "app/windows/passwordwindow.h"

#include "app/settingspassword.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "shared/windows/uicontext.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvonel {

using DesignLayout::twips;

PasswordWindow::PasswordWindow(UiContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
{
    setObjectName("password");
    setWindowTitle("Authorization");
    setFixedSize(DesignLayout::px(3960), DesignLayout::px(1980));

    auto *caption = new QLabel("Password:", this);
    caption->setObjectName("Label1");
    caption->setGeometry(twips(240, 345, 1080, 285));
    caption->setFont(DesignLayout::font("MS Sans Serif", 8.25));

    m_passwordBox = new QLineEdit(this);
    m_passwordBox->setObjectName("Text1");
    m_passwordBox->setGeometry(twips(1380, 270, 2280, 390));
    m_passwordBox->setFont(DesignLayout::font("MS Sans Serif", 9.75));
    m_passwordBox->setEchoMode(QLineEdit::Password);
    m_passwordBox->setStyleSheet("lineedit-password-character: 42;"); // "*" for each character
    // Typing stops at five characters, so the check only ever sees at most five.
    m_passwordBox->setMaxLength(5);

    m_okButton = new QPushButton("OK", this);
    m_okButton->setObjectName("Command1");
    m_okButton->setGeometry(twips(540, 1080, 1275, 435));
    m_okButton->setFont(DesignLayout::font("MS Sans Serif", 8.25));
    // As the default button, OK also runs when Enter is pressed in the password box.
    m_okButton->setDefault(true);

    m_cancelButton = new QPushButton("Cancel", this);
    m_cancelButton->setObjectName("Command2");
    m_cancelButton->setGeometry(twips(2145, 1080, 1275, 435));
    m_cancelButton->setFont(DesignLayout::font("MS Sans Serif", 8.25));

    connectGuarded(m_okButton, &QPushButton::clicked, this, m_context.prompts(), &PasswordWindow::okClicked);
    // Cancel (and Esc) close the prompt; the password counts as not given.
    connectGuarded(m_cancelButton, &QPushButton::clicked, this, m_context.prompts(), [this] { reject(); });
}

void PasswordWindow::okClicked()
{
    // Each of the three results returns, and only Accepted closes the prompt, so a message box
    // never ends it.
    switch (SettingsPassword::check(m_passwordBox->text(), m_context.state.options.settingsPassword)) {
    case SettingsPassword::Result::Empty:
        m_context.prompts().message("Invalid entry - Length = 0 characters", "Verify Password");
        m_passwordBox->setFocus();
        return;
    case SettingsPassword::Result::Wrong:
        m_context.prompts().message("Invalid password", "Verify Password");
        m_passwordBox->setFocus();
        return;
    case SettingsPassword::Result::Accepted:
        // The flag is set before accept, so a caller reading passwordGiven after the dialog
        // returns sees the answer.
        m_passwordGiven = true;
        accept();
        return;
    }
}

} // namespace tarvonel
