/*
 * Edits one workstation settings row from the control database, and the option rows of the local
 * database, in a fixed-size dialog. The constructor builds the menu, three control groups and OK,
 * then fills the controls from the stored row through showRow. OK reverses this with gatherRow,
 * validates, saves and asks for a restart. The Options menu either reveals hidden customer-number
 * controls or shows a view of the option grid, which grows the window once to hold it. A folder
 * tree lets the Set buttons copy the highlighted folder into the path boxes.
 */
#include "app/windows/workstationwindow.h"

#include "app/optionsgridmodel.h"
#include "app/windows/counterincrementswindow.h"
#include "platform/apperror.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/moduleresize.h"
#include "shared/windows/uicontext.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

namespace tarvonel {

using DesignLayout::twips;

namespace {

// Design size of the client area (twips): without the option group, and with it.
constexpr int ClientWidth = 10200;
// Heights in twips of the client area: CompactHeight before any option view is shown,
// ExpandedHeight once one is.
constexpr int CompactHeight = 5400;
constexpr int ExpandedHeight = 8400;
// OK's left edge, and its top in the compact and the expanded layout; showOptions moves it from
// OkTopCompact to OkTopExpanded.
constexpr int OkLeft = 8625;
constexpr int OkTopCompact = 4860;
constexpr int OkTopExpanded = 7800;
// The option group starts where OK sits in the compact layout, so the group takes OK's place and
// OK moves below it.
constexpr int OptionsTop = 4860;

// Folder boxes hold what the fields hold: Linux folder names run longer than the
// 50 and 60 characters the boxes were once limited to.
constexpr int PathLength = 255;

// Also the caption of the warning that OK shows when validation refuses the row.
const char *const WindowTitle = "Workstation Setup";

// Captions are right-aligned by default so they sit against the box to their right.
QLabel *makeCaption(QWidget *parent, const char *name, const QString &text, const QRect &geometry,
                    Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter)
{
    auto *label = DesignLayout::place<QLabel>(parent, name, geometry, DesignLayout::controlFont(), text);
    label->setAlignment(align);
    return label;
}

// Each caller passes the character limit, such as 6 for the salesman box or PathLength for each
// folder box.
QLineEdit *makeBox(QWidget *parent, const char *name, const QRect &geometry, int maxLength)
{
    auto *box =
        DesignLayout::place<QLineEdit>(parent, name, geometry, DesignLayout::font("MS Sans Serif", 8.25, false));
    box->setMaxLength(maxLength);
    return box;
}

// Used for the group boxes, buttons and check boxes, each of which takes a caption text.
template <class T> T *makeControl(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    return DesignLayout::place<T>(parent, name, geometry, DesignLayout::controlFont(), caption);
}

// Option values are typed into a box of the field's length; a password value is typed unseen.
class OptionValueDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only a QLineEdit editor is changed; any other editor the base delegate makes is returned as
    // it is. The SecretRole data of the edited cell decides whether its value is hidden.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *box = qobject_cast<QLineEdit *>(editor)) {
            box->setMaxLength(WorkstationOptions::ValueLength);
            if (index.data(OptionsGridModel::SecretRole).toBool())
                box->setEchoMode(QLineEdit::Password);
        }
        return editor;
    }
};

} // namespace

