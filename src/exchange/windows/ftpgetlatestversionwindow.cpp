/*
 * Downloads the newest program archive from the update account into the data folder. The
 * constructor copies the account's server, folder, user and password from the installation
 * settings and hooks the FTP client's progress reports to a label. On the first show, a zero-delay
 * timer connects; the Download button is enabled only if that connection succeeds. A download asks
 * for confirmation, disables the button for the rest of the opening, fetches the archive through
 * LatestDownload, reports the outcome and closes the connection. Exit and Esc try to disconnect
 * and then close the window.
 */
#include "exchange/windows/ftpgetlatestversionwindow.h"

#include "exchange/latestdownload.h"
#include "exchange/programupdate.h"
#include "platform/net/ftpclient.h"
#include "platform/ui/errorboundary.h"
#include "shared/windows/uicontext.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tarvonel {

FtpGetLatestVersionWindow::FtpGetLatestVersionWindow(UiContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_ftp(std::make_unique<FtpClient>())
{
    setObjectName("ftpFormGetLatest");
    setWindowTitle("Download Tarvonel - Latest Version");

    auto *heading = new QLabel("Download File", this);
    heading->setObjectName("Label1");
    QFont big = heading->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    heading->setFont(big);

    m_log = new QPlainTextEdit(this);
    m_log->setObjectName("Text2");
    m_log->setReadOnly(true);
    m_log->setMinimumSize(520, 220);

    m_progress = new QLabel(this);
    m_progress->setObjectName("Label5");
    m_progress->hide();

    m_downloadButton = new QPushButton("Download File", this);
    m_downloadButton->setObjectName("Command3");
    // Stays disabled until the connection made on first show succeeds.
    m_downloadButton->setEnabled(false);
    // Room around the caption, as the other buttons have.
    m_downloadButton->setMinimumWidth(m_downloadButton->fontMetrics().horizontalAdvance(m_downloadButton->text()) +
                                      4 * m_downloadButton->fontMetrics().averageCharWidth());
    auto *exitButton = new QPushButton("Exit", this);
    exitButton->setObjectName("Command1");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_log);
    layout->addWidget(m_progress);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_downloadButton);
    buttons->addWidget(exitButton);
    layout->addLayout(buttons);

    Prompts &prompts = m_context.prompts();
    connectGuarded(m_downloadButton, &QPushButton::clicked, this, prompts, &FtpGetLatestVersionWindow::downloadClicked);
    connectGuarded(exitButton, &QPushButton::clicked, this, prompts, [this] { reject(); });
    // Each progress report rewrites the label; e.g. 40, 400 and 1000 give "File Download Progress
    // 40% (400/1000)". The label is visible only while downloadClicked runs.
    m_ftp->setProgress([this](int percent, qint64 fileSize, qint64 transferSize) {
        showTransferProgress(percent, fileSize, transferSize);
    });

    // The update account.
    const InstallationSettings &account = m_context.state.installation;
    m_server = account.latestServer;
    m_baseFolder = account.latestBaseFolder;
    m_user = account.latestUser;
    m_password = account.latestPassword;
}

FtpGetLatestVersionWindow::~FtpGetLatestVersionWindow() = default;

void FtpGetLatestVersionWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // showEvent can arrive more than once; the flag limits the connection to the first show. The
    // zero-delay timer lets the window appear before the connection attempt starts.
    if (!m_activated) {
        m_activated = true;
        QTimer::singleShot(0, this, [this] { guarded(m_context.prompts(), [this] { connectWhenShown(); }); });
    }
}

void FtpGetLatestVersionWindow::connectWhenShown()
{
    // Cleared first, so the button is enabled only when this attempt's ftpConnectAdmin sets the
    // flag.
    m_connected = false;
    ftpDisplay();
    if (m_connected)
        m_downloadButton->setEnabled(true);
}

void FtpGetLatestVersionWindow::disableDownloadFileButton()
{
    m_downloadButton->setEnabled(false);
}

void FtpGetLatestVersionWindow::append(const QString &text)
{
    // Rewrites the whole text with a CRLF before each new entry; repaint() paints it now instead
    // of waiting for the event loop.
    m_log->setPlainText(m_log->toPlainText() + "\r\n" + text);
    m_log->repaint();
}

