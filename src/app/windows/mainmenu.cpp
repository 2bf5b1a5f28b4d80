/*
 * Builds the main window, its menus and button panel, then load() runs Startup with hooks that
 * resize this window and prompt for a salesperson. It copies the StartupResult into the
 * distributor panel, the logo and the menu items' enabled states. Buttons and menu actions are
 * wired with connectGuarded to handlers that mostly open a window modally through m_context.modal.
 * m_sendDestination holds the chosen send route, and each handler that changes it calls
 * showSendDestination to bring check marks and banner into line. OrderSend is given the window
 * itself; transmitOrderFile, ftpOrderFile and showProgress run the transfer windows and progress
 * text. Closing this window closes every other top-level window.
 */
#include "app/windows/mainmenu.h"

#include "app/windows/about.h"
#include "app/windows/passwordwindow.h"
#include "app/windows/salesmanselectwindow.h"
#include "app/windows/workstationwindow.h"
#include "customers/windows/productlistwindow.h"
#include "exchange/ordersend.h"
#include "exchange/sendholds.h"
#include "exchange/transmittedorders.h"
#include "exchange/windows/dialupwindow.h"
#include "exchange/windows/ftpeditwindow.h"
#include "exchange/windows/ftpgetupdatefilewindow.h"
#include "exchange/windows/ftpsendwindow.h"
#include "exchange/windows/programupdater.h"
#include "exchange/windows/straydeletewindow.h"
#include "exchange/windows/updatefromhost.h"
#include "orders/categorytables.h"
#include "orders/windows/orderentrywindow.h"
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/moduleresize.h"
#include "shared/windows/uicontext.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace tarvonel {

using DesignLayout::twips;

namespace {

// The colour becomes a style sheet only when given; an empty colour leaves the label on its
// default palette.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry, const QFont &f,
                  const QString &color = {})
{
    auto *label = DesignLayout::place<QLabel>(parent, name, geometry, f, text);
    if (!color.isEmpty())
        label->setStyleSheet("color: " + color + ";");
    return label;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    return DesignLayout::place<QPushButton>(parent, name, geometry, DesignLayout::controlFont(), caption);
}

// A plain horizontal rule; the callers give it a 15-twip height.
QFrame *makeLine(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setGeometry(geometry);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

} // namespace

// m_programUpdater is created before buildMenus, because the Utilities lambdas capture a reference
// to *m_programUpdater and would bind a null pointer otherwise.
MainMenu::MainMenu(UiContext &context, QWidget *parent)
    : QMainWindow(parent)
    , m_context(context)
    , m_sendDestination(context.state)
{
    setObjectName("MainMenu");
    setWindowTitle("Pellandro: Tarvonel");
    setFont(DesignLayout::font("Times New Roman", 8.25, true, true));
    // Without the maximise button, and with the fixed size below, the user cannot resize the
    // window.
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    m_programUpdater = std::make_unique<ProgramUpdater>(m_context, this, [this] { endProgram(); });
    buildMenus();
    buildControls();
    // Menus keep the desktop's own font; the window font is for the window's controls. Every
    // property is marked as set, or the bar would take the window's bold italic back.
    QFont menuFont = QApplication::font();
    menuFont.setResolveMask(QFont::AllPropertiesResolved);
    menuBar()->setFont(menuFont);
    // The design height covers only the client area, so the menu bar's height is added. Its font
    // is set first, so sizeHint is measured in the font it will show.
    setFixedSize(DesignLayout::px(11925), DesignLayout::px(6795) + menuBar()->sizeHint().height());
}

