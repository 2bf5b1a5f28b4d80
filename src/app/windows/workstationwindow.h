#pragma once

#include "app/workstationoptions.h"
#include "app/workstationsettings.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTableView;
class QTreeView;
class QWidget;

namespace tarvonel {

struct UiContext;
class OptionsGridModel;

// The workstation settings window ("Workstation Setup"): edits the LocalControl row of the
// control database, shows and edits the host's option rows and opens the counter window.
// "&OK" stores the row and is the only way out; the changes take effect at the next start.
class WorkstationWindow : public QDialog {
    Q_OBJECT
public:
    explicit WorkstationWindow(UiContext &context, QWidget *parent = nullptr);

    // The FTP site written into the default FTP rows.

    // No close box and no cancel: Esc does nothing.
    void reject() override {}

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildMenu(QMenuBar *menuBar);
    void buildSettingsGroup(QWidget *client);
    void buildDirectoryGroup(QWidget *client);
    void buildOptionsGroup(QWidget *client);
    // Highlights the current folder in the folder list and scrolls it into view.
    void showCurrentFolder();
    void showRow(const WorkstationSettings::Row &row);
    WorkstationSettings::Row gatherRow() const;
    QWidget *controlOf(const QString &field) const;
    QString highlightedFolder() const;
    void showOptions(WorkstationOptions::View view);

    void okClicked();
    void setCustomerNumberTriggered();
    void ftpOptionsTriggered();
    void otherOptionsTriggered();
    void selectedOptionsTriggered();
    void countersTriggered();

    UiContext &m_context;
    WorkstationSettings m_settings;
    WorkstationOptions m_options;
    OptionsGridModel *m_optionsModel = nullptr;
    int m_menuHeight = 0;
    bool m_optionsShown = false;

    QWidget *m_client = nullptr;
    QLineEdit *m_dataPathBox = nullptr;     // txtDataPath
    QLineEdit *m_remotePathBox = nullptr;   // txtRemotePath
    QLineEdit *m_outputPathBox = nullptr;   // txtOutputPath
    QLabel *m_salesmanCaption = nullptr;    // lblSalesman
    QLineEdit *m_salesmanBox = nullptr;     // txtSalesman
    QLabel *m_passwordCaption = nullptr;    // lblPW
    QLineEdit *m_passwordBox = nullptr;     // txtPassword
    QCheckBox *m_posCheck = nullptr;        // chkPOS
    QLineEdit *m_dialupBox = nullptr;       // txtDialup
    QLineEdit *m_modemPortBox = nullptr;    // txtModemPort
    QComboBox *m_pcTypeList = nullptr;      // cboPCType
    QLineEdit *m_timeoutBox = nullptr;      // txtTimeout
    QCheckBox *m_checkDigitCheck = nullptr; // chkCheckDigit
    QLabel *m_settingsFileLabel = nullptr;  // lblSettingsFile
    QTreeView *m_folderList = nullptr;      // Dir1
    QFileSystemModel *m_folders = nullptr;
    bool m_folderPlaced = false;             // the current folder was scrolled into view once the list was loaded
    QLineEdit *m_deviceBox = nullptr;        // txtDevice
    QLineEdit *m_hostConnectBox = nullptr;   // txtHostConnect
    QLineEdit *m_remoteConnectBox = nullptr; // txtRemoteConnect
    QCheckBox *m_desktopModeCheck = nullptr; // chkDesktopMode
    QComboBox *m_resizeFactorList = nullptr; // cboResizeFactor
    QGroupBox *m_optionsGroup = nullptr;     // Frame4
    QTableView *m_optionsGrid = nullptr;     // grdOptions
    QLabel *m_ftpSourceNote = nullptr;       // where the FTP rows come from
    QPushButton *m_okButton = nullptr;       // cmdOK
};

} // namespace tarvonel
