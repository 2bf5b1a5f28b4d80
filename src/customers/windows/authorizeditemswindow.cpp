/*
 * Shows a customer's contract items in a read-only grid over ContractItemsModel. Two radio buttons
 * requery the model in sequence or description order. The window holds its own read-only database
 * and builds the model on it. The Return button accepts the dialog. The list is loaded once, in
 * sequence order, at the end of construction, and after that only the order changes.
 */
#include "customers/windows/authorizeditemswindow.h"

#include "customers/windows/lookupwindow.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "shared/windows/uicontext.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tarvonel {

using DesignLayout::px;

AuthorizedItemsWindow::AuthorizedItemsWindow(UiContext &context, const QString &customerNumber,
                                             const QString &customerName, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_customerNumber(customerNumber)
    , m_db(db::Database::open(context.state.localDatabasePath, db::Database::Mode::ReadOnly))
    , m_model(m_db)
{
    setObjectName("frmCustAuthnw");
    const QFont font = DesignLayout::controlFont();
    setFont(font);
    Prompts &prompts = m_context.prompts();

    auto *layout = new QVBoxLayout(this);
    auto *menuBar = new QMenuBar(this);
    menuBar->setObjectName("frmCustAuthnwMenu");
    // Set as the layout's menu bar, the menu sits above the tabs instead of taking a layout slot.
    layout->setMenuBar(menuBar);
    LookupWindow::addReturnMenu(*menuBar, *this, prompts, "Return to Adjustment Screen", "mnuReturn");

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName("SSTab1");
    tabs->setFont(font);
    auto *page = new QWidget;
    page->setObjectName("Frame1");
    auto *pageLayout = new QVBoxLayout(page);
    // The widths are in twips, one per model column, including the UPC column hidden below.
    m_grid = LookupWindow::grid(page, "DBGrid1", m_model, {1200, 4200, 1320, 1320, 720, 1500});
    // The model keeps a UPC column that this window does not show.
    m_grid->setColumnHidden(ContractItemsModel::UpcColumn, true);
    pageLayout->addWidget(m_grid, 1);
    auto *note = new QLabel("To set '%' field:   0 = No   1 = Yes", page);
    note->setObjectName("Text1");
    // Locked: a label takes no focus and no typing.
    note->setStyleSheet("background-color: #c0c0c0; color: black; padding: 2px;");
    pageLayout->addWidget(note);
    tabs->addTab(page, "Contract Item List");
    layout->addWidget(tabs, 1);

    auto *lower = new QHBoxLayout;
    layout->addLayout(lower);
    auto *frame = new QGroupBox("View List:", this);
    frame->setObjectName("Frame2");
    auto *frameLayout = new QVBoxLayout(frame);
    m_sequenceOption = new QRadioButton("Sort Number Order", frame);
    m_sequenceOption->setObjectName("Option1");
    m_alphaOption = new QRadioButton("Alphabetic Order", frame);
    m_alphaOption->setObjectName("Option2");
    frameLayout->addWidget(m_sequenceOption);
    frameLayout->addWidget(m_alphaOption);
    lower->addWidget(frame);
    auto *help = new QLabel("If % field is set to \n'Yes', then the 'Price' \nfield will be treated as \n"
                            "a percent discount from \nPrice Level 1",
                            this);
    help->setObjectName("Label1");
    // The spacing is in twips, converted like the other sizes.
    lower->addSpacing(px(240));
    lower->addWidget(help);
    lower->addStretch(1);
    auto *returnButton = new QPushButton("&Return to Adjustment Screen", this);
    returnButton->setObjectName("Command1");
    returnButton->setMinimumSize(px(3000), px(480));
    returnButton->setDefault(true);
    lower->addWidget(returnButton, 0, Qt::AlignBottom);

    // Return only accepts, since the window never changes any data.
    connectGuarded(returnButton, &QPushButton::clicked, this, prompts, [this] { done(QDialog::Accepted); });
    // clicked fires only on a user click, also on the option already checked, which reads the list
    // again; setChecked in code does not fire it.
    connectGuarded(m_sequenceOption, &QRadioButton::clicked, this, prompts,
                   [this] { requery(ContractItemsModel::Order::Sequence); });
    connectGuarded(m_alphaOption, &QRadioButton::clicked, this, prompts,
                   [this] { requery(ContractItemsModel::Order::Description); });

    // This size applies when the maximized window is restored.
    resize(px(12000), px(7200));
    setWindowState(windowState() | Qt::WindowMaximized);

    // The customer's contract items under a caption naming the customer; the list always opens
    // in sequence order.
    m_sequenceOption->setChecked(true);
    // setChecked above emits no clicked, so this call is the only load on opening.
    requery(ContractItemsModel::Order::Sequence);
    setWindowTitle(QStringLiteral("Authorized Items:  ") + customerName);
}

void AuthorizedItemsWindow::requery(ContractItemsModel::Order order)
{
    // The stored number text is passed each time; only the order changes between calls.
    m_model.setCustomer(m_customerNumber, order);
}

} // namespace tarvonel