// m_settings and m_options are built from the control and local database paths before the body
// runs, so showRow can read the row at the end of construction.
WorkstationWindow::WorkstationWindow(UiContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_settings(context.state.controlDatabasePath)
    , m_options(context.state.localDatabasePath)
{
    setObjectName("workstation");
    setWindowTitle(WindowTitle);

    auto [menuBar, client] = DesignLayout::addMenuBarAndClient(*this);
    m_client = client;

    buildMenu(menuBar);
    buildSettingsGroup(m_client);
    buildDirectoryGroup(m_client);
    buildOptionsGroup(m_client);

    m_okButton = makeControl<QPushButton>(m_client, "cmdOK", "&OK", twips(OkLeft, OkTopCompact, 1455, 435));
    m_okButton->setDefault(true);
    connectGuarded(m_okButton, &QPushButton::clicked, this, m_context.prompts(), &WorkstationWindow::okClicked);

    // The menu bar's height sits on top of the design client height; showOptions subtracts it
    // again when it works out the current scale.
    m_menuHeight = menuBar->sizeHint().height();
    setFixedSize(DesignLayout::px(ClientWidth), DesignLayout::px(CompactHeight) + m_menuHeight);

    // The row is read when the window loads; a missing control database is the caller's error.
    showRow(m_settings.load());

    // Resizing runs last, after the fixed size is set and the row shown, so it scales the finished
    // layout; without a resize object the design size stays.
    if (m_context.resize)
        m_context.resize->resizeForm(*this, false);
}

// An invalid index means the model has not loaded the current folder yet, so nothing happens.
// Otherwise each ancestor is expanded so the row can be reached, and the folder is selected and
// scrolled to the center.
void WorkstationWindow::showCurrentFolder()
{
    const QModelIndex current = m_folders->index(QDir::currentPath());
    if (!current.isValid())
        return;
    for (QModelIndex parent = current.parent(); parent.isValid(); parent = parent.parent())
        m_folderList->expand(parent);
    m_folderList->setCurrentIndex(current);
    m_folderList->scrollTo(current, QAbstractItemView::PositionAtCenter);
}

// The current folder is placed again each time the window shows, after the base class has handled
// the event.
void WorkstationWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    showCurrentFolder();
}

void WorkstationWindow::buildMenu(QMenuBar *menuBar)
{
    Prompts &prompts = m_context.prompts();
    QMenu *menu = menuBar->addMenu("Options");
    menu->setObjectName("mnuOptions");
    // Each action connects its triggered signal through connectGuarded, with the window's prompts,
    // to the member function given.
    auto add = [&](const char *name, const QString &caption, void (WorkstationWindow::*handler)()) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(name);
        connectGuarded(action, &QAction::triggered, this, prompts, handler);
    };
    add("mnuSet", "Set Customer Number", &WorkstationWindow::setCustomerNumberTriggered);
    add("mnuFTP", "View FTP Options", &WorkstationWindow::ftpOptionsTriggered);
    add("mnuViewOpt", "View Other Options (Host)", &WorkstationWindow::otherOptionsTriggered);
    add("mnuEdit", "View/Edit Selected Options", &WorkstationWindow::selectedOptionsTriggered);
    add("mnuCounters", "View/Set Counters", &WorkstationWindow::countersTriggered);
}

