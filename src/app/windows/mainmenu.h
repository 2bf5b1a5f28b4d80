#pragma once

#include "app/startup.h"
#include "exchange/ordertransports.h"
#include "exchange/routecopyhold.h"
#include "exchange/senddestination.h"

#include <QDate>
#include <QMainWindow>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;

namespace tarvonel {

class ProgramUpdater;
struct UiContext;

// The start-up window: runs the start-up, shows the distributor and opens everything else.
// Closing it ends the program.
class MainMenu : public QMainWindow, private OrderTransports {
    Q_OBJECT
public:
    explicit MainMenu(UiContext &context, QWidget *parent = nullptr);
    ~MainMenu() override;

    // The whole start-up of the program, run from the given program folder before the window shows.
    void load(const QString &programFolder);
    // Re-reads the distributor header after an update from the host.
    void refreshMenu();

    const StartupResult &startupResult() const { return m_startup; }
    SendDestination &sendDestination() { return m_sendDestination; }

    // The settings password was given (or none is set) the last time settings were opened.
    bool settingsPasswordGiven() const { return tempFlag; }
    // The last order file sent by FTP arrived.
    bool orderFileSentByFtp() const { return okFTP; }
    // The order file of the last send, and how many orders it held.
    const QString &lastOrderFile() const { return myFile; }
    qint32 lastSendCount() const { return totalSent; }
    // What the last update from the host was answered and whether it updated the database.
    struct HostUpdateAnswers {
        bool okProceed = false;
        QDate cutoffDate;
        bool allData = false;
        bool allCustomers = false;
        bool rLoad = false;
        bool pdfLoad = false;
        bool okDatabase = false;
    };
    const HostUpdateAnswers &lastHostUpdate() const { return m_hostUpdate; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // What the exchange dialogs and the settings password answered last.
    HostUpdateAnswers m_hostUpdate;
    bool noOrders = false;
    bool tempFlag = false;
    bool okFTP = false;
    QString myFile;
    qint32 totalSent = 0;

    void buildControls();
    void buildMenus();
    void showHeader(const DistributorHeader &header);
    void showLogo(const QString &path);
    // After an update from the host on a new installation: the program must be started again.
    void showRestartNotice();
    void updateFromHostClicked();
    void createOrdersClicked();
    void productListClicked();
    void settingsTriggered();
    void aboutTriggered();
    void sendViaFtpTriggered();
    void sendToOutputPathTriggered();
    void sendToAlternateSiteTriggered();
    void sendOrdersClicked();
    void purgeTransmittedTriggered();
    void downloadUpdateFileTriggered();
    void deleteStrayOrdersTriggered();
    void ftpOverrideTriggered();
    void endProgram();
    // The order file's transports (the send calls them).
    bool transmitOrderFile(const QString &orderFilePath, const Delivered &delivered) override;
    bool ftpOrderFile(const QString &fileName, const Delivered &delivered) override;
    void showProgress(const QString &text) override;
    void useDownloadFileTriggered();
    // Shows the send destination's switches and banner.
    void showSendDestination();
    QAction *addItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut = {});

    UiContext &m_context;
    StartupResult m_startup;
    SendDestination m_sendDestination;
    QString m_shownDistributorName; // the name the header shows; empty under the restart notice
    std::unique_ptr<ProgramUpdater> m_programUpdater;
    // Held while this copy runs in route-sales mode: the route day stays open for the other copies
    // on the data folder for as long as this one works it, past midnight too.
    RouteCopyHold m_routeCopy;

    QGroupBox *m_mainFrame = nullptr;            // Frame1
    QPushButton *m_createOrdersButton = nullptr; // Command4
    QPushButton *m_sendOrdersButton = nullptr;   // Command2
    QPushButton *m_productListButton = nullptr;  // Command3
    QPushButton *m_updateButton = nullptr;       // Command1
    QPushButton *m_exitButton = nullptr;         // Command5
    QLabel *m_updateSourceLabel = nullptr;       // Label12
    QLabel *m_progressLabel = nullptr;           // Label2
    QLabel *m_sendBanner = nullptr;              // Label3
    QLabel *m_nameLabel = nullptr;               // Label6
    QLabel *m_address1Label = nullptr;           // Label7
    QLabel *m_address2Label = nullptr;           // Label8
    QLabel *m_cityLabel = nullptr;               // Label9
    QLabel *m_phoneLabel = nullptr;              // Label10
    QLabel *m_salesmanLabel = nullptr;           // Label5
    QLabel *m_logo = nullptr;                    // Image1
    QLabel *m_versionLabel = nullptr;            // Label11

    QAction *m_sendOverrideItem = nullptr; // mnuSendOverride
    QAction *m_ftpItem = nullptr;          // mnuFtp
    QAction *m_sendAltItem = nullptr;      // mnuSendAlt
    QAction *m_updateDownItem = nullptr;   // mnuUpdateDown
    QAction *m_addTempItem = nullptr;      // mnuAddTemp
};

} // namespace tarvonel
