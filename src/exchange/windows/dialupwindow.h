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
// call goes; okReceived is set once the whole file has arrived.
class DialUpWindow : public QDialog {
    Q_OBJECT
public:
    // Reads the dial-up settings and checks the stored modem (choosing one when it is refused).
    DialUpWindow(UiContext &context, bool &okReceived, QWidget *parent = nullptr);
    ~DialUpWindow() override;

    QString UploadFileName; // the file to send

    // Prepares the window and shows it modally; returns when it has closed.
    void Display();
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
    bool &m_okReceived;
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
