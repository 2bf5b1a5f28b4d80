#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QToolBar;

namespace tarvonel {

class DialupTransfer;
class ModemLine;
struct UiContext;

// "Tarvonel - Warehouse": sends the order file to the host over the modem and shows how the
// call goes; run() answers whether the whole file arrived.
class DialUpWindow : public QDialog {
    Q_OBJECT
public:
    // Reads the dial-up settings and checks the stored modem (choosing one when it is refused).
    DialUpWindow(UiContext &context, const QString &uploadFileName, QWidget *parent = nullptr);
    ~DialUpWindow() override;

    // Prepares the window and shows it modally; returns when it has closed, true when the
    // whole file arrived.
    bool run();
    // The whole file arrived (set the moment it did, before the window closes).
    bool fileReceived() const { return m_fileReceived; }
    // Called the moment the whole file has arrived, before the window closes.
    void setDeliveredHandler(std::function<void()> delivered) { m_delivered = std::move(delivered); }

    ModemLine &modem() { return *m_modem; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void dialWhenShown();
    void toolbarButtonClicked(const QString &key);
    void setDevicePanel();
    // Refuses the close while the line is open, dropping it so the next close goes through.
    bool mayClose();

    UiContext &m_context;
    QString m_uploadFileName; // the file to send
    bool m_fileReceived = false;
    std::function<void()> m_delivered;
    std::unique_ptr<ModemLine> m_modem;
    std::unique_ptr<DialupTransfer> m_transfer;
    bool m_noPhoneNumber = true;
    bool m_activated = false;

    QLabel *m_timeoutLabel = nullptr;  // Label2
    QLabel *m_statusPanel = nullptr;   // StatusBar1 "Status"
    QLabel *m_devicePanel = nullptr;   // StatusBar1 "Device"
    QLabel *m_locationPanel = nullptr; // StatusBar1 "Location"
    QAction *m_connectButton = nullptr;
    QAction *m_hangupButton = nullptr;
    QAction *m_sendButton = nullptr;
};

} // namespace tarvonel
