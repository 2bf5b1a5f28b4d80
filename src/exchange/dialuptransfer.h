#pragma once

#include "exchange/dialupsettings.h"

#include <QObject>
#include <QString>

namespace tarvonel {

class ModemLine;

// One dial-up send of the order file to the host ("Warehouse"): dials, waits for the host's
// prompt and answers it, waits for the go-ahead, sends the file and hangs up. The window shows
// the status texts and buttons this reports; received() says whether the whole file arrived.
class DialupTransfer : public QObject {
    Q_OBJECT
public:
    enum State { Idle = 0, CarrierUp = 1, Sending = 2, Sent = 3 };

    DialupTransfer(ModemLine &modem, DialupSettings settings, QString uploadFileName, QObject *parent = nullptr);

    static QString peerName() { return "Warehouse"; }
    // The two longest texts a call leaves on the status panel; the window sizes the panel by them.
    static QString authenticatingText() { return "Authenticating Connection " + peerName(); }
    static QString notAuthorizedText() { return "Connection Not Authorized " + peerName(); }

    // Dials and authenticates; sends the file when the host says "Connected".
    void dialHost();
    void sendOrderFile();
    void hangUp();
    void resetButtons();
    void setUploadFileName(const QString &path) { m_uploadFileName = path; }

    int transferState() const { return m_transferState; }
    bool received() const { return m_received; }
    const QString &status() const { return m_status; }
    const DialupSettings &settings() const { return m_settings; }

signals:
    void statusChanged(const QString &text);
    // Which toolbar buttons may be pressed.
    void buttonsChanged(bool connect, bool hangup, bool send);
    // The pointer shows the hourglass while a call is being placed.
    void busyPointer(bool on);
    // The whole file arrived: the window closes.
    void fileSent();

private:
    void setStatus(const QString &text);
    // Shows how the call ended, drops the line, and leaves that text on the status panel.
    void endCall(const QString &outcome);
    void onCarrierChanged(bool present);
    void onFinished();
    void onAborted();

    ModemLine &m_modem;
    DialupSettings m_settings;
    QString m_uploadFileName;
    QString m_status;
    int m_transferState = Idle;
    bool m_received = false;
    bool m_connectEnabled = true;
    bool m_hangupEnabled = false;
    bool m_sendEnabled = false;
};

} // namespace tarvonel