void WorkstationWindow::buildSettingsGroup(QWidget *client)
{
    // Twips inside the group; each caption sits 15 twips below its row's top, so a box at 360 gets
    // its caption at 375.
    QGroupBox *group = makeControl<QGroupBox>(client, "Frame1", "Workstation Settings", twips(120, 120, 5400, 4620));
    const int labelLeft = 60;
    const int labelWidth = 2430;
    const int boxLeft = 2580;
    auto caption = [&](const char *name, const QString &text, int top) {
        return makeCaption(group, name, text, twips(labelLeft, top + 15, labelWidth, 285));
    };

    caption("lblDataPath", "Data Path:", 360);
    m_dataPathBox = makeBox(group, "txtDataPath", twips(boxLeft, 360, 2700, 315), PathLength);
    caption("lblRemotePath", "Host Data Path:", 780);
    m_remotePathBox = makeBox(group, "txtRemotePath", twips(boxLeft, 780, 2700, 315), PathLength);
    caption("lblOutputPath", "Output Path:", 1200);
    m_outputPathBox = makeBox(group, "txtOutputPath", twips(boxLeft, 1200, 2700, 315), PathLength);

    // The caption is kept so "Set Customer Number" can rename it; the PW caption and box start
    // hidden and appear with it.
    m_salesmanCaption = caption("lblSalesman", "Salesman:", 1620);
    m_salesmanBox = makeBox(group, "txtSalesman", twips(boxLeft, 1620, 1080, 315), 6);
    m_passwordCaption = makeCaption(group, "lblPW", "PW:", twips(3660, 1635, 600, 285));
    m_passwordBox = makeBox(group, "txtPassword", twips(4320, 1620, 960, 315), 5);
    m_passwordBox->setEchoMode(QLineEdit::Password);
    m_passwordBox->setStyleSheet("lineedit-password-character: 42;");
    m_passwordCaption->hide();
    m_passwordBox->hide();

    caption("lblDialup", "Dialup Phone Number:", 2040);
    m_dialupBox = makeBox(group, "txtDialup", twips(boxLeft, 2040, 2700, 315), 25);

    caption("lblPCType", "PC Type", 2460);
    m_pcTypeList = new QComboBox(group);
    m_pcTypeList->setObjectName("cboPCType");
    m_pcTypeList->setGeometry(twips(boxLeft, 2445, 900, 345));
    m_pcTypeList->setFont(DesignLayout::font("MS Sans Serif", 8.25, false));
    // PC Type offers only 0 and 1; showRow selects the item equal to the stored value once
    // trimmed.
    m_pcTypeList->addItems({"0", "1"});

    caption("lblTimeout", "Timeout (15, 30, 45, 60):", 2880);
    m_timeoutBox = makeBox(group, "txtTimeout", twips(boxLeft, 2880, 900, 315), 5);

    // Shown by "Set Customer Number" only.
    m_posCheck = makeControl<QCheckBox>(group, "chkPOS", "User ID is Customer:", twips(labelLeft, 3300, 2730, 300));
    // Right-to-left puts the tick box after its text, on the side where the boxes of the other
    // rows are.
    m_posCheck->setLayoutDirection(Qt::RightToLeft);
    m_posCheck->hide();

    // Kept in the row but never shown.
    auto *modemCaption = caption("lblModemPort", "Modem Port:", 3720);
    m_modemPortBox = makeBox(group, "txtModemPort", twips(boxLeft, 3720, 1080, 315), 10);
    modemCaption->hide();
    m_modemPortBox->hide();
    m_checkDigitCheck =
        makeControl<QCheckBox>(group, "chkCheckDigit", "Scanner Check Digit On:", twips(2880, 3300, 2400, 300));
    m_checkDigitCheck->setLayoutDirection(Qt::RightToLeft);
    m_checkDigitCheck->hide();

    // Shows the control database path in full, wrapping, so it can be seen which file the row is
    // read from and saved to.
    m_settingsFileLabel = makeCaption(group, "lblSettingsFile", "Settings file: " + m_context.state.controlDatabasePath,
                                      twips(120, 3900, 5160, 600), Qt::AlignLeft | Qt::AlignTop);
    m_settingsFileLabel->setFont(DesignLayout::font("MS Sans Serif", 8.25, false));
    m_settingsFileLabel->setWordWrap(true);
}