void MainMenu::buildControls()
{
    auto *central = new QWidget(this);
    central->setObjectName("MainMenuClient");
    setCentralWidget(central);

    // The title is set after the frame's own font: measured in the window's font first, it
    // would load a font that nothing shown uses.
    m_mainFrame = new QGroupBox(central);
    m_mainFrame->setObjectName("Frame1");
    m_mainFrame->setGeometry(twips(360, 540, 3945, 4875));
    m_mainFrame->setFont(DesignLayout::font("MS Sans Serif", 8.25));
    m_mainFrame->setTitle("Main Menu");

    // These buttons are children of the frame, so their twips are relative to the frame, not the
    // window.
    m_createOrdersButton = makeButton(m_mainFrame, "Command4", "&Create / Edit Orders", twips(765, 450, 2325, 405));
    m_sendOrdersButton = makeButton(m_mainFrame, "Command2", "&Send Orders", twips(765, 1050, 2325, 405));
    m_productListButton = makeButton(m_mainFrame, "Command3", "Product &List", twips(765, 1680, 2325, 405));
    makeLine(m_mainFrame, "Line1", twips(270, 2370, 3420, 15));
    m_updateButton = makeButton(m_mainFrame, "Command1", "&Update Data From Host", twips(765, 2550, 2325, 405));
    m_updateSourceLabel = makeLabel(m_mainFrame, "Label12", "Update Data - Use Download File As Host",
                                    twips(120, 3120, 3675, 345), DesignLayout::font("Arial", 8.25), "blue");
    m_updateSourceLabel->setAlignment(Qt::AlignCenter);
    // Stays hidden until the "Use Download File As Host" item is checked
    // (useDownloadFileTriggered).
    m_updateSourceLabel->hide();

    // Holds the progress label that showProgress fills and shows during a send.
    auto *progressFrame = new QFrame(m_mainFrame);
    progressFrame->setObjectName("Frame2");
    progressFrame->setGeometry(twips(210, 3420, 3555, 705));
    m_progressLabel = makeLabel(progressFrame, "Label2", "", twips(90, 270, 3315, 285),
                                DesignLayout::font("MS Sans Serif", 8.25), "blue");
    m_progressLabel->hide();

    m_exitButton = makeButton(m_mainFrame, "Command5", "EXIT", twips(765, 4260, 2325, 405));

    m_sendBanner =
        makeLabel(central, "Label3", "", twips(360, 30, 6675, 255), DesignLayout::font("Arial", 9.75), "blue");
    m_sendBanner->hide();

    // The grey panel with its black shadow behind the distributor lines.
    auto *shadow = new QFrame(central);
    shadow->setObjectName("Shape1");
    // The shadow sits 90 twips right and below the panel (4995 vs 4905, 435 vs 345). It is created
    // first so the panel stacks above it.
    shadow->setGeometry(twips(4995, 435, 4155, 1950));
    shadow->setStyleSheet("background-color: black;");
    auto *panel = new QFrame(central);
    panel->setObjectName("Shape2");
    panel->setGeometry(twips(4905, 345, 4155, 1950));
    panel->setStyleSheet("background-color: #c0c0c0;");

    const QFont headerFont = DesignLayout::font("MS Sans Serif", 9.75);
    // The labels are created after the panel so they draw over it, and their transparent
    // background below lets the grey show through.
    m_nameLabel = makeLabel(central, "Label6", "", twips(5040, 525, 3945, 255), headerFont);
    m_address1Label = makeLabel(central, "Label7", "", twips(5040, 795, 3945, 255), headerFont);
    m_address2Label = makeLabel(central, "Label8", "", twips(5040, 1065, 3945, 255), headerFont);
    m_cityLabel = makeLabel(central, "Label9", "", twips(5040, 1335, 3945, 255), headerFont);
    auto *underline = makeLine(central, "Line2", twips(5280, 1800, 3450, 15));
    underline->setStyleSheet("color: black;");
    m_phoneLabel = makeLabel(central, "Label10", "", twips(6120, 1875, 1560, 255), headerFont);
    for (QLabel *l : {m_nameLabel, m_address1Label, m_address2Label, m_cityLabel, m_phoneLabel})
        l->setStyleSheet("background: transparent;");
    m_phoneLabel->setAlignment(Qt::AlignCenter);

    m_salesmanLabel = makeLabel(central, "Label5", "", twips(5085, 2520, 3885, 375), DesignLayout::font("Arial", 9.75));
    m_salesmanLabel->hide();

    // The logo area is 4080 by 2595 twips; showLogo scales a larger picture down to fit.
    m_logo = new QLabel(central);
    m_logo->setObjectName("Image1");
    m_logo->setGeometry(twips(4650, 3000, 4080, 2595));
    m_logo->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_versionLabel = makeLabel(central, "Label11", "Version", twips(300, 5700, 5670, 285),
                               DesignLayout::font("MS Sans Serif", 8.25, false));

    // Closing runs closeEvent, which also closes every other top-level window.
    connectGuarded(m_exitButton, &QPushButton::clicked, this, m_context.prompts(), [this] { close(); });
    connectGuarded(m_createOrdersButton, &QPushButton::clicked, this, m_context.prompts(),
                   &MainMenu::createOrdersClicked);
    connectGuarded(m_sendOrdersButton, &QPushButton::clicked, this, m_context.prompts(), &MainMenu::sendOrdersClicked);
    connectGuarded(m_productListButton, &QPushButton::clicked, this, m_context.prompts(),
                   &MainMenu::productListClicked);
    connectGuarded(m_updateButton, &QPushButton::clicked, this, m_context.prompts(), &MainMenu::updateFromHostClicked);
}

