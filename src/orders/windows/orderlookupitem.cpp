/*
 * Shows the items found for the typed search text in a list, with the details of the highlighted
 * item in a frame to its right. The highlighted item's details are read from the order context's
 * database and its item sheet is looked up under the data path. A sheet that is found shows the
 * sheet icon and enables the F9 "Display PDF" action. OK or a double-click hands the item number
 * to the order screen's takeLookedUpItem and accepts the dialog. The listActive flag stays false
 * until the first showing, so list clicks and current-item changes before that read no details;
 * the first showing then clears the order screen's item input and highlights the first item.
 */
#include "orders/windows/orderlookupitem.h"

#include "orders/itemlookupdetail.h"
#include "orders/itemsheet.h"
#include "orders/windows/orderentrywindow.h"
#include "orders/windows/pdfdisplaywindow.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/moduleresize.h"
#include "shared/windows/uicontext.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tarvonel {

using DesignLayout::controlFont;
using DesignLayout::twips;

namespace {

// Detail labels start empty and take no text interaction, so they only display what showItem
// writes into them; the font defaults to the shared control font.
QLabel *makeLabel(QWidget *parent, const char *name, const QRect &geometry, const QFont &font = controlFont())
{
    auto *label = DesignLayout::place<QLabel>(parent, name, geometry, font, QString());
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

} // namespace

OrderLookupItem::OrderLookupItem(UiContext &context, OrderEntryWindow &orderEntry, const QString &searchText,
                                 QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_context(context)
    , m_orderEntry(orderEntry)
    , m_model(orderEntry.orderContext().myDb())
{
    setObjectName("OrderLookupItem");
    setWindowTitle("Item Selection");

    // The menu bar sits above a separate client widget, so the design height covers only the
    // client and the menu bar's own height is added to the fixed size below.
    auto [menuBar, client] = DesignLayout::addMenuBarAndClient(*this);
    client->setFont(controlFont());

    QMenu *options = menuBar->addMenu("Options");
    options->setObjectName("mnuOptions");
    m_pdfItem = options->addAction("Display PDF");
    m_pdfItem->setObjectName("mnuPDF");
    m_pdfItem->setShortcut(Qt::Key_F9);
    // The action stays disabled until showItem finds an item sheet for the highlighted item;
    // displayPDF checks this same flag.
    m_pdfItem->setEnabled(false);

    buildControls(client);
    setFixedSize(DesignLayout::px(DesignWidth), DesignLayout::px(DesignHeight) + menuBar->sizeHint().height());

    Prompts &prompts = m_context.prompts();
    connectGuarded(m_pdfItem, &QAction::triggered, this, prompts, &OrderLookupItem::displayPDF);
    connectGuarded(m_okButton, &QPushButton::clicked, this, prompts, &OrderLookupItem::selectItem);
    connectGuarded(m_cancelButton, &QPushButton::clicked, this, prompts, [this] { reject(); });
    connectGuarded(m_list, &QListView::doubleClicked, this, prompts, &OrderLookupItem::selectItem);
    // Both the click and the current-change connections test listActive, so any highlight set
    // before the first showing does not read details.
    connectGuarded(m_list, &QListView::clicked, this, prompts, [this] {
        if (listActive)
            showItem();
    });
    connectGuarded(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, prompts, [this] {
        if (listActive)
            showItem();
    });

    // The list starts on the items found for the typed search.
    m_model.setSearch(searchText);
    // Only the vendor widgets are hidden. showItem still writes the vendor texts, but they are
    // never seen.
    if (m_context.state.options.noVendorDisplay) {
        m_vendorLabel->hide();
        m_vendorItemLabel->hide();
        m_vendorBox->hide();
    }
    m_okButton->setEnabled(true);
    // The resize runs last, after every control exists and the menu bar height is already part of
    // the fixed size.
    if (m_context.resize)
        m_context.resize->resizeForm(*this, false);
}

OrderLookupItem::~OrderLookupItem() = default;

void OrderLookupItem::buildControls(QWidget *client)
{
    m_list = DesignLayout::place<QListView>(client, "DBList1", twips(120, 120, 4335, 4875), controlFont());
    m_list->setModel(&m_model);
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);

    m_detailFrame = DesignLayout::place<QFrame>(client, "Frame1", twips(4575, 60, 4905, 4935), controlFont());
    m_detailFrame->setFrameShape(QFrame::Box);
    m_detailFrame->setFrameShadow(QFrame::Sunken);
    // The frame stays hidden until showItem reads its first detail, so an empty list or a failed
    // read shows no detail frame at all.
    m_detailFrame->hide();

    QWidget *f = m_detailFrame;
    m_numberLabel = makeLabel(f, "Label5", twips(180, 120, 2700, 285), DesignLayout::font("MS Sans Serif", 9.75));
    m_descriptionText = makeLabel(f, "Text1", twips(180, 435, 4560, 285), DesignLayout::font("MS Sans Serif", 9.75));
    m_messageText = makeLabel(f, "Text2", twips(180, 735, 4560, 480), DesignLayout::font("MS Sans Serif", 8.25, false));
    m_messageText->setWordWrap(true);
    m_messageText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_sizeLabel = makeLabel(f, "Label2", twips(180, 1260, 2700, 255));
    m_retailLabel = makeLabel(f, "Label3", twips(180, 1530, 2700, 255));
    m_priceLabel = makeLabel(f, "Label7", twips(180, 1800, 2700, 255));
    m_packLabel = makeLabel(f, "Label8", twips(180, 2070, 2700, 255));
    m_onHandLabel = makeLabel(f, "Label1", twips(180, 2370, 4560, 255));
    m_onHandLabel->setStyleSheet("color: blue;");
    m_promotionLabel = makeLabel(f, "Label6", twips(180, 2655, 4560, 255));
    m_promotionLabel->setStyleSheet("color: #800000;");
    m_promotionLabel->hide();

    // The box is created before the two vendor labels, so as a later sibling each label is stacked
    // above the box's border.
    m_vendorBox = DesignLayout::place<QFrame>(f, "Shape1", twips(120, 2985, 4665, 690), controlFont());
    m_vendorBox->setFrameShape(QFrame::Box);
    m_vendorLabel = makeLabel(f, "Label9", twips(210, 3045, 4485, 255));
    m_vendorItemLabel = makeLabel(f, "Label10", twips(210, 3345, 4485, 255));

    m_sheetFrame = DesignLayout::place<QFrame>(f, "Frame2", twips(3120, 1200, 1620, 1110), controlFont());
    m_sheetFrame->setFrameShape(QFrame::NoFrame);
    m_sheetImage = makeLabel(m_sheetFrame, "Image1", twips(300, 0, 1020, 780));
    m_sheetImage->setAlignment(Qt::AlignCenter);
    // The icon size is the design size of 720 converted to pixels.
    m_sheetImage->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(DesignLayout::px(720)));
    m_sheetImage->setToolTip("Item Sheet");
    // The filter catches a double-click on the image, which QLabel would otherwise ignore.
    m_sheetImage->installEventFilter(this);
    auto *f9 = makeLabel(m_sheetFrame, "Label11", twips(300, 810, 1020, 255));
    f9->setText("F9");
    f9->setAlignment(Qt::AlignCenter);
    // Shown by showItem only when an item sheet file exists for the highlighted item.
    m_sheetFrame->hide();

