/*
 * Lets the user pick the modem for dial-up: chooseModem fills the list with the serial devices
 * whose type is ModemType and then decides how to continue. With none it shows an error and
 * returns, with one it announces it and applies it without showing the window, and with several it
 * runs the window modally until OK. okClicked sets the device on the ModemLine and stores it
 * through DialupSettings in the control database.
 */
#include "exchange/windows/modempropertieswindow.h"

#include "exchange/dialupsettings.h"
#include "platform/serial/modemline.h"
#include "platform/ui/errorboundary.h"
#include "shared/windows/uicontext.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvonel {

ModemPropertiesWindow::ModemPropertiesWindow(UiContext &context, ModemLine &modem, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    , m_context(context)
    , m_modem(modem)
{
    setObjectName("Properties");
    setWindowTitle("Connection Properties");

    auto *caption = new QLabel("Connect Using:", this);
    caption->setObjectName("Label1");
    m_deviceList = new QComboBox(this);
    m_deviceList->setObjectName("cboDevice");
    m_deviceList->setMinimumWidth(320);
    caption->setBuddy(m_deviceList);
    m_okButton = new QPushButton("OK", this);
    m_okButton->setObjectName("cmdOK");
    m_okButton->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_deviceList);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    layout->addLayout(buttons);
    // With SetFixedSize the window takes the size its layout needs and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connectGuarded(m_okButton, &QPushButton::clicked, this, m_context.prompts(), &ModemPropertiesWindow::okClicked);
}

void ModemPropertiesWindow::chooseModem()
{
    // Devices of any other type are left out, so the list holds only modems.
    for (const QString &device : m_modem.deviceList()) {
        if (m_modem.deviceType(device) == ModemLine::ModemType)
            m_deviceList->addItem(device);
    }
    // The window is never shown in this case, and no device is set or stored.
    if (m_deviceList->count() == 0) {
        m_context.prompts().message("No Modem found.", "Modem Error", Prompts::Buttons::Ok, Prompts::Icon::Critical);
        return;
    }
    m_deviceList->setCurrentIndex(0);
    // With a single modem there is nothing to choose: after the message, okClicked applies it
    // exactly as a click on OK would.
    if (m_deviceList->count() == 1) {
        m_context.prompts().message(m_deviceList->currentText(), "Modem selected:");
        okClicked();
        return;
    }
    m_context.modal.run(*this);
}

void ModemPropertiesWindow::okClicked()
{
    const QString chosen = m_deviceList->currentText();
    m_modem.setDevice(chosen);
    // The choice is stored as well as set on the line, so it outlasts this run.
    DialupSettings::storeDevice(m_context.state.controlDatabasePath, chosen);
    accept();
}

} // namespace tarvonel
