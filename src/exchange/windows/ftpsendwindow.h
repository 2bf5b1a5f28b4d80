#pragma once

#include "platform/net/ftpclient.h"

#include <QDialog>
#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace tarvonel {

struct UiContext;

// "FTP Orders": uploads the order file from the data folder to the FTP site, one send per opening.
class FtpSendWindow : public QDialog {
    Q_OBJECT
public:
    // okFTP is the main menu's flag, set True when the file arrived.
    FtpSendWindow(UiContext &context, bool &okFTP, QWidget *parent = nullptr);

    QString strUploadFile; // the order file's name; it lies in the data folder
    // The site, user and password of this window's connection, copied from the FTP settings on load.
    QString connectSite;
    QString connectUser;
    QString connectPassword;

    // Called the moment the upload completes, while the window stays open.
    void setDeliveredHandler(std::function<void()> delivered) { m_delivered = std::move(delivered); }

protected:
    void reject() override;

private:
    void sendClicked();
    bool ftpConnect();
    void ftpUpload();
    void ftpDisconnect();
    void disableSendButton();
    void append(const QString &text);
    void showFtpError();

    UiContext &m_context;
    bool &m_okFTP;
    std::function<void()> m_delivered;
    FtpClient m_ftp;                     // FtpLibrary1
    QPlainTextEdit *m_log = nullptr;     // Text1
    QPushButton *m_sendButton = nullptr; // Command4
    QPushButton *m_exitButton = nullptr; // Command1
};

} // namespace tarvonel
