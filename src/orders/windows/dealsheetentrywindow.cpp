/*
 * Shows deal sheets one at a time and adds the shown item to the owning OrderEntryWindow. load()
 * opens the DealSheets set from the order context's database and either fills the labels or sets
 * m_noDeal. When it sets m_noDeal it also disables Order, Next and Previous, and every handler
 * returns early on that flag. Showing the window and every move between sheets go through
 * checkItem, which resets the quantity to 1, refills the labels and reloads the picture. F2 and
 * F3, the menu, and the Left and Right keys move between sheets; the event filter passes the arrow
 * keys on from inside the quantity box as well.
 */
#include "orders/windows/dealsheetentrywindow.h"

#include "orders/windows/orderentrywindow.h"
#include "platform/currency.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "platform/valueconversions.h"
#include "shared/windows/uicontext.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tarvonel {

using DesignLayout::controlFont;
using DesignLayout::twips;

DealSheetEntryWindow::DealSheetEntryWindow(UiContext &context, OrderEntryWindow &orderEntry, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_orderEntry(orderEntry)
{
    setObjectName("dealSheet");
    setWindowTitle("Deal Sheet");

    auto [menuBar, client] = DesignLayout::addMenuBarAndClient(*this);
    client->setFont(controlFont());

    QMenu *navigation = menuBar->addMenu("Navigation");
    navigation->setObjectName("mnuNavigation");
    m_nextItem = navigation->addAction("Next");
    m_nextItem->setObjectName("mnuNext");
    m_nextItem->setShortcut(Qt::Key_F2);
    m_prevItem = navigation->addAction("Previous");
    m_prevItem->setObjectName("mnuPrev");
    m_prevItem->setShortcut(Qt::Key_F3);

    // A framed label serves as the picture area. It stays hidden until checkItem finds a picture.
    m_picture = DesignLayout::place<QLabel>(client, "Image1", twips(120, 120, 8760, 4680), controlFont());
    m_picture->setFrameShape(QFrame::Box);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->hide();

    const QFont fieldFont = DesignLayout::font("MS Sans Serif", 9.75);
    m_itemLabel = DesignLayout::place<QLabel>(client, "Label1", twips(120, 4920, 1500, 300), fieldFont);
    m_descriptionLabel = DesignLayout::place<QLabel>(client, "Label2", twips(1740, 4920, 5160, 300), fieldFont);
    m_sizeLabel = DesignLayout::place<QLabel>(client, "Label3", twips(7020, 4920, 1860, 300), fieldFont);
    m_messageLabel = DesignLayout::place<QLabel>(client, "Label4", twips(120, 5280, 6780, 300), fieldFont);
    m_messageLabel->setStyleSheet("color: red;");
    DesignLayout::place<QLabel>(client, "Label5", twips(7020, 5280, 600, 300), fieldFont, "Pack:");
    m_packLabel = DesignLayout::place<QLabel>(client, "Label6", twips(7680, 5280, 1200, 300), fieldFont);

    DesignLayout::place<QLabel>(client, "Label7", twips(120, 5850, 1200, 300), fieldFont, "Quantity:");
    m_quantityBox = DesignLayout::place<QLineEdit>(client, "Text1", twips(1380, 5790, 1095, 375),
                                                   DesignLayout::font("MS Sans Serif", 9.75, true));
    m_quantityBox->setAlignment(Qt::AlignRight);
    // The quantity accepts at most six characters.
    m_quantityBox->setMaxLength(6);
    m_quantityBox->setText("1");
    // The filter passes arrow keys to keyPressEvent and selects all of the text when the box gains
    // focus.
    m_quantityBox->installEventFilter(this);

    m_orderButton =
        DesignLayout::place<QPushButton>(client, "Command1", twips(2760, 5760, 1455, 435), controlFont(), "&Order");
    m_orderButton->setDefault(true);
    m_cancelButton =
        DesignLayout::place<QPushButton>(client, "Command2", twips(4335, 5760, 1455, 435), controlFont(), "&Cancel");
    m_cancelButton->setAutoDefault(false);
    auto *hint = DesignLayout::place<QLabel>(client, "Label8", twips(6000, 5850, 2880, 300), controlFont(),
                                             "F2 - Next   F3 - Previous");
    hint->setStyleSheet("color: blue;");

    Prompts &prompts = m_context.prompts();
    connectGuarded(m_orderButton, &QPushButton::clicked, this, prompts, &DealSheetEntryWindow::orderClicked);
    connectGuarded(m_cancelButton, &QPushButton::clicked, this, prompts, [this] { reject(); });
    connectGuarded(m_nextItem, &QAction::triggered, this, prompts, &DealSheetEntryWindow::nextTriggered);
    connectGuarded(m_prevItem, &QAction::triggered, this, prompts, &DealSheetEntryWindow::previousTriggered);

    // The menu bar's height is added, so the client area keeps DesignHeight below the menu.
    setFixedSize(DesignLayout::px(DesignWidth), DesignLayout::px(DesignHeight) + menuBar->sizeHint().height());
}

DealSheetEntryWindow::~DealSheetEntryWindow() = default;

void DealSheetEntryWindow::load()
{
    // load is meant to run before the dialog is shown, because showEvent acts on the m_noDeal
    // value set here.
    m_deals.open(m_orderEntry.orderContext().myDb());
    if (!m_deals.isEmpty()) {
        m_noDeal = false;
        showFields();
        return;
    }
    // With no sheets the message appears during load, before the window is shown. Cancel is the
    // only control left enabled.
    m_context.prompts().message(QStringLiteral("No Deal Sheets Were Found."), QStringLiteral("No Deals"));
    m_noDeal = true;
    m_orderButton->setEnabled(false);
    m_nextItem->setEnabled(false);
    m_prevItem->setEnabled(false);
}

void DealSheetEntryWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The current sheet is drawn each time the window becomes visible, but only when load found
    // sheets.
    if (!m_noDeal)
        guarded(m_context.prompts(), [this] { checkItem(); });
}