void FtpGetLatestVersionWindow::showFtpError()
{
    // The error text followed by its number in parentheses, e.g. text "X" and number 5 give
    // "X(5)", titled with the window's caption.
    m_context.prompts().message(m_ftp->errorInfo() + "(" + QString::number(m_ftp->errorNumber()) + ")", windowTitle());
}

void FtpGetLatestVersionWindow::ftpDisplay()
{
    disableDownloadFileButton();
    // Replaces the whole log with a time-stamped first line; e.g. 14:05:09 is shown as "2:05:09
    // PM".
    m_log->setPlainText(m_context.clock().now().toString("h:mm:ss AP") + ":Checking for update ... please wait");
    ftpConnectAdmin();
}

void FtpGetLatestVersionWindow::ftpConnectAdmin()
{
    m_ftp->serverName = m_server;
    m_ftp->userName = m_user;
    m_ftp->password = m_password;
    // Success only sets m_connected; on failure, both the log and a message box report it, and the
    // button stays disabled.
    if (m_ftp->connect()) {
        append("FTP Connection Established \r\n");
        m_connected = true;
    } else {
        append("Unable to Connect to FTP Server");
        showFtpError();
    }
}

void FtpGetLatestVersionWindow::downloadClicked()
{
    Prompts &prompts = m_context.prompts();
    if (!prompts.askYesNo("You are about to download 'Latest Version' file from your web server. OK to proceed ?",
                          "Download File"))
        return;
    disableDownloadFileButton(); // one download per opening of the window
    append("Connecting to FTP Server ... please wait");
    append("Downloading 'Latest Version' File ... please wait");
    // Both paths are built by plain concatenation, so dataPath and m_baseFolder must already end
    // with a separator; e.g. a base folder "tarvonel/" gives "tarvonel/UPDATES/" followed by the
    // archive name.
    const QString localPath = m_context.state.dataPath + ProgramUpdate::ProgramArchive;
    const QString remotePath = m_baseFolder + "UPDATES/" + ProgramUpdate::ProgramArchive;
    m_progress->show();
    // The archive and its signature are kept or replaced together.
    const LatestDownload::Outcome outcome = LatestDownload::run(*m_ftp, remotePath, localPath);
    // Each outcome is reported once. The two not-found cases share the text from notFoundText,
    // with a period added for the message box.
    switch (outcome) {
    case LatestDownload::Outcome::Downloaded:
        append("Download Complete");
        prompts.message("ONE MORE STEP.\r\n\r\nYou must now 'Update to the latest version from download'.\r\n\r\n"
                        "Note: This is NOT your data update file (see Options | Download Salesperson Update File)",
                        "Update My Remote PC");
        break;
    case LatestDownload::Outcome::ArchiveMissing:
    case LatestDownload::Outcome::SignatureMissing: {
        const QString missing = LatestDownload::notFoundText(outcome, ProgramUpdate::ProgramArchive);
        append(missing);
        prompts.message(missing + ".", "File not Found");
        break;
    }
    case LatestDownload::Outcome::Failed:
        showFtpError();
        break;
    }
    // The connection is closed whatever the outcome; with the button already disabled, each
    // opening downloads at most once.
    if (m_ftp->closeConnection())
        append("FTP Connection Closed");
    else
        showFtpError();
    m_progress->hide();
}

void FtpGetLatestVersionWindow::showTransferProgress(int percent, qint64 fileSize, qint64 transferSize)
{
    m_progress->setText("File Download Progress  " + QString::number(percent) + "% (" + QString::number(fileSize) +
                        "/" + QString::number(transferSize) + ")");
    m_progress->repaint();
}

void FtpGetLatestVersionWindow::ftpDisconnect()
{
    if (m_ftp->closeConnection())
        append("FTP Upload Connection Closed");
    else
        showFtpError();
}

void FtpGetLatestVersionWindow::reject()
{
    // Exit, also on Esc.
    guarded(m_context.prompts(), [this] { ftpDisconnect(); });
    // The base close runs after the disconnect attempt, whatever that attempt reported.
    QDialog::reject();
}

} // namespace tarvonel