void WorkstationWindow::buildDirectoryGroup(QWidget *client)
{
    QGroupBox *group = makeControl<QGroupBox>(client, "Frame2", "Directory Information", twips(5640, 120, 4440, 4620));

    // The folder list starts at the current folder, the program folder.
    m_folders = new QFileSystemModel(this);
    // Only folders are listed, without the . and .. entries.
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // Rooted at the file system root so any folder can be browsed; the model reads folders in the
    // background as they are needed.
    m_folders->setRootPath(QDir::rootPath());
    m_folderList = new QTreeView(group);
    m_folderList->setObjectName("Dir1");
    m_folderList->setGeometry(twips(120, 300, 2520, 2340));
    m_folderList->setFont(DesignLayout::font("MS Sans Serif", 8.25, false));
    m_folderList->setModel(m_folders);
    m_folderList->setHeaderHidden(true);
    // Only the name column stays; every other column of the model is hidden.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        m_folderList->hideColumn(column);
    // Called before the model has loaded anything, so the index may not exist yet; the
    // directoryLoaded handler below repeats it.
    showCurrentFolder();
    // The folders load in the background: once those on the way to the current folder are read,
    // it is highlighted and scrolled into view again, so the window opens showing it.
    connect(m_folders, &QFileSystemModel::directoryLoaded, this, [this](const QString &path) {
        if (m_folderPlaced)
            return; // from now on the salesperson browses: the list is left where it is
        // The loaded path ends with a slash so the prefix test matches whole folder names: with
        // current folder /home/ab, a loaded /home/a becomes /home/a/ and does not match /home/ab/.
        QString loaded = QDir(path).absolutePath();
        if (!loaded.endsWith('/'))
            loaded += '/';
        const QString current = QDir::currentPath();
        if (!(current + '/').startsWith(loaded))
            return;
        // Each loaded ancestor of the current folder repeats the placing, since only then does the
        // model hold the next step of the path.
        showCurrentFolder();
        // The folder holding the current one is read last on the way down.
        m_folderPlaced = isVisible() && QDir(path).absolutePath() == QFileInfo(current).absolutePath();
    });

    struct SetButton {
        const char *name;
        const char *caption;
        QLineEdit *box;
        int top;
    };
    // Each Set button writes into the path box paired with it in this table.
    const SetButton buttons[] = {{"cmdSetData", "Set Data Path", m_dataPathBox, 300},
                                 {"cmdSetHost", "Set Host Path", m_remotePathBox, 780},
                                 {"cmdSetOutput", "Set Output Path", m_outputPathBox, 1260}};
    for (const SetButton &b : buttons) {
        QPushButton *button = makeControl<QPushButton>(group, b.name, b.caption, twips(2760, b.top, 1620, 405));
        QLineEdit *box = b.box;
        // box is captured by value for each row, so each button fills its own box and no other.
        connectGuarded(button, &QPushButton::clicked, this, m_context.prompts(),
                       [this, box] { box->setText(highlightedFolder()); });
    }

    makeCaption(group, "lblDevice", "Device:", twips(120, 2775, 900, 285));
    // The device name takes up to 100 characters; both connect boxes take 6.
    m_deviceBox = makeBox(group, "txtDevice", twips(1080, 2760, 3240, 315), 100);
    makeCaption(group, "lblHostConnect", "Host Connect:", twips(120, 3195, 1500, 285));
    m_hostConnectBox = makeBox(group, "txtHostConnect", twips(1680, 3180, 720, 315), 6);
    makeCaption(group, "lblRemoteConnect", "Remote Connect:", twips(120, 3615, 1500, 285));
    m_remoteConnectBox = makeBox(group, "txtRemoteConnect", twips(1680, 3600, 720, 315), 6);

    QGroupBox *resizing = makeControl<QGroupBox>(group, "Frame3", "Screen Resizing", twips(2520, 3120, 1800, 1380));
    m_desktopModeCheck = makeControl<QCheckBox>(resizing, "chkDesktopMode", "Desktop Mode", twips(120, 300, 1620, 285));
    makeCaption(resizing, "lblResizeFactor", "Resize Factor %", twips(120, 630, 1620, 255),
                Qt::AlignLeft | Qt::AlignVCenter);
    // Editable, so a factor not in the list can be typed; gatherRow reads the typed text.
    m_resizeFactorList = new QComboBox(resizing);
    m_resizeFactorList->setObjectName("cboResizeFactor");
    m_resizeFactorList->setGeometry(twips(120, 900, 900, 345));
    m_resizeFactorList->setFont(DesignLayout::font("MS Sans Serif", 8.25, false));
    m_resizeFactorList->setEditable(true);
    m_resizeFactorList->addItems({"50", "60", "70", "80", "90", "100"});
}

void WorkstationWindow::buildOptionsGroup(QWidget *client)
{
    // Hidden until an option view is chosen from the Options menu.
    m_optionsGroup =
        makeControl<QGroupBox>(client, "Frame4", "Options (Set From Host)", twips(120, OptionsTop, 9960, 2820));
    m_optionsGroup->hide();

    m_optionsModel = new OptionsGridModel(m_options, this);
    // A failed write of an option value is shown with the number and description the model
    // reports.
    connect(m_optionsModel, &OptionsGridModel::writeFailed, this,
            [this](int number, const QString &description) { m_context.prompts().showError(number, description); });

    m_optionsGrid = new QTableView(m_optionsGroup);
    m_optionsGrid->setObjectName("grdOptions");
    m_optionsGrid->setGeometry(twips(120, 300, 9720, 1860));
    m_optionsGrid->setFont(DesignLayout::font("MS Sans Serif", 8.25, false));
    m_optionsGrid->setModel(m_optionsModel);
    // Only the value column gets this delegate, so only value entries get the length limit and the
    // hidden typing.
    m_optionsGrid->setItemDelegateForColumn(OptionsGridModel::ValueColumn, new OptionValueDelegate(m_optionsGrid));
    m_optionsGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_optionsGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_optionsGrid->horizontalHeader()->setStretchLastSection(true);
    // Rows default to 300 twips high and cannot shrink below 210.
    m_optionsGrid->verticalHeader()->setDefaultSectionSize(DesignLayout::px(300));
    m_optionsGrid->verticalHeader()->setMinimumSectionSize(DesignLayout::px(210));

    // Where the FTP rows come from, shown with them.
    m_ftpSourceNote = makeCaption(m_optionsGroup, "lblFtpSource",
                                  "FTP SITE (1100) and FTP REMOTE USER (1101) come from the host's options with each "
                                  "update from the host; where a row is missing, the FTPSITE= and FTPUSER= lines of "
                                  "remote_options.txt in the data folder count. Utilities | FTP Settings - Manual "
                                  "Override sets them for this session only.",
                                  twips(120, 2190, 9720, 570), Qt::AlignLeft | Qt::AlignTop);
    m_ftpSourceNote->setWordWrap(true);
    m_ftpSourceNote->setFont(DesignLayout::font("MS Sans Serif", 8.25, false));
    m_ftpSourceNote->hide();
}

