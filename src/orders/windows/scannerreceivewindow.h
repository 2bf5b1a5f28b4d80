#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace tarvonel {

class OrderEntryWindow;
struct UiContext;

// The scanner import ("Receive Data From USB Drive (Companion Scanner)"): the scanner's folder
// among the mounted volumes and its export file; Process adds one unit of every scanned item
// to the open order, logs the lines not used and offers to delete the file.
class ScannerReceiveWindow : public QDialog {
    Q_OBJECT
public:
    ScannerReceiveWindow(UiContext &context, OrderEntryWindow &orderEntry, QWidget *parent = nullptr);
    ~ScannerReceiveWindow() override;

    // Fills the window before it is shown: lists the volumes (with the saved scanner folder when it exists),
    // selects the saved one and lists its export files.
    void load();

    void confirmDrive();
    void refreshFile();
    void processCompanion();
    void deleteUSBfile();
    // Prints the log as one document.
    void printWarnings(QPrinter &printer) const;

    QString rootFolder() const { return m_root; }
    QString chosenFile() const { return m_file; }
    QString logText() const;

public slots:
    void reject() override;

private:
    void addReceivedItems();
    void printClicked();
    void settingsTriggered();

    UiContext &m_context;
    OrderEntryWindow &m_orderEntry;
    QStringList m_volumes;
    QString m_root;                         // the chosen drive's root folder, ending with "/"
    QString m_file;                         // the chosen file's path
    QPlainTextEdit *m_log = nullptr;        // txtOut
    QPushButton *m_processButton = nullptr; // Command1
    QPushButton *m_exitButton = nullptr;    // Command2
    QPushButton *m_printButton = nullptr;   // Command3
    QComboBox *m_driveList = nullptr;       // Drive1
    QListWidget *m_fileList = nullptr;      // File1
};

} // namespace tarvonel
