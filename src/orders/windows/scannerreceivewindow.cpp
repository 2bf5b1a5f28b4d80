/*
 * Runs the dialog that imports scanner export files from a mounted volume into the open order.
 * load collects the mounted volumes plus the saved scanner folder, confirmDrive selects the saved
 * drive, and refreshFile lists the chosen drive's export files. Process hands the selected file to
 * ScannerImport, which adds items through OrderEntryWindow, writes its log into the Status box and
 * enables Print Warnings when lines were not processed. The file can then be deleted. The window
 * closes only through Cancel / Exit or the Exit menu item.
 */
#include "orders/windows/scannerreceivewindow.h"

#include "orders/scannerdrives.h"
#include "orders/scannerimport.h"
#include "orders/windows/handheldsettingswindow.h"
#include "orders/windows/orderentrywindow.h"
#include "platform/apperror.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "shared/windows/uicontext.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace tarvonel {

using DesignLayout::controlFont;
using DesignLayout::twips;

namespace {

// Client area size in twips; the constructor adds the menu bar's height on top.
constexpr int DesignWidth = 10560;
constexpr int DesignHeight = 4650;

// Shows an AppError as its number followed by its description, with only an OK button and no icon.
void showError(Prompts &prompts, const AppError &e, const QString &title)
{
    prompts.message(QStringLiteral("%1 %2").arg(e.number()).arg(e.description()), title, Prompts::Buttons::Ok,
                    Prompts::Icon::None);
}

} // namespace

