#pragma once

#include "platform/net/ftpclient.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace tarvonel {

struct UiContext;

// "Download Salesperson Update File": lists the server's "/updates" folder for the
// salesperson's update database (or the all-customers one) and downloads it into the data folder.
class FtpGetUpdateFileWindow : public QDialog {
    Q_OBJECT
public:
    explicit FtpGetUpdateFileWindow(UiContext &context, QWidget *parent = nullptr);

    // A download succeeded: the main menu then checks and enables its
    // "Update Data - Use Download File As Host".
    bool downloaded() const { return m_downloaded; }

    // Connects and lists (run once, when the window first shows).
    void activate();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void ftpDisplay();
    void ftpConnect();
    void ftpListing();
    void downloadClicked();
    void ftpDownload();
    void exitClicked();
    void ftpDisconnect();
    void disableDownloadControls();
    void enableCustomerSetFrame();
    void append(const QString &text);
    void showFtpError();

    UiContext &m_context;
    // The site, user and password of this window's connection, copied from the FTP settings on load.
    QString m_site;
    QString m_user;
    QString m_password;
    bool m_downloaded = false;
    FtpClient m_ftp; // this window's FTP connection
    QString m_updateFileName;
    bool m_fileListed = false;
    bool m_activated = false;
    QPlainTextEdit *m_log = nullptr;         // Text2
    QGroupBox *m_customerSet = nullptr;      // Frame2
    QRadioButton *m_myCustomers = nullptr;   // Option1
    QRadioButton *m_allCustomers = nullptr;  // Option2
    QPushButton *m_downloadButton = nullptr; // Command3
    QPushButton *m_exitButton = nullptr;     // Command1
    QLabel *m_progress = nullptr;            // Label5
};

} // namespace tarvonel
