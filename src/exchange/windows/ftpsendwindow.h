#pragma once

#include "platform/net/ftpclient.h"

#include <QDialog>
#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace tarvonel {

struct UiContext;

// "FTP Orders": uploads the order file from the data folder to the FTP site, one send per opening,
// and answers whether it arrived.
class FtpSendWindow : public QDialog {
    Q_OBJECT
public:
    // uploadFile: the order file's name; it lies in the data folder.
    FtpSendWindow(UiContext &context, const QString &uploadFile, QWidget *parent = nullptr);

    // The file arrived on the FTP site (set the moment the upload completed).
    bool fileSent() const { return m_fileSent; }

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
    QString m_uploadFile;
    // The site, user and password of this window's connection, copied from the FTP settings on load.
    QString m_site;
    QString m_user;
    QString m_password;
    bool m_fileSent = false;
    std::function<void()> m_delivered;
    FtpClient m_ftp;                     // this window's FTP connection
    QPlainTextEdit *m_log = nullptr;     // Text1
    QPushButton *m_sendButton = nullptr; // Command4
    QPushButton *m_exitButton = nullptr; // Command1
};

} // namespace tarvonel
