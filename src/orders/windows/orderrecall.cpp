/*
 * Lists saved orders for recall. The model's query is built from the current filter, the sort and
 * route mode. The detail group follows the list's current row. The filter buttons requery and
 * select the last row; the sort button switches between order number and customer name and selects
 * the first row. OK opens the chosen order and customer through OpenOrder and accepts. The
 * constructor scales the form first, then sets the non-transmitted filter, sorts by order number
 * and selects the last order.
 */
#include "orders/windows/orderrecall.h"

#include "orders/openorder.h"
#include "orders/ordercontext.h"
#include "platform/ui/bandedgroupbox.h"
#include "platform/ui/bandedscrollbarstyle.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/moduleresize.h"
#include "platform/ui/plaintextdelegate.h"
#include "shared/windows/uicontext.h"

#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace tarvonel {

using DesignLayout::place;
using DesignLayout::twips;

OrderRecall::OrderRecall(UiContext &context, OrderContext &orderContext, OpenOrder &order, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_order(order)
    , m_model(orderContext.myDb())
{
    setObjectName("OrderRecall");
    setWindowTitle("Order Recall");
    setFixedSize(DesignLayout::px(8520), DesignLayout::px(4680));

    const QFont font = DesignLayout::controlFont();
    const QFont valueFont = DesignLayout::font("MS Sans Serif", 9.75, false);

    m_list = place<QListView>(this, "DBList1", twips(120, 120, 4320, 3660),
                              DesignLayout::font("MS Sans Serif", 9.75, false));
    m_list->setModel(&m_model);
    m_list->setModelColumn(OrderListModel::CustomerColumn);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setUniformItemSizes(true);
    m_list->setItemDelegate(new PlainTextDelegate(m_list));
    BandedScrollBarStyle::install(*m_list->verticalScrollBar());

    // Every caption sits in the left column at 120 and every value in the right column at 1980, on
    // the same top, so each pair lines up.
    auto *details = place<BandedGroupBox>(this, "Frame1", twips(4560, 60, 3840, 2340), font);
    auto caption = [&](const char *name, const QString &text, int top) {
        return place<QLabel>(details, name, twips(120, top, 1800, 285), font, text);
    };
    auto value = [&](const char *name, int top, const QFont &f) {
        return place<QLabel>(details, name, twips(1980, top, 1740, 285), f);
    };
    caption("Label5", "Order Number:", 300);
    m_orderLabel = value("Label1", 300, valueFont);
    caption("Label6", "Order Date:", 660);
    m_dateLabel = value("Label2", 660, valueFont);
    caption("Label8", "Customer Number:", 1020);
    m_customerLabel = value("Label7", 1020, valueFont);
    m_statusCaption = caption("Label3", "Order Status:", 1380);
    m_statusLabel = value("Label4", 1380, DesignLayout::font("MS Sans Serif", 9.75));
    m_invoiceLabel = place<QLabel>(details, "Label9", twips(120, 1800, 3600, 285), font, "Invoice Number:");
    m_invoiceLabel->hide();

    m_filterFrame = place<BandedGroupBox>(this, "Frame2", twips(120, 3840, 4320, 660), font);
    m_notTransmitted =
        place<QRadioButton>(m_filterFrame, "Option2", twips(120, 210, 2400, 330), font, "Non-Transmitted Orders");
    m_allOrders = place<QRadioButton>(m_filterFrame, "Option1", twips(2640, 210, 1560, 330), font, "All Orders");
    // The checked button matches the filter the constructor sets before its first query.
    m_notTransmitted->setChecked(true);

    m_sortButton = place<QPushButton>(this, "Command3", twips(4560, 2580, 3840, 435), font, "&Sort by Customer");
    m_sortButton->setAutoDefault(false);
    m_okButton = place<QPushButton>(this, "Command1", twips(4560, 4020, 1800, 480), font, "O&K");
    m_okButton->setDefault(true);
    auto *cancel = place<QPushButton>(this, "Command2", twips(6600, 4020, 1800, 480), font, "&Cancel");
    cancel->setAutoDefault(false);

    Prompts &prompts = m_context.prompts();
    connectGuarded(m_okButton, &QPushButton::clicked, this, prompts, &OrderRecall::okClicked);
    connectGuarded(cancel, &QPushButton::clicked, this, prompts, [this] { reject(); });
    connectGuarded(m_sortButton, &QPushButton::clicked, this, prompts, &OrderRecall::sortClicked);
    connectGuarded(m_allOrders, &QRadioButton::clicked, this, prompts,
                   [this] { filterChanged(OrderRecallQuery::Filter::All); });
    connectGuarded(m_notTransmitted, &QRadioButton::clicked, this, prompts,
                   [this] { filterChanged(OrderRecallQuery::Filter::NotTransmitted); });
    // The details follow the order chosen in the list, by click or by key.
    connectGuarded(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, prompts,
                   &OrderRecall::showOrder);
    connectGuarded(m_list, &QListView::doubleClicked, this, prompts, [this] {
        // OK is enabled only while the list has rows, so a double-click on an empty list does
        // nothing.
        if (m_okButton->isEnabled())
            okClicked();
    });

    // Scaled to the screen, then filled, by order number.
    if (m_context.resize)
        m_context.resize->resizeForm(*this, false);
    const bool route = m_context.state.routeMode();
    // In route mode the filter buttons and the status are hidden, and the invoice line replaces
    // them.
    if (route) {
        // Every order is listed; payments never are.
        m_filterFrame->hide();
        m_statusCaption->hide();
        m_statusLabel->hide();
        m_invoiceLabel->show();
    }
    m_filter = OrderRecallQuery::Filter::NotTransmitted;
    sortOrder();
    reCalc();
}

void OrderRecall::requery()
{
    // The query is rebuilt from all three inputs, and the current row is not kept, so each caller
    // selects a row afterwards.
    m_model.setQuery(OrderRecallQuery::sql(m_filter, m_sort, m_context.state.routeMode()));
}

void OrderRecall::sortOrder()
{
    m_sort = OrderRecallQuery::Sort::ByOrderNumber;
    requery();
    // The button names the other sort, the one the next click switches to.
    m_sortButton->setText("&Sort by Customer");
}

void OrderRecall::sortCust()
{
    m_sort = OrderRecallQuery::Sort::ByCustomerName;
    requery();
    m_sortButton->setText("&Sort by Order Number");
}

void OrderRecall::sortClicked()
{
    if (m_sort == OrderRecallQuery::Sort::ByOrderNumber)
        sortCust();
    else
        sortOrder();
    // After a sort, the first row is selected, or the selection is cleared when the list is empty.
    // showOrder is then called directly to refresh the details.
    selectRow(m_model.rowCount() > 0 ? 0 : -1);
    m_list->setFocus();
    showOrder();
}

void OrderRecall::filterChanged(OrderRecallQuery::Filter filter)
{
    m_filter = filter;
    requery();
    m_list->setFocus();
    // After a filter change reCalc selects the last row, whereas a sort selects the first.
    reCalc();
}

void OrderRecall::reCalc()
{
    // For example, with 5 rows row 4 is made current and OK and Sort are enabled. With 0 rows
    // nothing is selected, both buttons are disabled, and the details keep their last text.
    const bool any = m_model.rowCount() > 0;
    if (any)
        selectRow(m_model.rowCount() - 1);
    m_okButton->setEnabled(any);
    m_sortButton->setEnabled(any);
}

int OrderRecall::currentRow() const
{
    const QModelIndex index = m_list->currentIndex();
    return index.isValid() ? index.row() : -1;
}

void OrderRecall::selectRow(int row)
{
    if (row < 0) {
        m_list->setCurrentIndex({});
        return;
    }
    // The index uses the column the list displays; an index in any other column would not be the
    // view's current row.
    const QModelIndex index = m_model.index(row, OrderListModel::CustomerColumn);
    m_list->setCurrentIndex(index);
    m_list->scrollTo(index);
}

void OrderRecall::showOrder()
{
    const int row = currentRow();
    if (row < 0)
        return;
    m_orderLabel->setText(QString::number(m_model.orderNumber(row)));
    m_customerLabel->setText(QString::number(m_model.customerNumber(row)));
    m_dateLabel->setText(OrderListModel::dateText(m_model.orderDate(row)));
    const qint64 status = m_model.invoiceNumber(row);
    // An invoice number of 0 means the order is still entered, and any other value means it was
    // transmitted. In route mode the number is shown, for example 1042 as "Invoice Number: 1042".
    m_statusLabel->setText(status == 0 ? QStringLiteral("Entered") : QStringLiteral("Transmitted"));
    if (m_context.state.routeMode())
        m_invoiceLabel->setText(status == 0 ? QStringLiteral("Invoice Number: N/A")
                                            : QStringLiteral("Invoice Number: %1").arg(status));
}

void OrderRecall::okClicked()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // The chosen flag is set before the order is opened, and only when a row exists, so Cancel and
    // an empty list leave it unset.
    m_orderChosen = true;
    m_order.openOrder(m_model.orderNumber(row), m_model.customerNumber(row));
    accept();
}

void OrderRecall::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus returns to the list on every showing, so the arrow keys move through the orders at
    // once.
    m_list->setFocus();
}

} // namespace tarvonel
