/*
 * Finds and downloads the salesperson's update database from the server's "/updates" folder. The
 * constructor copies the current FTP site, user and password and routes the client's progress
 * reports to a label. On first show, activate connects and lists the folder for the file wanted by
 * the chosen customer set. If nothing matches, it flips the radio choice and lists again. The
 * Download button is enabled only by a listing that found a file. Downloading stores the file in
 * the data folder and updates the shared update-database path. Exit and Esc disconnect and close
 * the window as accepted.
 */
#include "exchange/windows/ftpgetupdatefilewindow.h"

#include "exchange/updatedownload.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "shared/windows/uicontext.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tarvonel {

FtpGetUpdateFileWindow::FtpGetUpdateFileWindow(UiContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
{
    setObjectName("ftpFormGet");
    setWindowTitle("Download Salesperson Update File");
    setFont(DesignLayout::controlFont());

    m_log = new QPlainTextEdit(this);
    m_log->setObjectName("Text2");
    m_log->setReadOnly(true);
    m_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_log->setMinimumSize(DesignLayout::px(6600), DesignLayout::px(2800));

    m_customerSet = new QGroupBox(this);
    m_customerSet->setObjectName("Frame2");
    m_myCustomers = new QRadioButton("My Customers", m_customerSet);
    m_myCustomers->setObjectName("Option1");
    m_myCustomers->setChecked(true);
    m_allCustomers = new QRadioButton("All Customers", m_customerSet);
    m_allCustomers->setObjectName("Option2");
    auto *options = new QHBoxLayout(m_customerSet);
    options->addWidget(m_myCustomers);
    options->addWidget(m_allCustomers);

    m_downloadButton = new QPushButton("Download Update File", this);
    m_downloadButton->setObjectName("Command3");
    m_downloadButton->setEnabled(false);
    m_exitButton = new QPushButton("Exit", this);
    m_exitButton->setObjectName("Command1");
    // With autoDefault off, neither button becomes the dialog's default when it has focus, so
    // pressing Enter does not trigger it.
    for (QPushButton *b : {m_downloadButton, m_exitButton}) {
        b->setAutoDefault(false);
        b->setMinimumHeight(DesignLayout::px(405));
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + DesignLayout::px(480));
    }

    m_progress = new QLabel("...", this);
    m_progress->setObjectName("Label5");
    m_progress->hide();

    auto *controls = new QHBoxLayout;
    controls->addWidget(m_customerSet);
    controls->addStretch();
    controls->addWidget(m_downloadButton);
    controls->addWidget(m_exitButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_log);
    layout->addWidget(m_progress);
    layout->addLayout(controls);

    // On opening: the connection as the FTP settings stand now, and the download's progress.
    m_user = context.state.ftpUser;
    m_password = context.state.ftpPassword;
    m_site = context.state.ftpSite;
    // E.g. 40, 400 and 1000 give "File Download Progress  40% (400/1000)"; the label is visible
    // only from the start of a download onward.
    m_ftp.setProgress([this](int percent, qint64 fileSize, qint64 transferSize) {
        m_progress->setText("File Download Progress  " + QString::number(percent) + "% (" + QString::number(fileSize) +
                            "/" + QString::number(transferSize) + ")");
        m_progress->repaint();
    });

    Prompts &prompts = context.prompts();
    connectGuarded(m_downloadButton, &QPushButton::clicked, this, prompts, &FtpGetUpdateFileWindow::downloadClicked);
    connectGuarded(m_exitButton, &QPushButton::clicked, this, prompts, &FtpGetUpdateFileWindow::exitClicked);
}

void FtpGetUpdateFileWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Activate once the window shows, so the log is on screen while the server answers.
    if (!m_activated) {
        m_activated = true;
        QTimer::singleShot(0, this, [this] { ErrorBoundary::run(m_context.prompts(), [this] { activate(); }); });
    }
}

void FtpGetUpdateFileWindow::reject()
{
    // Esc is Exit, the window's only way out.
    ErrorBoundary::run(m_context.prompts(), [this] { exitClicked(); });
}

void FtpGetUpdateFileWindow::append(const QString &text)
{
    // Moving to the end first puts the text after any cursor the user placed; moving again keeps
    // the view at the newest text. No separator is added, so callers supply their own newlines.
    m_log->moveCursor(QTextCursor::End);
    m_log->insertPlainText(text);
    m_log->moveCursor(QTextCursor::End);
    m_log->repaint();
}

void FtpGetUpdateFileWindow::showFtpError()
{
    m_context.prompts().message(m_ftp.errorInfo() + "(" + QString::number(m_ftp.errorNumber()) + ")", "Tarvonel");
}

void FtpGetUpdateFileWindow::disableDownloadControls()
{
    m_downloadButton->setEnabled(false);
    m_customerSet->setEnabled(false);
}