    m_okButton = DesignLayout::place<QPushButton>(f, "Command1", twips(600, 3960, 1575, 555), controlFont(), "O&K");
    m_okButton->setDefault(true);
    m_cancelButton =
        DesignLayout::place<QPushButton>(f, "Command2", twips(2730, 3960, 1575, 555), controlFont(), "&Cancel");
}

void OrderLookupItem::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (listActive)
        return;
    // The first showing: from now on the list shows details; the item box waits for the choice. The
    // first item is highlighted, so that OK (Enter) always has an item to take.
    listActive = true;
    // The order screen's item box is cleared here, so the chosen item arrives through
    // takeLookedUpItem into an empty box.
    m_orderEntry.clearItemInput();
    m_list->setFocus();
    // With zero items no row is made current, so OK and Enter fall through selectItem's
    // invalid-index check and nothing happens.
    if (!m_list->currentIndex().isValid() && m_model.count() > 0)
        m_list->setCurrentIndex(m_model.index(0, 0));
}

bool OrderLookupItem::eventFilter(QObject *watched, QEvent *event)
{
    // A double-click on the sheet image first shows a message and then calls displayPDF, which
    // still returns early when the action is disabled. The event is consumed by returning true.
    if (watched == m_sheetImage && event->type() == QEvent::MouseButtonDblClick) {
        guarded(m_context.prompts(), [this] {
            m_context.prompts().message(QStringLiteral("click"), ItemSheet::MessageTitle);
            displayPDF();
        });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void OrderLookupItem::showItem()
{
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid())
        return;
    const std::optional<ItemLookupDetail> detail =
        ItemLookupDetail::read(m_orderEntry.orderContext().myDb(), m_model.itemNumberAt(current.row()));
    // When no detail is found, the labels keep the previous item's text and the PDF state is left
    // as it was.
    if (!detail)
        return;
    m_numberLabel->setText(detail->itemNumber);
    m_descriptionText->setText(detail->description);
    m_messageText->setText(detail->itemMessage);
    m_sizeLabel->setText(detail->size);
    m_retailLabel->setText(detail->retailText());
    m_priceLabel->setText(detail->listPriceText());
    m_packLabel->setText(detail->packText());
    // The raw pack value is kept apart from the formatted packText, because displayPDF builds the
    // sheet item from it.
    m_pack = detail->pack;
    m_onHandLabel->setText(detail->onHandText());
    m_promotionLabel->setText(detail->promotionText());
    m_promotionLabel->setVisible(detail->promoted());
    m_vendorLabel->setText(detail->vendorText());
    m_vendorItemLabel->setText(detail->vendorItemText());
    // Whether a sheet file exists decides both the icon frame and the F9 action for this item.
    const bool sheet = ItemSheet::findFile(m_context.state.dataPath, detail->itemNumber).has_value();
    m_sheetFrame->setVisible(sheet);
    m_pdfItem->setEnabled(sheet);
    m_detailFrame->show();
}

void OrderLookupItem::selectItem()
{
    const QModelIndex current = m_list->currentIndex();
    // Without a current row the dialog stays open and nothing is handed over.
    if (!current.isValid())
        return;
    m_orderEntry.takeLookedUpItem(m_model.itemNumberAt(current.row()));
    accept();
}

void OrderLookupItem::displayPDF()
{
    // This check covers the F9 shortcut and the image double-click alike, so neither opens
    // anything when no sheet was found.
    if (!m_pdfItem->isEnabled())
        return;
    // The item is built from the texts shown in the labels, so it describes the last item showItem
    // displayed.
    const ItemSheet::Item item{m_numberLabel->text(), m_descriptionText->text(), m_sizeLabel->text(), m_pack};
    showItemSheet(m_context, item, ItemSheet::Opener::OrderLookupItem, this);
}

} // namespace tarvonel
