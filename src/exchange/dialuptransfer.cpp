/*
 * Runs one dial-up call. dialHost places the call, answers the host's prompt and, on "Connected",
 * sends the file and pumps events until the modem stops transferring. Meanwhile the modem's
 * carrier, finish and abort signals move m_transferState and can end the call. Every status text
 * and button change goes out through statusChanged and buttonsChanged. m_received is set only when
 * the modem reports the file finished, and it decides whether dialHost resets the buttons after
 * the call.
 */
#include "exchange/dialuptransfer.h"

#include "platform/serial/modemline.h"

#include <QCoreApplication>
#include <QThread>

namespace tarvonel {

DialupTransfer::DialupTransfer(ModemLine &modem, DialupSettings settings, QString uploadFileName, QObject *parent)
    : QObject(parent)
    , m_modem(modem)
    , m_settings(std::move(settings))
    , m_uploadFileName(std::move(uploadFileName))
{
    connect(&m_modem, &ModemLine::carrierChanged, this, &DialupTransfer::onCarrierChanged);
    connect(&m_modem, &ModemLine::finishFileTransfer, this, &DialupTransfer::onFinished);
    connect(&m_modem, &ModemLine::abortFile, this, &DialupTransfer::onAborted);
}

void DialupTransfer::setStatus(const QString &text)
{
    m_status = text;
    emit statusChanged(text);
}

void DialupTransfer::dialHost()
{
    // Dialling is ignored while the modem is already busy with a call.
    if (m_modem.busy())
        return;
    emit busyPointer(true);
    setStatus("Dialing..." + peerName());
    m_modem.dial(m_settings.phoneNumber);
    emit busyPointer(false);
    setStatus("Call Status: " + m_modem.callStatus());
    if (!m_modem.online())
        return;

    setStatus(authenticatingText());
    m_connectEnabled = false;
    m_hangupEnabled = true;
    emit buttonsChanged(m_connectEnabled, m_hangupEnabled, m_sendEnabled);

    // The host's prompt becomes index 0 and "Connected" becomes index 1 of the texts waited for;
    // for example, prompt "LOGIN" gives {"LOGIN", "Connected"}.
    const QStringList waitStrings = (m_settings.hostPrompt + "|Connected").split('|');
    // Two waits leave room for the prompt first and then "Connected"; the loop stops early once
    // the line drops or the file has arrived.
    for (int wait = 0; wait < 2; ++wait) {
        const int result = m_modem.waitFor(waitStrings, m_settings.timeoutMs);
        // A wait that yields none of the texts (-1) ends the call as not authorized.
        if (result == -1) {
            endCall(notAuthorizedText());
            break;
        }
        if (result == 0) {
            setStatus("Verified " + peerName());
            m_modem.sendText(m_settings.remoteAnswer);
        } else {
            setStatus("Connected to " + peerName());
            m_sendEnabled = true;
            emit buttonsChanged(m_connectEnabled, m_hangupEnabled, m_sendEnabled);
            sendOrderFile();
            // The file goes over the line itself: nothing else may read it until it is done.
            while (m_modem.transferring()) {
                QThread::msleep(10);
                QCoreApplication::processEvents();
            }
        }
        if (!m_modem.busy() || m_received)
            break; // the line went or the file has already arrived
    }
    if (!m_received)
        resetButtons();
}

void DialupTransfer::sendOrderFile()
{
    m_transferState = Sending;
    setStatus("Sending file to " + peerName());
    m_modem.sendFile(m_uploadFileName);
}

void DialupTransfer::hangUp()
{
    if (m_modem.busy()) {
        setStatus("Hanging up...");
        m_modem.hangUp();
    }
    resetButtons();
}

void DialupTransfer::endCall(const QString &outcome)
{
    setStatus(outcome);
    hangUp();
    // The outcome, not the hanging up, is what the status panel is left showing.
    if (m_status != outcome)
        setStatus(outcome);
}

void DialupTransfer::resetButtons()
{
    m_connectEnabled = true;
    m_hangupEnabled = false;
    m_sendEnabled = false;
    emit buttonsChanged(m_connectEnabled, m_hangupEnabled, m_sendEnabled);
}

void DialupTransfer::onCarrierChanged(bool present)
{
    if (present) {
        m_transferState = CarrierUp;
        return;
    }
    // A carrier lost while the call was up means the host hung up, and one lost while sending
    // means the transfer failed; in other states no text is shown, but the buttons are still
    // reset.
    if (m_transferState == CarrierUp)
        setStatus(peerName() + " has hung up.");
    else if (m_transferState == Sending)
        setStatus("File transfer failed");
    m_transferState = Idle;
    resetButtons();
}

void DialupTransfer::onFinished()
{
    m_transferState = Sent;
    endCall("Sent file to " + peerName());
    // This is set after endCall has already reset the buttons, so dialHost does not reset them a
    // second time.
    m_received = true;
    emit fileSent();
}

void DialupTransfer::onAborted()
{
    // An aborted transfer ends the call with the same failure text a lost carrier gives while
    // sending.
    endCall("File transfer failed");
}

} // namespace tarvonel
