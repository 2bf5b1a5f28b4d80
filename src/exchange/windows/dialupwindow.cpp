/*
 * Dialog that runs a dial-up file transfer. It builds the toolbar, title, time-out label and
 * status panels, reads the dial-up settings from the control database, and drives a DialupTransfer
 * over a ModemLine it owns. The transfer's signals set the status text, the three button states
 * and the busy cursor. run() gives the transfer its upload file, shows the dialog modally and
 * returns whether fileSent arrived. The first show schedules the dial, and closing while the modem
 * is busy hangs up and keeps the window open.
 */
#include "exchange/windows/dialupwindow.h"

#include "exchange/dialupsettings.h"
#include "exchange/dialuptransfer.h"
#include "exchange/windows/modempropertieswindow.h"
#include "platform/serial/modemline.h"
#include "platform/ui/errorboundary.h"
#include "shared/windows/uicontext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace tarvonel {

namespace {

// The panel belongs to the bar. With the stretches used below, Status, Device and Location share
// the width 3:2:2.
QLabel *panel(QStatusBar *bar, const char *name, int stretch)
{
    auto *label = new QLabel(bar);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(120);
    // A long text is cut inside its panel; it never widens the bar past the window.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(label, stretch);
    return label;
}

} // namespace

DialUpWindow::DialUpWindow(UiContext &context, const QString &uploadFileName, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_uploadFileName(uploadFileName)
    , m_modem(std::make_unique<ModemLine>())
{
    setObjectName("TapiRemote");
    setWindowTitle("Tarvonel");

    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName("Toolbar1");
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each action is named by its key, and its click passes the same key to toolbarButtonClicked,
    // which dispatches on it. The key is copied into a QString for the handler.
    auto addButton = [this, toolbar](const char *key, const QString &caption) {
        QAction *action = toolbar->addAction(caption);
        action->setObjectName(key);
        connectGuarded(action, &QAction::triggered, this, m_context.prompts(),
                       [this, key = QString(key)] { toolbarButtonClicked(key); });
        return action;
    };
    m_connectButton = addButton("Connect", "Connect");
    m_hangupButton = addButton("Hangup", "Hang Up");
    m_sendButton = addButton("Send", "Send");
    // Set Device is not stored: buttonsChanged only sets the other three, so Set Device stays
    // enabled.
    addButton("SetDevice", "Set Device");

    auto *title = new QLabel("Tarvonel - File Transfer", this);
    title->setObjectName("Label1");
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);

    m_timeoutLabel = new QLabel(this);
    m_timeoutLabel->setObjectName("Label2");
    m_timeoutLabel->setAlignment(Qt::AlignCenter);

    auto *cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Command1");
    // Cancel goes through close(), so closeEvent's busy-modem check applies to it.
    connectGuarded(cancel, &QPushButton::clicked, this, m_context.prompts(), [this] { close(); });

    auto *status = new QStatusBar(this);
    status->setObjectName("StatusBar1");
    status->setSizeGripEnabled(false);
    m_statusPanel = panel(status, "Status", 3);
    m_devicePanel = panel(status, "Device", 2);
    m_locationPanel = panel(status, "Location", 2);
    // The status panel holds the longest status of a call whole; the status bar keeps a margin
    // on the right so the frame of the last panel stays inside the window.
    const QFontMetrics metrics(m_statusPanel->font());
    int widest = 0;
    for (const QString &text : {DialupTransfer::authenticatingText(), DialupTransfer::notAuthorizedText()})
        widest = std::max(widest, metrics.horizontalAdvance(text));
    // A widest text of 200 pixels, a frame width of 1 and an average character of 7 pixels give a
    // minimum of 200 + 2 + 14 = 216.
    m_statusPanel->setMinimumWidth(widest + 2 * m_statusPanel->frameWidth() + 2 * metrics.averageCharWidth());
    status->setContentsMargins(0, 0, 4, 0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolbar);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(24, 18, 24, 12);
    body->setSpacing(12);
    body->addWidget(title);
    body->addWidget(m_timeoutLabel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addStretch();
    body->addLayout(buttons);
    layout->addLayout(body);
    layout->addWidget(status);
    setMinimumWidth(560);

    // The time-out, the texts exchanged with the host, the number and the modem.
    const SharedState &s = m_context.state;
    // The time-out is shown divided by 1000: 30000 shows "30", and 45500 shows "45.5".
    m_timeoutLabel->setText("Timeout = " + QString::number(s.transferTimeout / 1000.0));
    const DialupSettings settings = DialupSettings::read(s.controlDatabasePath, s.transferTimeout);
    m_noPhoneNumber = settings.noPhoneNumber;
    // The transfer starts with an empty upload name; run() sets the real one before the dialog is
    // shown.
    m_transfer = std::make_unique<DialupTransfer>(*m_modem, settings, QString());
    // The chooser opens when the stored device cannot be set or the modem reports a different
    // device than the one stored.
    if (!m_modem->setDevice(settings.deviceName) || m_modem->device() != settings.deviceName) {
        ModemPropertiesWindow chooser(m_context, *m_modem, this);
        chooser.chooseModem();
    }

    connect(m_transfer.get(), &DialupTransfer::statusChanged, m_statusPanel, &QLabel::setText);
    connect(m_transfer.get(), &DialupTransfer::buttonsChanged, this, [this](bool connect, bool hangup, bool send) {
        m_connectButton->setEnabled(connect);
        m_hangupButton->setEnabled(hangup);
        m_sendButton->setEnabled(send);
    });
    connect(m_transfer.get(), &DialupTransfer::busyPointer, this, [](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::BusyCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    // The flag is set before accept(), and the optional m_delivered callback runs while the dialog
    // is still open. An Accepted result lets closeEvent close without asking the modem.
    connect(m_transfer.get(), &DialupTransfer::fileSent, this, [this] {
        m_fileReceived = true;
        if (m_delivered)
            m_delivered();
        accept();
    });
    // Called after the connections are made, so the initial button states reach the actions.
    m_transfer->resetButtons();
}

DialUpWindow::~DialUpWindow() = default;

bool DialUpWindow::run()
{
    m_transfer->setUploadFileName(m_uploadFileName);
    m_statusPanel->setText("Disconnected");
    setDevicePanel();
    setWindowTitle("Tarvonel - " + DialupTransfer::peerName());
    // The window is centred only when there is a primary screen. adjustSize comes first so that
    // rect() has the final size.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        adjustSize();
        move(screen->availableGeometry().center() - rect().center());
    }
    // Pending events, such as the new panel texts, are handled before the modal run starts.
    QCoreApplication::processEvents();
    m_context.modal.run(*this);
    return m_fileReceived;
}

void DialUpWindow::setDevicePanel()
{
    m_devicePanel->setText(m_modem->device());
    m_locationPanel->setText(m_modem->locationText());
}

void DialUpWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The flag means only the first show dials; a later show does not dial again.
    if (!m_activated) {
        m_activated = true;
        // A zero-delay timer makes the dial run after the show has finished, not inside showEvent.
        QTimer::singleShot(0, this, [this] { guarded(m_context.prompts(), [this] { dialWhenShown(); }); });
    }
}

void DialUpWindow::dialWhenShown()
{
    if (m_noPhoneNumber) {
        m_context.prompts().message("No phone number assigned", "Tarvonel - " + DialupTransfer::peerName());
        // done() goes past reject(), so mayClose is not asked here.
        done(QDialog::Rejected);
        return;
    }
    m_transfer->dialHost();
}

void DialUpWindow::toolbarButtonClicked(const QString &key)
{
    if (key == "Connect") {
        m_transfer->dialHost();
    } else if (key == "Hangup") {
        m_transfer->hangUp();
    } else if (key == "Send") {
        m_transfer->sendOrderFile();
    } else if (key == "SetDevice") {
        ModemPropertiesWindow chooser(m_context, *m_modem, this);
        chooser.chooseModem();
        setDevicePanel();
        // After a device is chosen the title names the device, where run() named the peer.
        setWindowTitle("Tarvonel - " + m_modem->device());
    }
}

bool DialUpWindow::mayClose()
{
    // A busy modem is hung up and the window stays open. The next Cancel closes it once the modem
    // no longer reports busy.
    if (!m_modem->busy())
        return true;
    m_modem->hangUp();
    m_context.prompts().message("The modem port is busy.  Please try to cancel again.", windowTitle());
    return false;
}

void DialUpWindow::closeEvent(QCloseEvent *event)
{
    // An accepted dialog closes without the modem check.
    if (result() == QDialog::Accepted || mayClose())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

// Escape and other rejects pass the same busy-modem check as Cancel.
void DialUpWindow::reject()
{
    if (mayClose())
        QDialog::reject();
}

} // namespace tarvonel