void DealSheetEntryWindow::showFields()
{
    // Every label is read from the current row of the set, through conv::toText.
    m_itemLabel->setText(conv::toText(m_deals.value("Item_Number")));
    m_descriptionLabel->setText(conv::toText(m_deals.value("Description")));
    m_sizeLabel->setText(conv::toText(m_deals.value("Size")));
    m_messageLabel->setText(conv::toText(m_deals.value("Special_Message")));
    m_packLabel->setText(conv::toText(m_deals.value("Pack")));
}

void DealSheetEntryWindow::checkItem()
{
    // Each sheet starts at quantity 1 with the text selected, so typing replaces it.
    m_quantityBox->setText("1");
    m_quantityBox->setFocus();
    m_quantityBox->selectAll();
    m_picture->hide();
    // The previous picture is removed before the lookup, so a sheet without a picture never shows
    // the last one.
    m_picture->clear();
    showFields();
    update();

    // Kind None returns with the area hidden. File tries to load the path. Any other kind shows
    // the area without setting a pixmap.
    const DealSheets::Picture picture = m_deals.picture(m_context.state.dataPath);
    if (picture.kind == DealSheets::Picture::Kind::None)
        return;
    if (picture.kind == DealSheets::Picture::Kind::File) {
        // A file that cannot be read as a picture leaves the area empty.
        const QPixmap pixmap(picture.path);
        if (!pixmap.isNull())
            m_picture->setPixmap(
                pixmap.scaled(m_picture->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // The area is shown even when a File could not be read, appearing as an empty framed box.
    m_picture->show();
}

void DealSheetEntryWindow::nextTriggered()
{
    if (m_noDeal)
        return;
    // When next() returns false the message is shown, and checkItem still runs. It redraws
    // whichever sheet is current and sets the quantity back to 1.
    if (!m_deals.next())
        m_context.prompts().message(QStringLiteral("End of Deal Sheets"), QStringLiteral("Deal Sheets"));
    checkItem();
}

void DealSheetEntryWindow::previousTriggered()
{
    if (m_noDeal)
        return;
    // previous() returning false gets the "First Deal Sheet" message, then the same redraw.
    if (!m_deals.previous())
        m_context.prompts().message(QStringLiteral("First Deal Sheet"), QStringLiteral("Deal Sheets"));
    checkItem();
}

void DealSheetEntryWindow::orderClicked()
{
    if (m_noDeal)
        return;
    const QString text = m_quantityBox->text();
    // Text that is not numeric is refused before any rounding or item lookup, and the typed text
    // stays in the box.
    if (!conv::isNumeric(text)) {
        m_context.prompts().message(QStringLiteral("An Invalid Quantity Was Entered."), QStringLiteral("Invalid Data"));
        return;
    }
    // The rounded value is both the quantity added and the number shown in the confirmation.
    const double quantity = Currency::roundMoney(text);
    // When findItem returns false, nothing is added and this method shows no message.
    if (!m_orderEntry.orderContext().itemSource().findItem(conv::toLong(m_deals.value("Item_Number"))))
        return;
    const bool added = m_orderEntry.addNewItem(conv::toLong(m_deals.value("Item_Number")), quantity);
    // Only a stored line is confirmed; a refused one has had its own message.
    if (added)
        m_context.prompts().message(QStringLiteral("Item added to order ... Qty: ") +
                                        QString::number(quantity, 'g', 15),
                                    QStringLiteral("Item Confirmation"));
}

void DealSheetEntryWindow::keyPressEvent(QKeyEvent *event)
{
    // The arrow keys page through the sheets anywhere in the window.
    if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left) {
        // Right moves forward and Left moves back. Returning here keeps QDialog from also handling
        // the key.
        guarded(m_context.prompts(), [&] { event->key() == Qt::Key_Right ? nextTriggered() : previousTriggered(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

bool DealSheetEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_quantityBox) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Right || key == Qt::Key_Left) {
                // The arrows go to keyPressEvent and are consumed, so they never move the cursor
                // inside the box.
                keyPressEvent(static_cast<QKeyEvent *>(event));
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            // selectAll is delayed through a zero timer so that it runs after the box's own focus
            // and mouse handling, which come after this filter.
            QTimer::singleShot(0, m_quantityBox, &QLineEdit::selectAll);
        }
    }
    // All other events go on to their target unchanged.
    return QDialog::eventFilter(watched, event);
}

} // namespace tarvonel