void FtpGetUpdateFileWindow::enableCustomerSetFrame()
{
    m_customerSet->setEnabled(true);
}

void FtpGetUpdateFileWindow::activate()
{
    // Cleared so that only a match found by the listings below counts.
    m_fileListed = false;
    ftpDisplay();
    if (m_fileListed)
        return;
    // No match for the chosen set: the other radio button is checked (My becomes All, All becomes
    // My) and the listing runs again, now for the other file name. The new choice stays checked
    // afterwards.
    append("Searching for additional updates ... \n");
    if (m_myCustomers->isChecked())
        m_allCustomers->setChecked(true);
    else
        m_myCustomers->setChecked(true);
    ftpListing();
    if (!m_fileListed)
        append("\nThere are no updates available to download at this time.");
}

void FtpGetUpdateFileWindow::ftpDisplay()
{
    disableDownloadControls();
    // Replaces the whole log with a time-stamped line, e.g. "2:05:09 PM:Checking for updates ...
    // please wait".
    m_log->setPlainText(m_context.clock().now().toString("h:mm:ss AP") + ":Checking for updates ... please wait");
    m_log->repaint();
    // ftpListing is called whether or not the connect succeeded.
    ftpConnect();
    ftpListing();
    enableCustomerSetFrame();
}

void FtpGetUpdateFileWindow::ftpConnect()
{
    m_ftp.serverName = m_site;
    m_ftp.userName = m_user;
    m_ftp.password = m_password;
    if (m_ftp.connect()) {
        append("\nFTP Connection Established \n");
    } else {
        append("\nUnable to Connect to FTP Server");
        showFtpError();
    }
}

void FtpGetUpdateFileWindow::ftpListing()
{
    // The wanted name depends on the all-customers choice and the salesman number from the shared
    // state.
    const QString wanted = UpdateDownload::wantedName(m_allCustomers->isChecked(), m_context.state.salesmanNumber);
    bool found = false;
    const auto entries = m_ftp.list("/updates");
    // A failed listing shows the client's error text, or "Empty Directory. " when the error number
    // is zero; nothing is logged, and m_fileListed stays false.
    if (!entries) {
        m_context.prompts().message(m_ftp.errorNumber() != 0 ? m_ftp.errorInfo() : QString("Empty Directory. "),
                                    "Tarvonel");
    } else {
        append("\nUpdate(s) Available for Download ... \n\n");
        // find gives the lines to log and the matching file name, which is empty when nothing
        // matches. A non-empty name replaces m_updateFileName, so a match from the second listing
        // takes its place.
        const UpdateDownload::Match match = UpdateDownload::find(*entries, wanted);
        for (const QString &line : match.logLines)
            append(line + "\n");
        if (!match.fileName.isEmpty()) {
            m_updateFileName = match.fileName;
            found = true;
        }
        m_fileListed = true;
    }
    enableCustomerSetFrame();
    // m_fileListed ends true only when a file matched: a listing that succeeds without a match
    // sets it and then clears it here. This is the only place that enables the Download button.
    if (found)
        m_downloadButton->setEnabled(true);
    else
        m_fileListed = false;
    m_customerSet->setEnabled(false);
}

void FtpGetUpdateFileWindow::downloadClicked()
{
    append("\nDownloading update file ... please wait\n");
    append("\n(This may take awhile for large files)  ");
    // Only the customer frame comes back afterwards; the button stays disabled, so each opening
    // downloads at most once.
    disableDownloadControls();
    ftpDownload();
    enableCustomerSetFrame();
}

void FtpGetUpdateFileWindow::ftpDownload()
{
    append("Downloading Update File ... " + m_updateFileName + "\n\n");
    m_progress->show();
    SharedState &state = m_context.state;
    // The remote "/updates/<name>" is saved in the data folder under the same name, joined by
    // plain concatenation.
    if (m_ftp.download("/updates/" + m_updateFileName, state.dataPath + m_updateFileName)) {
        append("\n\nDownload Complete.");
        m_context.prompts().message("Download Complete.\r\n\r\nClick 'Update Data From Host' after exiting to "
                                    "update from download file.",
                                    "Salesperson Update Download");
        m_downloaded = true;
        // The shared state's update-database path changes only after a successful download;
        // UpdateDownload derives it from the state.
        state.updateDatabasePath = UpdateDownload::updateDatabasePath(state);
    } else {
        append("\n\nDownload was not successful.");
        showFtpError();
    }
    m_log->repaint();
}

void FtpGetUpdateFileWindow::exitClicked()
{
    ftpDisconnect();
    // The window closes as accepted whether or not anything was downloaded; callers read
    // downloaded() for the result.
    done(Accepted);
}

void FtpGetUpdateFileWindow::ftpDisconnect()
{
    if (m_ftp.closeConnection())
        append("\nFTP Upload Connection Closed");
    else
        showFtpError();
}

} // namespace tarvonel
