/*
 * Shows one input screen as a maximized grid of quantity and description boxes and sends non-zero
 * quantities to the order entry window. The constructor builds all LineCount rows once through
 * buildRows. loadScreen fills them from the order context's input screens through m_lines and
 * hides rows the screen does not name. okClicked walks the rows, checks each quantity and calls
 * addNewItem for rows whose item the item source finds. Quantity boxes select their text on focus
 * through eventFilter. Rows stay visible with empty quantities until the first loadScreen hides
 * them.
 */
#include "orders/windows/inputscreen.h"

#include "orders/windows/orderentrywindow.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "shared/windows/uicontext.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tarvonel {

using DesignLayout::controlFont;

namespace {

constexpr int RowsPerColumn = 15;

QString quantityText(double quantity)
{
    // Up to 15 significant digits without trailing zeros, so 3.0 shows "3" and 2.5 shows "2.5".
    return QString::number(quantity, 'g', 15);
}

} // namespace

InputScreen::InputScreen(UiContext &context, OrderEntryWindow &orderEntry, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_orderEntry(orderEntry)
{
    setObjectName("InputScreen");
    setWindowTitle("Input Screen");
    setFont(controlFont());

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(DesignLayout::px(120), DesignLayout::px(120), DesignLayout::px(120),
                               DesignLayout::px(120));
    auto *rows = new QWidget(this);
    rows->setObjectName("InputScreenRows");
    buildRows(rows);
    layout->addWidget(rows);
    // The stretch pushes the button row to the bottom of the maximized dialog.
    layout->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok =
        DesignLayout::place<QPushButton>(this, "Command1", DesignLayout::twips(0, 0, 1215, 435), controlFont(), "OK");
    auto *cancel = DesignLayout::place<QPushButton>(this, "Command2", DesignLayout::twips(0, 0, 1215, 435),
                                                    controlFont(), "Cancel");
    // OK is the default, so Enter in a quantity box presses it; Cancel is kept from taking that
    // role when focused.
    ok->setDefault(true);
    cancel->setAutoDefault(false);
    // Both buttons get the same minimum size and sit centred between the two stretches.
    for (QPushButton *b : {ok, cancel}) {
        b->setMinimumSize(DesignLayout::px(1215), DesignLayout::px(435));
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    Prompts &prompts = m_context.prompts();
    connectGuarded(ok, &QPushButton::clicked, this, prompts, &InputScreen::okClicked);
    connectGuarded(cancel, &QPushButton::clicked, this, prompts, [this] { reject(); });

    // Maximized; the whole screen also where no window manager maximizes it.
    if (QScreen *shownOn = screen())
        resize(shownOn->availableGeometry().size());
    setWindowState(windowState() | Qt::WindowMaximized);
}

InputScreen::~InputScreen() = default;

// Each screen column c uses three grid columns: 3c for quantities, 3c + 1 for descriptions and 3c
// + 2 as a gap. Headings are named Label1 to Label6, two per column.
void InputScreen::buildRows(QWidget *client)
{
    auto *grid = new QGridLayout(client);
    grid->setHorizontalSpacing(DesignLayout::px(90));
    grid->setVerticalSpacing(DesignLayout::px(30));
    const QFont boxFont = DesignLayout::font("MS Sans Serif", 9.75);
    for (int column = 0; column < 3; ++column) {
        auto *quantityHead = new QLabel("Quantity", client);
        quantityHead->setObjectName(QStringLiteral("Label%1").arg(column * 2 + 1));
        auto *descriptionHead = new QLabel("Description", client);
        descriptionHead->setObjectName(QStringLiteral("Label%1").arg(column * 2 + 2));
        grid->addWidget(quantityHead, 0, column * 3);
        grid->addWidget(descriptionHead, 0, column * 3 + 1);
    }
    for (int i = 0; i < InputScreenLines::LineCount; ++i) {
        const int column = i / RowsPerColumn;
        const int row = i % RowsPerColumn + 1;
        auto *quantity = new QLineEdit(client);
        quantity->setObjectName(QStringLiteral("Qty(%1)").arg(i));
        quantity->setFont(boxFont);
        quantity->setFixedWidth(DesignLayout::px(855));
        quantity->setAlignment(Qt::AlignRight);
        // The dialog filters only the quantity boxes, which is what lets eventFilter select their
        // text on focus.
        quantity->installEventFilter(this);
        auto *description = new QLineEdit(client);
        description->setObjectName(QStringLiteral("Itm(%1)").arg(i));
        description->setFont(controlFont());
        // Descriptions take no focus, so Tab moves only between quantity boxes.
        description->setReadOnly(true);
        description->setFocusPolicy(Qt::NoFocus);
        description->setMinimumWidth(DesignLayout::px(2400));
        grid->addWidget(quantity, row, column * 3);
        grid->addWidget(description, row, column * 3 + 1);
        // These arrays are indexed by line number; Qty and Itm read them, so every index 0 to
        // LineCount - 1 must be filled here.
        m_quantities[size_t(i)] = quantity;
        m_descriptions[size_t(i)] = description;
    }
    // The descriptions share the width; a gap between the columns.
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column * 3 + 1, 1);
    // Only two gaps are needed, in grid columns 2 and 5, between the three columns.
    for (int column = 0; column < 2; ++column)
        grid->setColumnMinimumWidth(column * 3 + 2, DesignLayout::px(180));
}

// Every row is hidden first so that rows from a previously loaded screen do not remain visible.
void InputScreen::loadScreen(int n)
{
    m_lines.load(m_orderEntry.orderContext().rstInputScreens(), n);
    // A row the screen does not name has nothing to order.
    for (int i = 0; i < InputScreenLines::LineCount; ++i) {
        Qty(i)->hide();
        Itm(i)->hide();
    }
    for (const InputScreenLines::Line &line : m_lines.lines()) {
        // Line numbers outside the row range are skipped, keeping Qty and Itm within their arrays.
        if (line.lineNumber < 0 || line.lineNumber >= InputScreenLines::LineCount)
            continue;
        // A null description hides the row, so OK skips it.
        const bool known = !line.description.isNull();
        Qty(line.lineNumber)->setVisible(known);
        Itm(line.lineNumber)->setVisible(known);
        if (known) {
            Itm(line.lineNumber)->setText(line.description.toString());
            Itm(line.lineNumber)->setCursorPosition(0);
            Itm(line.lineNumber)->setToolTip(line.description.toString());
        }
        // Every named row starts at 0, hidden or not, and okClicked skips a zero.
        Qty(line.lineNumber)->setText(QStringLiteral("0"));
    }
}

// Rows are checked in index order, and a bad quantity only skips its row. The dialog is accepted
// at the end even after warnings.
void InputScreen::okClicked()
{
    for (int i = 0; i < InputScreenLines::LineCount; ++i) {
        if (Qty(i)->isHidden())
            continue;
        const QString text = Qty(i)->text();
        const std::optional<double> quantity = InputScreenLines::quantity(text);
        if (!quantity) {
            m_context.prompts().message(InputScreenLines::invalidQuantityText(Itm(i)->text(), text),
                                        QStringLiteral("Invalid Quantity"));
            continue;
        }
        if (*quantity == 0)
            continue;
        // The quantity is written back in quantityText form before the item is looked up.
        Qty(i)->setText(quantityText(*quantity));
        const std::optional<qint64> item = m_lines.itemAt(i);
        // A row without an item number, or whose item the item source cannot find, adds nothing
        // and shows no message.
        if (!item || !m_orderEntry.orderContext().itemSource().findItem(*item))
            continue;
        m_orderEntry.addNewItem(*item, *quantity);
    }
    accept();
}

// The selection is deferred to the event loop so it runs after the box's own focus and mouse
// handling, which could otherwise clear it.
bool InputScreen::eventFilter(QObject *watched, QEvent *event)
{
    // A quantity box taking the focus selects its text, so typing replaces it.
    if (event->type() == QEvent::FocusIn) {
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    }
    // The event is passed on, not consumed, so the box still takes the focus normally.
    return QDialog::eventFilter(watched, event);
}

} // namespace tarvonel