// With the default empty key sequence, the item gets no shortcut.
QAction *MainMenu::addItem(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

void MainMenu::buildMenus()
{
    Prompts &prompts = m_context.prompts();
    // Binds an argument-free member handler to an action. prompts refers into m_context, so it
    // stays valid after buildMenus returns.
    auto guarded = [this, &prompts](QAction *action, void (MainMenu::*handler)()) {
        connectGuarded(action, &QAction::triggered, this, prompts, handler);
    };

    QMenu *file = menuBar()->addMenu("&File");
    file->setObjectName("mnuFile");
    connectGuarded(addItem(file, "mnuFileExit", "E&xit"), &QAction::triggered, this, prompts, [this] { close(); });

    QMenu *config = menuBar()->addMenu("&Edit");
    config->setObjectName("mnuConfig");
    guarded(addItem(config, "mnuSetupOptions", "&Settings"), &MainMenu::settingsTriggered);

    QMenu *options = menuBar()->addMenu("Options");
    options->setObjectName("mnuOptions");
    m_sendOverrideItem = addItem(options, "mnuSendOverride", "Send Orders To Output Path", Qt::Key_F3);
    m_ftpItem = addItem(options, "mnuFtp", "Send Orders Via Internet (FTP)", Qt::Key_F7);
    m_sendOverrideItem->setCheckable(true);
    m_ftpItem->setCheckable(true);
    guarded(m_sendOverrideItem, &MainMenu::sendToOutputPathTriggered);
    guarded(m_ftpItem, &MainMenu::sendViaFtpTriggered);
    guarded(addItem(options, "mnuPurge", "Purge Transmitted Orders"), &MainMenu::purgeTransmittedTriggered);
    options->addSeparator()->setObjectName("mnuDiv1");
    guarded(addItem(options, "mnuUpdate", "Download Salesperson Update File"), &MainMenu::downloadUpdateFileTriggered);
    m_updateDownItem = addItem(options, "mnuUpdateDown", "Update Data - Use Download File As Host");
    m_updateDownItem->setCheckable(true);
    // Disabled until load() finds it allowed or a download succeeds in
    // downloadUpdateFileTriggered.
    m_updateDownItem->setEnabled(false);
    guarded(m_updateDownItem, &MainMenu::useDownloadFileTriggered);

    QMenu *util = menuBar()->addMenu("Utilities");
    util->setObjectName("mnuUtil");
    // The lambdas below hold this reference; the updater is owned by the window, so it lives as
    // long as the actions.
    ProgramUpdater &updater = *m_programUpdater;
    connectGuarded(addItem(util, "mnuLatest", "Download latest version (latestRemote.exe)"), &QAction::triggered, this,
                   prompts, [&updater] { updater.downloadLatestVersion(); });
    connectGuarded(addItem(util, "mnuUpdateVerD", "Update to latest version from download"), &QAction::triggered, this,
                   prompts, [&updater] { updater.versionUpdate(0); });
    util->addSeparator()->setObjectName("mnuCapd");
    connectGuarded(addItem(util, "mnuUpdateVer", "Update to latest version from Server"), &QAction::triggered, this,
                   prompts, [&updater] { updater.versionUpdate(1); });
    util->addSeparator()->setObjectName("mnucapo3");
    guarded(addItem(util, "mnuDeleteStrays", "Delete Stray Orders"), &MainMenu::deleteStrayOrdersTriggered);
    guarded(addItem(util, "mnuFtpOver", "FTP Settings - Manual Override"), &MainMenu::ftpOverrideTriggered);
    connectGuarded(addItem(util, "mnuOther", "Retrieve other updates from Server"), &QAction::triggered, this, prompts,
                   [&updater] { updater.retrieveOtherUpdates(); });
    m_addTempItem = addItem(util, "mnuAddTemp", "Add Temporary Customers to Host");

    QMenu *help = menuBar()->addMenu("&Help");
    help->setObjectName("mnuHelp");
    guarded(addItem(help, "mnuAbout", "&About Tarvonel"), &MainMenu::aboutTriggered);
    help->addSeparator()->setObjectName("mnuDiv3");
    m_sendAltItem = addItem(help, "mnuSendAlt", "Send Orders to Alternate FTP site (Emergency Only)");
    m_sendAltItem->setCheckable(true);
    guarded(m_sendAltItem, &MainMenu::sendToAlternateSiteTriggered);
}

// Start-up order matters here. Startup.run fills SharedState, including the options, before
// m_routeCopy follows route mode. The distributor labels and logo are filled only when headerRead,
// so a failed read leaves them empty.
void MainMenu::load(const QString &programFolder)
{
    // chooseSalesman shows the label again only when a salesperson is chosen; a cancelled prompt
    // leaves it hidden.
    m_salesmanLabel->hide();
    StartupHooks hooks;
    hooks.resizeMainMenu = [this] {
        // Without a resizer in the context, the hook does nothing.
        if (m_context.resize)
            m_context.resize->resizeForm(*this, true);
    };
    hooks.chooseSalesman = [this] {
        SalesmanSelectWindow prompt(m_context, this);
        m_context.modal.run(prompt);
        if (const std::optional<SalesmanList::Entry> &chosen = prompt.chosen()) {
            m_salesmanLabel->setText("SALESMAN  " + chosen->text);
            m_salesmanLabel->show();
        }
    };
    Startup startup(m_context.state, m_context.services);
    m_startup = startup.run(programFolder, hooks);
    m_routeCopy.follow(m_context.state.dataPath, m_context.state.routeMode());

    const SharedState &s = m_context.state;
    // An empty version text keeps the "Version" placeholder.
    if (!s.versionText.isEmpty())
        m_versionLabel->setText(s.versionText);
    if (m_startup.headerRead) {
        showHeader(m_startup.header);
        showLogo(m_startup.logoPath);
    }
    m_updateDownItem->setEnabled(m_startup.updateDownEnabled);
    m_ftpItem->setEnabled(m_startup.ftpEnabled);
    // The send route starts from the start-up's FTP check, and showSendDestination then sets the
    // check marks and banner to match.
    m_sendDestination.startup(m_startup.ftpChecked);
    showSendDestination();
    m_addTempItem->setEnabled(m_startup.addTempEnabled);
}

// m_shownDistributorName keeps what the panel shows; updateFromHostClicked hands it to
// UpdateFromHost.
void MainMenu::showHeader(const DistributorHeader &header)
{
    m_shownDistributorName = header.name;
    m_nameLabel->setText(header.name);
    m_address1Label->setText(header.address1);
    m_address2Label->setText(header.address2);
    m_cityLabel->setText(header.cityLine);
    m_phoneLabel->setText(header.phone);
}

// Only the name and first address lines are replaced; the other lines keep the old distributor's
// text.
void MainMenu::showRestartNotice()
{
    // The notice takes the distributor's name lines until the header is read again.
    m_shownDistributorName.clear();
    m_nameLabel->setText("PLEASE EXIT AND RESTART");
    m_address1Label->setText("THE PROGRAM");
}

void MainMenu::showLogo(const QString &path)
{
    // A logo file that is no picture shows no logo; the start-up goes on.
    m_logo->clear();
    // Clearing first means an empty path, or a file that fails to read, leaves no earlier logo
    // behind.
    if (path.isEmpty())
        return;
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return;
    QPixmap pixmap = QPixmap::fromImage(image);
    // Only a picture larger than the label is scaled, keeping its aspect ratio. A 400×100 picture
    // in a 200×100 label becomes 200×50, while a 150×80 one is shown as it is.
    if (pixmap.width() > m_logo->width() || pixmap.height() > m_logo->height())
        pixmap = pixmap.scaled(m_logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_logo->setPixmap(pixmap);
}

void MainMenu::refreshMenu()
{
    try {
        // An AppError from opening or reading is shown as number and description, and the labels
        // keep their previous text.
        db::Database local = db::Database::open(m_context.state.localDatabasePath);
        // The logo stays as loaded at start-up.
        showHeader(DistributorHeader::read(local));
    } catch (const AppError &e) {
        m_context.prompts().message(QString::number(e.number()) + " " + e.description(),
                                    "Error Refreshing Menu Titles");
    }
}

void MainMenu::createOrdersClicked()
{
    // The category items and rates are read afresh for every opening, so an update from the
    // host takes effect (a category whose rate went to 0 does not keep the old rate).
    CategoryTables categoryTables;
    // orderEntry is destroyed when this handler returns, so showOrderScreen has to run the window
    // to its end before returning.
    OrderEntryWindow orderEntry(m_context, categoryTables, this);
    orderEntry.showOrderScreen(); // maximised in desktop mode
}

void MainMenu::productListClicked()
{
    ProductListWindow::openFromMainMenu(m_context, this);
}

void MainMenu::updateFromHostClicked()
{
    // UpdateFromHost gets the progress label, the Create Orders button, the download item, the
    // shown name and three callbacks: refresh the header, show the restart notice, and follow
    // route mode again.
    UpdateFromHost::MenuParts parts{
        this, m_progressLabel, m_createOrdersButton, m_updateDownItem, m_shownDistributorName,
        [this] { refreshMenu(); }, [this] { showRestartNotice(); },
        // The options reloaded may have turned route-sales mode on:
        // the route day is held open before the closing box waits.
        [this] { m_routeCopy.follow(m_context.state.dataPath, m_context.state.routeMode()); }};
    const UpdateFromHost::Outcome outcome = UpdateFromHost(m_context, parts).run();
    // Each answer keeps its last value where this update did not get as far as asking it.
    HostUpdateAnswers &last = m_hostUpdate;
    // A prompt that was answered without a scope records okProceed as false; no prompt leaves the
    // old answer in place.
    if (outcome.prompted)
        last.okProceed = outcome.scope.has_value();
    if (const std::optional<UpdateScope> &scope = outcome.scope) {
        last.cutoffDate = scope->cutoffDate;
        last.allData = scope->allData;
        last.allCustomers = scope->allCustomers;
        last.rLoad = scope->rLoad;
        last.pdfLoad = scope->pdfLoad;
    }
    // okDatabase is optional, so an update that stopped before the database step keeps the
    // previous value.
    if (outcome.okDatabase)
        last.okDatabase = *outcome.okDatabase;
}

void MainMenu::settingsTriggered()
{
    // The password window is shown only when the options hold a settings password. tempFlag keeps
    // whether the settings window may open.
    if (!m_context.state.options.settingsPassword.isEmpty()) {
        PasswordWindow prompt(m_context, this);
        m_context.modal.run(prompt);
        tempFlag = prompt.passwordGiven();
    } else {
        tempFlag = true;
    }
    if (tempFlag) {
        WorkstationWindow settings(m_context, this);
        m_context.modal.run(settings);
    }
}

void MainMenu::aboutTriggered()
{
    About about(m_context.state, this);
    m_context.modal.run(about);
}

void MainMenu::sendViaFtpTriggered()
{
    m_sendDestination.toggleFtp();
    showSendDestination();
}

void MainMenu::sendToOutputPathTriggered()
{
    m_sendDestination.toggleOutputFolder();
    showSendDestination();
}

void MainMenu::sendToAlternateSiteTriggered()
{
    // An empty question means the alternate site is not offered, and nothing changes.
    // showSendDestination still runs to undo the check mark Qt toggled on trigger.
    const QString question = m_sendDestination.altSiteQuestion();
    if (!question.isEmpty() &&
        m_context.prompts().message(question, "ALTERNATE FTP SEND", Prompts::Buttons::OkCancel) == Prompts::Answer::Ok)
        m_sendDestination.useAltSite();
    showSendDestination();
}

void MainMenu::sendOrdersClicked()
{
    // The window passes itself to OrderSend; after run, the send's file name, count and no-orders
    // flag are copied into members.
    OrderSend send(m_context.state, m_context.services, m_sendDestination, *this);
    send.run();
    myFile = send.myFile;
    totalSent = send.totalSent;
    noOrders = send.noOrders;
}

bool MainMenu::transmitOrderFile(const QString &orderFilePath, const Delivered &delivered)
{
    // The delivered handler is set before run, so orders are marked during the transfer; run's
    // result is returned.
    DialUpWindow transfer(m_context, orderFilePath, this);
    transfer.setDeliveredHandler(delivered); // the send marks the orders as the file arrives
    return transfer.run();
}

MainMenu::~MainMenu() = default;

// singleShot with 0 defers the close to the event loop, so the updater's call returns before the
// window and its updater go away.
void MainMenu::endProgram()
{
    // An update archive has been started: the program ends so it can replace it.
    QTimer::singleShot(0, this, &QWidget::close);
}

bool MainMenu::ftpOrderFile(const QString &fileName, const Delivered &delivered)
{
    FtpSendWindow send(m_context, fileName, this);
    send.setDeliveredHandler(delivered); // the send marks the orders as the upload completes
    m_context.modal.run(send);
    // The result is also kept in okFTP.
    okFTP = send.fileSent();
    return okFTP;
}

void MainMenu::showProgress(const QString &text)
{
    m_progressLabel->setText(text);
    m_progressLabel->setVisible(!text.isEmpty());
    // repaint paints at once, so the text appears even while a long send step keeps the event loop
    // from running.
    m_progressLabel->repaint();
}

void MainMenu::purgeTransmittedTriggered()
{
    Prompts &prompts = m_context.prompts();
    // Answering No leaves every order as it is.
    if (!prompts.askYesNo("You are about to purge all transmitted orders. Ok to proceed ?", "Purge Transmitted Orders"))
        return;
    // purgeTransmitted returns the number of orders purged; any holds it leaves open are added to
    // the closing message.
    db::Database local = db::Database::open(m_context.state.localDatabasePath);
    SendHolds holds(m_context.state.dataPath);
    const int count = TransmittedOrders(local).purgeTransmitted(holds);
    QString text = "Process Complete ... " + QString::number(count) + " order(s) purged.";
    if (!holds.leftOpen().isEmpty())
        text += " " + SendHolds::keptOpenText(holds.leftOpen());
    prompts.message(text, "Purge Orders");
}

void MainMenu::downloadUpdateFileTriggered()
{
    SharedState &s = m_context.state;
    bool cancelled = false;
    // The FTP settings window opens only when the site or user is missing. The values are checked
    // again after it closes, since it may leave them empty.
    if (s.ftpSite.isEmpty() || s.ftpUser.isEmpty()) {
        FtpEditWindow settings(m_context, this);
        m_context.modal.run(settings);
        cancelled = settings.cancelled();
    }
    if (s.ftpSite.isEmpty() || s.ftpUser.isEmpty() || cancelled)
        return;
    FtpGetUpdateFileWindow download(m_context, this);
    m_context.modal.run(download);
    // A successful download enables and checks the item; a failed one leaves the item's state
    // unchanged.
    if (download.downloaded()) {
        // The banner label stays as it is.
        m_updateDownItem->setEnabled(true);
        m_updateDownItem->setChecked(true);
    }
}

void MainMenu::deleteStrayOrdersTriggered()
{
    StrayDeleteWindow strays(m_context, this);
    m_context.modal.run(strays);
}

void MainMenu::ftpOverrideTriggered()
{
    // Only an accepted settings window enables FTP sending; a cancelled one leaves the item as it
    // was.
    FtpEditWindow settings(m_context, this);
    // Settings taken over hold for the session, sending by FTP with them included.
    if (m_context.modal.run(settings) == QDialog::Accepted)
        m_ftpItem->setEnabled(true);
}

void MainMenu::showSendDestination()
{
    // The actions switch their own check mark when triggered; the destination decides.
    m_sendOverrideItem->setChecked(m_sendDestination.outputFolderChecked());
    m_ftpItem->setChecked(m_sendDestination.ftpChecked());
    m_sendAltItem->setChecked(m_sendDestination.altSiteChecked());
    m_sendBanner->setText(m_sendDestination.banner());
    m_sendBanner->setVisible(m_sendDestination.bannerVisible());
}

void MainMenu::useDownloadFileTriggered()
{
    m_updateSourceLabel->setVisible(m_updateDownItem->isChecked());
}

void MainMenu::closeEvent(QCloseEvent *event)
{
    // Unload every other window still loaded, hidden dialogs included; nothing is saved or asked.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Every widget except this one is closed, so the loop does not re-enter this closeEvent.
        if (w != this && w->isWindow())
            w->close();
    }
    event->accept();
}

} // namespace tarvonel
