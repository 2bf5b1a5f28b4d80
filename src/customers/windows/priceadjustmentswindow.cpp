/*
 * Shows one customer's price-adjustment rules in a read-only grid, beside a list of every price
 * class, with buttons to clear selections, open contract pricing and return. The constructor opens
 * the local database read only, builds the layout, fills the class list and then points the model
 * at the customer. The grid's own header is hidden, so a strip of labels names its columns
 * instead. Each label records the grid columns it spans and which of two lines it sits on.
 * placeHeadings lines the labels up with those columns whenever a column is resized and whenever
 * the dialog is shown or resized.
 */
#include "customers/windows/priceadjustmentswindow.h"

#include "customers/priceclasslist.h"
#include "customers/windows/authorizeditemswindow.h"
#include "customers/windows/lookupwindow.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/moduleresize.h"
#include "shared/windows/uicontext.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace tarvonel {

using DesignLayout::px;

namespace {

// Height of one heading line. The headings strip is two of these tall, and the right-hand column
// is pushed down by one line less 4 pixels so that its caption sits level with the lower heading
// line.
constexpr int HeadingLineTwips = 270;

} // namespace

// m_model is constructed from m_db, so m_db must stay declared before m_model in the class,
// because members are initialised in declaration order.
PriceAdjustmentsWindow::PriceAdjustmentsWindow(UiContext &context, const QString &customerNumber,
                                               const QString &customerName, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_customerNumber(customerNumber)
    , m_customerName(customerName)
    , m_db(db::Database::open(context.state.localDatabasePath, db::Database::Mode::ReadOnly))
    , m_model(m_db)
{
    setObjectName("CP_Form");
    setWindowTitle("Customer Price Adjustments");
    const QFont font = DesignLayout::controlFont();
    setFont(font);
    Prompts &prompts = m_context.prompts();

    auto *layout = new QVBoxLayout(this);
    auto *name = new QLabel(m_customerName, this);
    name->setObjectName("Label1");
    name->setFont(DesignLayout::font("MS Sans Serif", 12));
    name->setStyleSheet("color: navy;");
    layout->addWidget(name);

    auto *body = new QHBoxLayout;
    layout->addLayout(body, 1);
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    body->addLayout(left);

    m_headings = new QWidget(this);
    m_headings->setObjectName("Headings");
    m_headings->setFixedHeight(px(2 * HeadingLineTwips));
    left->addWidget(m_headings);
    // Only records the span and line of each label. Nothing is positioned here; placeHeadings sets
    // every geometry later from these values.
    auto heading = [&](const char *objectName, const QString &text, int first, int last, int line) {
        auto *label = new QLabel(text, m_headings);
        label->setObjectName(objectName);
        label->setFont(font);
        m_headingLabels << Heading{label, first, last, line};
    };
    // Price Class spans both the class and the description columns, so its label ends up as wide
    // as the two together.
    heading("Label2", "Price Class", PriceAdjustmentsModel::ClassColumn, PriceAdjustmentsModel::DescriptionColumn, 1);
    heading("Label3", "Price Level", PriceAdjustmentsModel::LevelColumn, PriceAdjustmentsModel::LevelColumn, 1);
    heading("Label4", "Adj", PriceAdjustmentsModel::AdjustmentColumn, PriceAdjustmentsModel::AdjustmentColumn, 1);
    heading("Label5", "%", PriceAdjustmentsModel::PercentColumn, PriceAdjustmentsModel::PercentColumn, 1);
    // Retail and the "Level    Amt" heading below it span the same columns, forming one two-line
    // heading over the retail level and amount.
    heading("Label6", "Retail", PriceAdjustmentsModel::RetailLevelColumn, PriceAdjustmentsModel::RetailAmountColumn, 0);
    heading("Label7", "Level    Amt", PriceAdjustmentsModel::RetailLevelColumn,
            PriceAdjustmentsModel::RetailAmountColumn, 1);

    m_grid = LookupWindow::grid(this, "DBGrid1", m_model, {720, 2880, 1080, 900, 660, 840, 1020});
    // With the header hidden, the labels above stand in for it. Its sections still hold the column
    // sizes and positions that placeHeadings reads.
    m_grid->horizontalHeader()->hide();
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One width is shared by the grid, the headings strip and the note below, so all three line
    // up.
    const int gridWidth = LookupWindow::gridWidth(*m_grid);
    m_grid->setFixedWidth(gridWidth);
    m_headings->setFixedWidth(gridWidth);
    left->addWidget(m_grid, 1);

    auto *note = new QLabel("To set '%' field:   0 = No   1 = Yes", this);
    note->setObjectName("Text1");
    note->setFont(font);
    // Locked: a label takes no focus and no typing.
    note->setStyleSheet("background-color: #c0c0c0; color: black; padding: 2px;");
    note->setFixedWidth(gridWidth);
    left->addWidget(note);

    auto *right = new QVBoxLayout;
    body->addLayout(right, 1);
    right->addSpacing(px(HeadingLineTwips) - 4);
    auto *classCaption = new QLabel("Price Classes", this);
    classCaption->setObjectName("Label8");
    classCaption->setFont(font);
    right->addWidget(classCaption);
    m_classList = new QListWidget(this);
    m_classList->setObjectName("List1");
    m_classList->setFont(DesignLayout::font("MS Sans Serif", 8.25, false));
    // Several classes can be picked with Shift and Ctrl; Clear Selections empties the list again.
    m_classList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_classList->setMinimumWidth(px(2700));
    right->addWidget(m_classList, 1);

    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    auto button = [&](const char *objectName, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(objectName);
        b->setFont(font);
        b->setAutoDefault(false);
        b->setMinimumSize(px(2400), px(480));
        buttons->addWidget(b);
        return b;
    };
    QPushButton *clear = button("Command1", "&Clear Selections");
    QPushButton *contract = button("Command2", "Contract Pricing");
    buttons->addStretch(1);
    QPushButton *returnButton = button("Command3", "&Return to Customer Screen");
    // Enter closes the dialog as accepted. The other buttons have autoDefault off, so focusing
    // them does not take Enter away.
    returnButton->setDefault(true);
    connectGuarded(clear, &QPushButton::clicked, this, prompts, &PriceAdjustmentsWindow::clearSelectionsClicked);
    connectGuarded(contract, &QPushButton::clicked, this, prompts, &PriceAdjustmentsWindow::contractPricingClicked);
    connectGuarded(returnButton, &QPushButton::clicked, this, prompts, [this] { done(QDialog::Accepted); });
    // The header still emits resize signals while hidden, so any column resize moves the headings
    // along with it.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, &PriceAdjustmentsWindow::placeHeadings);

    resize(px(13200), px(7800));
    // The window opens maximised; the size set just above is the one used when it is restored.
    setWindowState(windowState() | Qt::WindowMaximized);

    // Every price class in the list, then the customer's own rules in the grid.
    m_classList->addItems(PriceClassList::read(m_db));
    m_model.setCustomer(m_customerNumber);
}

void PriceAdjustmentsWindow::placeHeadings()
{
    // Columns begin after the grid frame and the vertical header, while sectionPosition counts
    // from the header's own start. E.g. with column 0 at 48 pixels and column 1 at 192, Price
    // Class starts at origin + 0 and is 0 + 48 + 192 − 0 = 240 wide.
    const int origin = m_grid->frameWidth() + m_grid->verticalHeader()->width();
    QHeaderView *columns = m_grid->horizontalHeader();
    const int lineHeight = px(HeadingLineTwips);
    for (const Heading &h : m_headingLabels) {
        const int x = origin + columns->sectionPosition(h.firstColumn);
        const int width = columns->sectionPosition(h.lastColumn) + columns->sectionSize(h.lastColumn) -
                          columns->sectionPosition(h.firstColumn);
        h.label->setGeometry(x, h.line * lineHeight, width, lineHeight);
    }
}

void PriceAdjustmentsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Layout has settled by the time the dialog is shown, so the section positions used here are
    // the final ones.
    placeHeadings();
}

void PriceAdjustmentsWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeHeadings();
}

void PriceAdjustmentsWindow::clearSelectionsClicked()
{
    // Only the two selections are cleared; no rule or class is changed.
    m_classList->clearSelection();
    m_grid->clearSelection();
}

void PriceAdjustmentsWindow::contractPricingClicked()
{
    // Contract pricing is opened for the same customer number and name, as a local dialog run
    // through the context's modal runner.
    AuthorizedItemsWindow window(m_context, m_customerNumber, m_customerName, this);
    m_context.modal.run(window);
}

} // namespace tarvonel
