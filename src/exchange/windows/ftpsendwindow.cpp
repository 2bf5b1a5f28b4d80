/*
 * Uploads the order file to the FTP site, with at most one attempt per opening. The constructor
 * writes the log's first line and copies the current FTP site, user and password. Send disables
 * itself, connects, and on success uploads the file through OrderFileUpload and then disconnects.
 * A successful upload sets fileSent and calls the delivered handler at once, while the window
 * stays open. Exit and Esc both close the window as accepted.
 */
#include "exchange/windows/ftpsendwindow.h"

#include "exchange/orderfileupload.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "shared/windows/uicontext.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvonel {

FtpSendWindow::FtpSendWindow(UiContext &context, const QString &uploadFile, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_uploadFile(uploadFile)
{
    setObjectName("ftpFormSend");
    setWindowTitle("FTP Orders");
    setFont(DesignLayout::controlFont());

    m_log = new QPlainTextEdit(this);
    m_log->setObjectName("Text1");
    m_log->setReadOnly(true);
    m_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_log->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_log->setMinimumSize(DesignLayout::px(6000), DesignLayout::px(2800));

    m_sendButton = new QPushButton("Send", this);
    m_sendButton->setObjectName("Command4");
    m_exitButton = new QPushButton("Exit", this);
    m_exitButton->setObjectName("Command1");
    for (QPushButton *b : {m_sendButton, m_exitButton}) {
        b->setAutoDefault(false);
        b->setMinimumSize(DesignLayout::px(1200), DesignLayout::px(405));
    }

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_sendButton);
    buttons->addWidget(m_exitButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_log);
    layout->addLayout(buttons);

    // On opening: the log's first line, and the connection as the FTP settings stand now.
    m_log->setPlainText("CLICK 'SEND' TO UPLOAD ORDER(S)");
    m_user = context.state.ftpUser;
    m_password = context.state.ftpPassword;
    m_site = context.state.ftpSite;

    connectGuarded(m_sendButton, &QPushButton::clicked, this, context.prompts(), &FtpSendWindow::sendClicked);
    // Exit always closes as accepted; the caller reads fileSent() to learn whether the orders
    // arrived.
    connectGuarded(m_exitButton, &QPushButton::clicked, this, context.prompts(), [this] { done(Accepted); });
}

void FtpSendWindow::reject()
{
    // Esc is Exit.
    done(Accepted);
}

void FtpSendWindow::append(const QString &text)
{
    m_log->moveCursor(QTextCursor::End);
    // Each entry starts on a new line after the existing text; repaint() shows it without waiting
    // for the event loop.
    m_log->insertPlainText("\n" + text);
    m_log->moveCursor(QTextCursor::End);
    m_log->repaint();
}

void FtpSendWindow::showFtpError()
{
    m_context.prompts().message(m_ftp.errorInfo() + "(" + QString::number(m_ftp.errorNumber()) + ")", "Tarvonel");
}

void FtpSendWindow::disableSendButton()
{
    m_sendButton->setEnabled(false);
}

void FtpSendWindow::sendClicked()
{
    // Send is disabled first and is never re-enabled, not even when connecting fails, so each
    // opening makes at most one attempt.
    disableSendButton();
    // Replaces the log, including its opening instruction line.
    m_log->setPlainText("Connecting to FTP site ... ");
    m_log->repaint();
    // A failed connect has already been logged and shown in ftpConnect; no upload or disconnect
    // follows.
    if (!ftpConnect())
        return;
    append("Uploading ORDERS File ... please wait");
    ftpUpload();
    ftpDisconnect();
}

bool FtpSendWindow::ftpConnect()
{
    m_ftp.serverName = m_site;
    m_ftp.userName = m_user;
    m_ftp.password = m_password;
    if (m_ftp.connect()) {
        append("FTP Connection Established ");
        return true;
    }
    append("Unable to Connect to FTP Server");
    showFtpError();
    return false;
}

void FtpSendWindow::ftpUpload()
{
    // run is given the client, the data folder and the file name; true means the upload succeeded.
    if (OrderFileUpload::run(m_ftp, m_context.state.dataPath, m_uploadFile)) {
        m_fileSent = true;
        // The orders are marked now, not when the window is closed.
        if (m_delivered)
            m_delivered();
        append("Upload Complete - ORDERS HAVE BEEN SENT");
        // The summary lines come from the file name and the client's lastUpload.
        for (const QString &line : OrderFileUpload::logLines(m_uploadFile, m_ftp.lastUpload()))
            append(line);
    } else {
        // On failure, m_fileSent stays false and the handler is not called; sendClicked still
        // disconnects afterwards.
        showFtpError();
    }
}

void FtpSendWindow::ftpDisconnect()
{
    if (m_ftp.closeConnection())
        append("FTP Connection Closed");
    else
        showFtpError();
}

} // namespace tarvonel
