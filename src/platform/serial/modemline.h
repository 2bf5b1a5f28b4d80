#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;

namespace tarvonel {

// A modem on a serial line: dials with AT commands, waits for texts from the far end, sends
// text, sends a file by ZMODEM (lrzsz's sz running on the open line) and watches the carrier.
// Waiting keeps the program's events running, as the window that drives it expects; the end
// of a file transfer and a change of carrier arrive as signals.
class ModemLine : public QObject {
    Q_OBJECT
public:
    // What deviceType() answers for a device that replies "OK" to "AT".
    static constexpr int ModemType = 2;

    explicit ModemLine(QObject *parent = nullptr);
    ~ModemLine() override;

    // The serial devices of this computer: /dev/serial/by-id links, then ttyUSB*, ttyACM* and
    // ttyS*; setDeviceList() replaces the scan (another folder of devices, tests).
    QStringList deviceList() const;
    void setDeviceList(const QStringList &devices)
    {
        m_deviceOverride = devices;
        m_hasOverride = true;
    }
    // ModemType when the device answers "AT" with "OK", 1 for another serial device, 0 when it
    // cannot be opened.
    int deviceType(const QString &device) const;

    // Takes the device when it is a character device; device() then names it. A refused name
    // leaves device() as it was.
    bool setDevice(const QString &name);
    const QString &device() const { return m_device; }
    // Where the modem is: its device path resolved.
    QString locationText() const;

    // True while the line is open (dialling, connected or sending).
    bool busy() const { return m_fd >= 0; }
    // Opens the line and dials number, returning when the call is up or has failed;
    // callStatus() then says how it went.
    bool dial(const QString &number);
    const QString &callStatus() const { return m_callStatus; }
    bool online() const { return m_connected; }
    // Drops the line (DTR off) and closes the device.
    void hangUp();

    // Waits up to timeoutMs for one of texts to arrive; returns its index, or -1 when none came
    // (or the line dropped). Empty texts never match.
    int waitFor(const QStringList &texts, int timeoutMs);
    // Sends text followed by a carriage return.
    void sendText(const QString &text);
    // Starts sending the file by ZMODEM; finishFileTransfer or abortFile follows.
    void sendFile(const QString &path);
    bool transferring() const { return m_transferPid > 0; }

    bool carrier() const;

    // How long dialling may take before the call counts as failed (default 60 s), and the
    // program that sends files (default "sz").
    void setDialTimeout(int ms) { m_dialTimeoutMs = ms; }
    void setSendProgram(const QString &program) { m_sendProgram = program; }

signals:
    void carrierChanged(bool present);
    void finishFileTransfer();
    void abortFile();

private:
    bool openLine(QString &failure);
    void closeLine();
    // Reads what has arrived into m_input; false when the far end has gone.
    bool readAvailable(int waitMs);
    void watch();
    void lineDropped();
    void stopTransfer();
    QByteArray commandReply(const QByteArray &command, const QList<QByteArray> &finals, int timeoutMs);

    QString m_device;
    QStringList m_deviceOverride;
    bool m_hasOverride = false;
    QString m_callStatus;
    QString m_sendProgram = "sz";
    int m_dialTimeoutMs = 60000;
    int m_fd = -1;
    bool m_connected = false;
    bool m_lastCarrier = false;
    bool m_hungUpByPeer = false;
    QByteArray m_input;
    qint64 m_transferPid = 0;
    QTimer *m_watch = nullptr;
};

} // namespace tarvonel
