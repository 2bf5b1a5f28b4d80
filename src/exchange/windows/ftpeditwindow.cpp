/*
 * Lets the user override the FTP site and user for the current session. The constructor loads the
 * settings and fills both boxes from them; the site box stays locked until Edit is pressed. OK
 * passes both texts to the settings object, which either refuses them, keeping the window open
 * with its message, or takes them and closes the window as accepted. Cancel and Esc both go
 * through cancelClicked, which records the cancellation for the caller to read after the window
 * closes.
 */
#include "exchange/windows/ftpeditwindow.h"

#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "shared/windows/uicontext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvonel {

FtpEditWindow::FtpEditWindow(UiContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_settings(context.state)
{
    setObjectName("ftpEdit");
    setWindowTitle("FTP Host Settings - Edit");
    setFont(DesignLayout::controlFont());

    auto *note = new QLabel("FTP Host Settings were not found, are invalid, or failed to load properly.  Enter "
                            "override settings for this session only.  Settings will not be saved.",
                            this);
    note->setObjectName("Label1");
    note->setWordWrap(true);
    note->setMinimumWidth(DesignLayout::px(5400));

    auto *siteLabel = new QLabel("FTP SITE", this);
    siteLabel->setObjectName("Label2");
    auto *userLabel = new QLabel("FTP USER", this);
    userLabel->setObjectName("Label3");
    m_siteBox = new QLineEdit(this);
    m_siteBox->setObjectName("Text1");
    // The site stays read-only until the Edit button enables it; the user box can be typed into at
    // once.
    m_siteBox->setEnabled(false);
    m_userBox = new QLineEdit(this);
    m_userBox->setObjectName("Text2");

    auto *ok = new QPushButton("OK", this);
    ok->setObjectName("Command1");
    ok->setDefault(true);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Command2");
    auto *edit = new QPushButton("Edit", this);
    edit->setObjectName("Command3");

    auto *boxes = new QGridLayout;
    boxes->addWidget(siteLabel, 0, 0);
    boxes->addWidget(m_siteBox, 0, 1);
    boxes->addWidget(userLabel, 1, 0);
    boxes->addWidget(m_userBox, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(edit);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(boxes);
    layout->addLayout(buttons);

    // On opening: a blank site takes the default at once, even if the window is then cancelled.
    m_settings.load();
    m_siteBox->setText(m_settings.site());
    m_userBox->setText(m_settings.user());

    Prompts &prompts = context.prompts();
    // OK is the default button, so Enter runs this check rather than closing the window outright.
    connectGuarded(ok, &QPushButton::clicked, this, prompts, &FtpEditWindow::okClicked);
    connectGuarded(cancel, &QPushButton::clicked, this, prompts, &FtpEditWindow::cancelClicked);
    connectGuarded(edit, &QPushButton::clicked, this, prompts, [this] { m_siteBox->setEnabled(true); });
}

void FtpEditWindow::okClicked()
{
    // accept() yields a refusal when it rejects the pair; its text and title then go to a message
    // box and the window stays open for another try. Only with no refusal does the window close as
    // accepted.
    if (auto refusal = m_settings.accept(m_siteBox->text(), m_userBox->text())) {
        m_context.prompts().message(refusal->text, refusal->title);
        return;
    }
    accept();
}

void FtpEditWindow::cancelClicked()
{
    // Set before closing so that cancelled() already reads true when the caller's exec returns.
    m_cancelled = true;
    // Calls the base class directly: the reject() override routes back here, so calling it would
    // recurse without end.
    QDialog::reject();
}

void FtpEditWindow::reject()
{
    // Esc is Cancel.
    cancelClicked();
}

} // namespace tarvonel