// Hidden controls are filled too, so the modem port and check digit values come back unchanged
// through gatherRow and are saved as they were.
void WorkstationWindow::showRow(const WorkstationSettings::Row &row)
{
    m_dataPathBox->setText(row.dataPath);
    m_remotePathBox->setText(row.remotePath);
    m_outputPathBox->setText(row.transferApp);
    m_salesmanBox->setText(row.invoiceCode);
    m_passwordBox->setText(row.password);
    m_posCheck->setChecked(row.posFlag);
    m_dialupBox->setText(row.dialupPhoneNumber);
    m_modemPortBox->setText(row.modemPort);
    // findText gives -1 when the trimmed value is no item, leaving the list with no selection.
    m_pcTypeList->setCurrentIndex(m_pcTypeList->findText(row.pcType.trimmed()));
    m_timeoutBox->setText(row.timeout);
    m_checkDigitCheck->setChecked(row.invoiceFlag);
    m_deviceBox->setText(row.deviceName);
    m_hostConnectBox->setText(row.connectHost);
    m_remoteConnectBox->setText(row.connectRemote);
    m_desktopModeCheck->setChecked(row.desktopMode);
    // An item matching the trimmed value is selected, then the edit text is set to the stored
    // value itself, so a factor not in the list still shows.
    m_resizeFactorList->setCurrentIndex(m_resizeFactorList->findText(row.resizeFactor.trimmed()));
    m_resizeFactorList->setEditText(row.resizeFactor);
}

// The inverse of showRow, field by field; the resize factor is read from the edit text, so a typed
// value counts.
WorkstationSettings::Row WorkstationWindow::gatherRow() const
{
    WorkstationSettings::Row row;
    row.dataPath = m_dataPathBox->text();
    row.remotePath = m_remotePathBox->text();
    row.transferApp = m_outputPathBox->text();
    row.invoiceCode = m_salesmanBox->text();
    row.password = m_passwordBox->text();
    row.posFlag = m_posCheck->isChecked();
    row.dialupPhoneNumber = m_dialupBox->text();
    row.modemPort = m_modemPortBox->text();
    row.pcType = m_pcTypeList->currentText();
    row.timeout = m_timeoutBox->text();
    row.invoiceFlag = m_checkDigitCheck->isChecked();
    row.deviceName = m_deviceBox->text();
    row.connectHost = m_hostConnectBox->text();
    row.connectRemote = m_remoteConnectBox->text();
    row.desktopMode = m_desktopModeCheck->isChecked();
    row.resizeFactor = m_resizeFactorList->currentText();
    return row;
}

// Maps the field name of a validation refusal to the control to focus; any other field gives null
// and focus stays where it is.
QWidget *WorkstationWindow::controlOf(const QString &field) const
{
    if (field == "Invoice_Code")
        return m_salesmanBox;
    if (field == "PicklistPrinter")
        return m_pcTypeList;
    if (field == "Registration_Number")
        return m_timeoutBox;
    if (field == "Portrait_Factor")
        return m_resizeFactorList;
    return nullptr;
}

// Falls back to the current folder when nothing is highlighted, and always ends with a slash:
// /home/u/data becomes /home/u/data/.
QString WorkstationWindow::highlightedFolder() const
{
    QString folder = m_folders->filePath(m_folderList->currentIndex());
    if (folder.isEmpty())
        folder = QDir::currentPath();
    return folder.endsWith('/') ? folder : folder + "/";
}

