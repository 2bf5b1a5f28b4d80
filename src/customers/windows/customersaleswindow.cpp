/*
 * Builds a fixed-size, read-only dialog of one customer's sales by category. The constructor opens
 * the local database read-only, binds the sales history model to a three-column grid and loads the
 * month-to-date figures. The two radio buttons reload that same model with month-to-date or
 * year-to-date rows for the stored customer number. File > Exit and the Exit button both close the
 * dialog as accepted. Every size is given in twips and converted by DesignLayout.
 */
#include "customers/windows/customersaleswindow.h"

#include "customers/windows/lookupwindow.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "shared/windows/uicontext.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace tarvonel {

using DesignLayout::place;
using DesignLayout::twips;

namespace {

// Column widths in twips, which sum to 6240; the grid's width and both heading positions are
// derived from this sum.
constexpr int ColumnTwips[] = {600, 3780, 1860};
constexpr int GridRows = 13; // every sales category fits without scrolling
// Matches the 270-twip row height that LookupWindow::grid sets, so 13 rows need 13 * 270 = 3510
// twips.
constexpr int RowTwips = 270;

} // namespace

CustomerSalesWindow::CustomerSalesWindow(UiContext &context, const QString &customerNumber, const QString &customerName,
                                         QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_customerNumber(customerNumber)
    , m_db(db::Database::open(context.state.localDatabasePath, db::Database::Mode::ReadOnly))
    , m_model(m_db)
{
    setObjectName("frmCustSales");
    setWindowTitle("Customer Sales History");
    auto [menuBar, client] = DesignLayout::addMenuBarAndClient(*this);
    const QFont font = DesignLayout::controlFont();
    client->setFont(font);
    Prompts &prompts = m_context.prompts();

    LookupWindow::addReturnMenu(*menuBar, *this, prompts, "E&xit", "mnuExit");

    auto *name = place<QLabel>(client, "Label1", twips(120, 120, 6420, 360), DesignLayout::font("MS Sans Serif", 12),
                               customerName);
    name->setStyleSheet("color: navy;");

    int gridWidth = 0;
    for (int w : ColumnTwips)
        gridWidth += w;
    const int gridLeft = 120;
    const int gridTop = 840;
    place<QLabel>(client, "Label2", twips(gridLeft + ColumnTwips[0], 540, 2000, 270), font, "Category");
    // The Sales heading starts at 120 + 6240 - 1800 = 4560 twips and is right-aligned over the
    // third column.
    auto *salesLabel =
        place<QLabel>(client, "Label3", twips(gridLeft + gridWidth - 1800, 540, 1740, 270), font, "Sales");
    salesLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // No headings, row selectors or scroll bars: every category fits.
    m_grid =
        LookupWindow::grid(client, "DBGrid1", m_model, {ColumnTwips[0], ColumnTwips[1], ColumnTwips[2]}, false, false);
    m_grid->setFont(font);
    // The 60 extra twips in each direction leave room for the grid frame.
    m_grid->setGeometry(twips(gridLeft, gridTop, gridWidth + 60, GridRows * RowTwips + 60));
    m_grid->horizontalHeader()->hide();
    // These override the always-on vertical bar that LookupWindow::grid sets, so no scroll bar
    // takes space from the columns.
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // lowerTop = 840 + 13 * 270 + 240 = 4590 twips, just below the grid.
    const int lowerTop = gridTop + GridRows * RowTwips + 240;
    auto *frame = place<QGroupBox>(client, "Frame1", twips(120, lowerTop, 3960, 660), font, "View Sales:");
    m_monthOption = place<QRadioButton>(frame, "Option1", twips(120, 270, 1800, 300), font, "Month-to-Date");
    m_yearOption = place<QRadioButton>(frame, "Option2", twips(2040, 270, 1800, 300), font, "Year-to-Date");
    m_monthOption->setChecked(true);
    auto *exitButton = place<QPushButton>(client, "Command1", twips(4440, lowerTop + 120, 2160, 480), font, "E&xit");
    exitButton->setDefault(true);

    connectGuarded(exitButton, &QPushButton::clicked, this, prompts, [this] { done(QDialog::Accepted); });
    connectGuarded(m_monthOption, &QRadioButton::clicked, this, prompts, [this] { showMonthToDate(); });
    connectGuarded(m_yearOption, &QRadioButton::clicked, this, prompts, [this] { showYearToDate(); });

    // The height in twips covers only the client area, so the menu bar's own pixel height is added
    // on top.
    setFixedSize(DesignLayout::px(6840), DesignLayout::px(lowerTop + 900) + menuBar->sizeHint().height());

    // Load.
    showMonthToDate();
}

void CustomerSalesWindow::showMonthToDate()
{
    // Reloading the model is enough, because the grid shows whatever the model lists.
    m_model.listMonthToDate(m_customerNumber);
}

void CustomerSalesWindow::showYearToDate()
{
    m_model.listYearToDate(m_customerNumber);
}

} // namespace tarvonel
