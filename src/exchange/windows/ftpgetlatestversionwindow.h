#pragma once

#include <QDialog>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tarvonel {

class FtpClient;
struct UiContext;

// "Download Tarvonel - Latest Version": fetches the newest program archive (and its signature)
// from the update account into the data folder.
class FtpGetLatestVersionWindow : public QDialog {
    Q_OBJECT
public:
    explicit FtpGetLatestVersionWindow(UiContext &context, QWidget *parent = nullptr);
    ~FtpGetLatestVersionWindow() override;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void connectWhenShown();
    void ftpDisplay();
    void ftpConnectAdmin();
    void downloadClicked();
    void ftpDisconnect();
    void disableDownloadFileButton();
    void showTransferProgress(int percent, qint64 fileSize, qint64 transferSize);
    void append(const QString &text);
    void showFtpError();

    UiContext &m_context;
    // The update account, taken from the installation's settings when the window loads.
    QString m_server;
    QString m_baseFolder;
    QString m_user;
    QString m_password;
    std::unique_ptr<FtpClient> m_ftp; // this window's FTP connection
    bool m_connected = false;
    bool m_activated = false;
    QPlainTextEdit *m_log = nullptr;         // Text2
    QLabel *m_progress = nullptr;            // Label5
    QPushButton *m_downloadButton = nullptr; // Command3
};

} // namespace tarvonel