// Validation runs before saving; a refusal shows its message, focuses its control when one is
// known, and keeps the dialog open.
void WorkstationWindow::okClicked()
{
    const WorkstationSettings::Row row = gatherRow();
    if (const auto refusal = WorkstationSettings::validate(row)) {
        m_context.prompts().message(refusal->message, WindowTitle, Prompts::Buttons::Ok, Prompts::Icon::Warning);
        if (QWidget *control = controlOf(refusal->field))
            control->setFocus();
        return;
    }
    try {
        m_settings.save(row);
    } catch (const AppError &e) {
        // The row could not be stored: say so and keep the window open with what was typed, so it
        // can be corrected and saved again.
        m_context.prompts().showError(e.number(), e.description());
        return;
    }
    // Reached only after a successful save; the dialog then closes accepted.
    m_context.prompts().message("You must exit and restart the application for changes to take effect.",
                                "Change Settings");
    accept();
}

// Nothing in this window hides these controls again, and only the caption text changes; the same
// salesman box keeps its field.
void WorkstationWindow::setCustomerNumberTriggered()
{
    m_salesmanCaption->setText("Cust #:");
    m_posCheck->show();
    m_passwordCaption->show();
    m_passwordBox->show();
}

// Views can be switched any number of times; only the first call grows the window.
void WorkstationWindow::showOptions(WorkstationOptions::View view)
{
    m_optionsModel->showView(view);
    m_ftpSourceNote->setVisible(view == WorkstationOptions::View::Ftp);
    // The grid's columns are laid out again for each view, at the window's scale.
    const double scale = ModuleResize::verticalFactor(*this);
    QHeaderView *columns = m_optionsGrid->horizontalHeader();
    columns->resizeSection(OptionsGridModel::IdColumn, qRound(DesignLayout::px(900) * scale));
    columns->resizeSection(OptionsGridModel::DescriptionColumn, qRound(DesignLayout::px(3600) * scale));
    // Whether the grid can be edited depends on the view chosen, not on the row.
    m_optionsGrid->setEditTriggers(WorkstationOptions::editable(view) ? QAbstractItemView::AllEditTriggers
                                                                      : QAbstractItemView::NoEditTriggers);

    if (!m_optionsShown) {
        // The window grows to hold the option group below the settings; OK moves under it.
        m_optionsShown = true;
        // Factors are the current size over the compact design size, so a resized window keeps its
        // proportions: at a vertical factor of 0.8 the new height is the menu height plus 0.8
        // times ExpandedHeight in pixels.
        const double scaleY = double(height() - m_menuHeight) / DesignLayout::px(CompactHeight);
        const double scaleX = double(width()) / DesignLayout::px(ClientWidth);
        m_optionsGroup->move(m_optionsGroup->x(), qRound(DesignLayout::px(OptionsTop) * scaleY));
        m_okButton->move(qRound(DesignLayout::px(OkLeft) * scaleX), qRound(DesignLayout::px(OkTopExpanded) * scaleY));
        setFixedHeight(m_menuHeight + qRound(DesignLayout::px(ExpandedHeight) * scaleY));
    }
    m_optionsGroup->show();
}

void WorkstationWindow::ftpOptionsTriggered()
{
    // With no FTP rows, the user is told and default rows using the installation's default FTP
    // site are added before the view shows.
    if (!m_options.hasFtpRows()) {
        m_context.prompts().message("No FTP settings were found - Adding Default Settings", "FTP Options");
        m_options.addDefaultFtpRows(m_context.state.installation.defaultFtpSite);
    }
    showOptions(WorkstationOptions::View::Ftp);
}

void WorkstationWindow::otherOptionsTriggered()
{
    showOptions(WorkstationOptions::View::Other);
}

void WorkstationWindow::selectedOptionsTriggered()
{
    showOptions(WorkstationOptions::View::Selected);
}

void WorkstationWindow::countersTriggered()
{
    // The counters window lives on the stack, runs through the context's modal runner and is
    // destroyed when this method returns.
    CounterIncrementsWindow counters(m_context, this);
    m_context.modal.run(counters);
}

} // namespace tarvonel