ScannerReceiveWindow::ScannerReceiveWindow(UiContext &context, OrderEntryWindow &orderEntry, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_orderEntry(orderEntry)
{
    setObjectName("receiveFromWand2");
    setWindowTitle("Receive Data From USB Drive (Companion Scanner)");

    auto [menuBar, client] = DesignLayout::addMenuBarAndClient(*this);
    client->setFont(controlFont());

    QMenu *edit = menuBar->addMenu("Edit");
    edit->setObjectName("mnuEdit");
    QAction *settings = edit->addAction("Settings");
    settings->setObjectName("mnuSettings");
    QAction *exit = edit->addAction("Exit");
    exit->setObjectName("mnuExit");

    auto *status =
        DesignLayout::place<QGroupBox>(client, "Frame1", twips(120, 60, 6600, 4470), controlFont(), "Status");
    m_log = DesignLayout::place<QPlainTextEdit>(status, "txtOut", twips(120, 270, 6360, 3480),
                                                DesignLayout::font("MS Sans Serif", 8.25, false));
    m_log->setReadOnly(true);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_processButton =
        DesignLayout::place<QPushButton>(status, "Command1", twips(120, 3870, 1995, 435), controlFont(), "Process");
    m_exitButton = DesignLayout::place<QPushButton>(status, "Command2", twips(2302, 3870, 1995, 435), controlFont(),
                                                    "Cancel / Exit");
    m_printButton = DesignLayout::place<QPushButton>(status, "Command3", twips(4485, 3870, 1995, 435), controlFont(),
                                                     "Print Warnings");
    m_printButton->setEnabled(false);
    // No button becomes the default, so Enter presses none of them.
    for (QPushButton *b : {m_processButton, m_exitButton, m_printButton})
        b->setAutoDefault(false);

    auto *source = DesignLayout::place<QGroupBox>(client, "Frame2", twips(6840, 60, 3600, 4470), controlFont(),
                                                  "Receive Data From USB Drive / Scanner ");
    m_driveList = DesignLayout::place<QComboBox>(source, "Drive1", twips(120, 270, 3360, 315),
                                                 DesignLayout::font("MS Sans Serif", 8.25, false));
    m_fileList = DesignLayout::place<QListWidget>(source, "File1", twips(120, 705, 3360, 3600),
                                                  DesignLayout::font("MS Sans Serif", 8.25, false));

    Prompts &prompts = m_context.prompts();
    connectGuarded(m_processButton, &QPushButton::clicked, this, prompts, &ScannerReceiveWindow::processCompanion);
    connectGuarded(m_exitButton, &QPushButton::clicked, this, prompts, [this] { done(QDialog::Rejected); });
    connectGuarded(exit, &QAction::triggered, this, prompts, [this] { done(QDialog::Rejected); });
    connectGuarded(m_printButton, &QPushButton::clicked, this, prompts, &ScannerReceiveWindow::printClicked);
    connectGuarded(settings, &QAction::triggered, this, prompts, &ScannerReceiveWindow::settingsTriggered);
    // activated fires only on a user choice, so the index changes made by load and confirmDrive do
    // not refresh the list; load calls refreshFile itself.
    connectGuarded(m_driveList, &QComboBox::activated, this, prompts, [this] { refreshFile(); });

    setFixedSize(DesignLayout::px(DesignWidth), DesignLayout::px(DesignHeight) + menuBar->sizeHint().height());
}

ScannerReceiveWindow::~ScannerReceiveWindow() = default;

void ScannerReceiveWindow::load()
{
    // The volumes the computer has mounted, and the saved scanner folder itself when it exists
    // without being a mount point of its own.
    m_volumes = ScannerDrives::mountedVolumes();
    const QString saved = m_context.state.handheldDrive.trimmed();
    // Example: a saved folder that exists as a directory but is not among the mounted volumes is
    // appended through ScannerDrives::withSlash, so confirmDrive can then select it instead of
    // warning.
    if (!saved.isEmpty() && ScannerDrives::find(m_volumes, saved) < 0 && QFileInfo(saved).isDir())
        m_volumes.append(ScannerDrives::withSlash(saved));
    // Cleared first, so calling load again does not list volumes twice.
    m_driveList->clear();
    m_driveList->addItems(m_volumes);
    m_processButton->show();
    confirmDrive();
    refreshFile();
}

// Selects the saved drive when it is found. Otherwise it warns and falls back to the first volume,
// or to no selection (-1) when there are none, which refreshFile then reports as an unavailable
// device.
void ScannerReceiveWindow::confirmDrive()
{
    const int found = ScannerDrives::find(m_volumes, m_context.state.handheldDrive);
    if (found >= 0) {
        m_driveList->setCurrentIndex(found);
        return;
    }
    m_context.prompts().message(QStringLiteral("Saved Drive Letter: ") + m_context.state.handheldDrive +
                                    QStringLiteral(" was not found."),
                                QStringLiteral("Set Drive"));
    m_driveList->setCurrentIndex(m_volumes.isEmpty() ? -1 : 0);
}

void ScannerReceiveWindow::refreshFile()
{
    // An index of -1 gives an empty root.
    const QString root = m_driveList->currentIndex() >= 0 ? m_volumes[m_driveList->currentIndex()] : QString();
    QStringList files;
    try {
        // An empty root goes down the same AppError path as a failing file listing, so both are
        // shown under "File List" and leave the file list and m_root as they were.
        if (root.isEmpty())
            throw AppError(AppError::DeviceUnavailable, QStringLiteral("Device unavailable"));
        files = ScannerDrives::exportFiles(root);
    } catch (const AppError &e) {
        showError(m_context.prompts(), e, QStringLiteral("File List"));
        return;
    }
    m_fileList->clear();
    m_fileList->addItems(files);
    // With no files, Process is disabled and m_root keeps its earlier value.
    if (files.isEmpty()) {
        m_log->setPlainText(QStringLiteral("Input file not found at ") + root);
        m_processButton->setEnabled(false);
        return;
    }
    m_fileList->setCurrentRow(0);
    m_processButton->setEnabled(true);
    // m_root changes only when the drive has export files; processCompanion joins it with the
    // chosen file name.
    m_root = root;
    m_log->setPlainText(QStringLiteral("Click 'Process' to continue."));
}

// Does nothing without a selected file. The delete question comes only when addReceivedItems
// returns normally; if it throws, the error propagates and the file stays.
void ScannerReceiveWindow::processCompanion()
{
    if (!m_fileList->currentItem())
        return;
    m_file = m_root + m_fileList->currentItem()->text();
    m_log->clear();
    addReceivedItems();
    if (m_context.prompts().message(QStringLiteral("Process complete. Delete input file from scanner ?"),
                                    QStringLiteral("Process Items"), Prompts::Buttons::YesNo,
                                    Prompts::Icon::Question) == Prompts::Answer::Yes)
        deleteUSBfile();
}

void ScannerReceiveWindow::addReceivedItems()
{
    // The importer works on the order context's database with the configured UPC trim.
    ScannerImport import(m_orderEntry.orderContext().myDb(), m_context.state.handheldUpcTrim);
    OrderEntryWindow &order = m_orderEntry;
    // Called by the importer for each item number: an item unknown to the item source gets false,
    // otherwise the result of addNewItem for one unit.
    const auto addItem = [&order](qint64 itemNumber) {
        if (!order.orderContext().itemSource().findItem(itemNumber))
            return false;
        // Every scanned unit is a plain sale: no code letters.
        return order.addNewItem(itemNumber, 1);
    };
    // Called for each line the importer cannot process; the line's text is not shown.
    const auto invalidLine = [this](const QString &) {
        m_context.prompts().message(QStringLiteral("Invalid Data (No '/r'). Line could not be processed"),
                                    QStringLiteral("Process Line Item"), Prompts::Buttons::Ok, Prompts::Icon::None);
    };
    ScannerImport::Summary summary;
    try {
        summary = import.addReceivedItems(m_file, addItem, invalidLine);
    } catch (...) {
        m_log->setPlainText(import.log());
        throw;
    }
    m_log->setPlainText(import.log());
    // Enabled when at least one line was not processed; nothing here disables it again.
    if (summary.notProcessed > 0)
        m_printButton->setEnabled(true);
}

// When removal fails, a file that still exists is reported as permission denied and a missing one
// as not found. The file list is refreshed only after a successful delete.
void ScannerReceiveWindow::deleteUSBfile()
{
    QFile file(m_file);
    if (!file.remove()) {
        const AppError e = file.exists()
                               ? AppError(AppError::PermissionDenied, QStringLiteral("Permission denied"), m_file)
                               : AppError(AppError::FileNotFoundRuntime, QStringLiteral("File not found"), m_file);
        showError(m_context.prompts(), e, QStringLiteral("Delete File"));
        return;
    }
    refreshFile();
}

QString ScannerReceiveWindow::logText() const
{
    return m_log->toPlainText();
}

// Prints the whole Status log as plain text in 10-point Courier New, a monospaced font.
void ScannerReceiveWindow::printWarnings(QPrinter &printer) const
{
    QTextDocument document;
    document.setDefaultFont(DesignLayout::font("Courier New", 10, false));
    document.setPlainText(logText());
    document.print(&printer);
}

// Throws AppError NoPrinter before any printer object is made when no default printer is set;
// otherwise prints to that printer, using the window title as the document name.
void ScannerReceiveWindow::printClicked()
{
    const QString name = m_context.printers().defaultPrinter();
    if (name.isEmpty())
        throw AppError(AppError::NoPrinter, QStringLiteral("There is no default printer."));
    QPrinter printer;
    printer.setPrinterName(name);
    printer.setDocName(windowTitle());
    printWarnings(printer);
}

void ScannerReceiveWindow::settingsTriggered()
{
    // Runs the handheld settings dialog modally through the context's modal runner.
    HandheldSettingsWindow settings(m_context, this);
    m_context.modal.run(settings);
}

void ScannerReceiveWindow::reject()
{
    // Esc is "Print Warnings" while it can be pressed; the window closes only through its buttons.
    if (m_printButton->isEnabled())
        m_printButton->click();
}

} // namespace tarvonel
