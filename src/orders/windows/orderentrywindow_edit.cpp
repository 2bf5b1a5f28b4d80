// The order screen's handlers for changing and deleting lines, the order message, subtotals, recall and status.
#include "orders/orderheaderchanges.h"
#include "orders/orderline.h"
#include "orders/orderlinechange.h"
#include "orders/orderlinesmodel.h"
#include "orders/storedorders.h"
#include "orders/windows/changemultipleorderswindow.h"
#include "orders/windows/custompricingwindow.h"
#include "orders/windows/linenumberprompt.h"
#include "orders/windows/orderchangeline.h"
#include "orders/windows/orderdeleteline.h"
#include "orders/windows/orderentrywindow.h"
#include "orders/windows/orderheaderchangeswindow.h"
#include "orders/windows/ordermessagewindow.h"
#include "orders/windows/orderrecall.h"
#include "orders/windows/ordertotalswindow.h"
#include "platform/apperror.h"
#include "platform/ui/errorboundary.h"
#include "platform/valueconversions.h"
#include "pricing/ordersubtotals.h"
#include "shared/windows/uicontext.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvonel {

using conv::toLong;
using conv::toText;

void OrderEntryWindow::wireOrderEditing()
{
    Prompts &prompts = m_context.prompts();
    auto onMenu = [&](const char *name, auto slot) {
        if (QAction *action = m_actions.value(QLatin1String(name)))
            connectGuarded(action, &QAction::triggered, this, prompts, slot);
    };
    onMenu("mnuChangeLine", &OrderEntryWindow::changeLineTriggered);
    onMenu("mnuDeleteLine", &OrderEntryWindow::deleteLineTriggered);
    onMenu("mnuOrderMessage", &OrderEntryWindow::orderMessageTriggered);
    onMenu("mnuSubT", [this] {
        qint32 myOption = 0;
        displayMySubtotal(myOption);
    });
    onMenu("mnuSubProf", [this] {
        qint32 myOption = 1;
        displayMySubtotal(myOption);
    });
    onMenu("mnuRecall", &OrderEntryWindow::recallTriggered);
    onMenu("mnuDelete", &OrderEntryWindow::deleteOrderTriggered);
    onMenu("mnuStatus", &OrderEntryWindow::orderStatusTriggered);
    onMenu("mnuMultiple", &OrderEntryWindow::changeMultipleTriggered);
    onMenu("mnuCustom", &OrderEntryWindow::customPricingTriggered);
    if (auto *recallButton = qobject_cast<QPushButton *>(m_controls.value(QStringLiteral("Command7"))))
        connectGuarded(recallButton, &QPushButton::clicked, this, prompts, &OrderEntryWindow::recallTriggered);
}

// ---- Line number prompt, Change Line, Delete Line ------------------------------------------

bool OrderEntryWindow::askLineNumber(const QString &prompt)
{
    LineNumberPrompt box(m_context, this);
    box.setPrompt(QStringLiteral("Order Entry"), prompt);
    m_context.modal.run(box);
    // A typed -1 is taken as Cancel, as the prompt has always taken it.
    m_lineRef = box.lineNumber().value_or(-1);
    return m_lineRef != -1;
}

void OrderEntryWindow::changeLineTriggered()
{
    m_order.markChanged();
    if (!askLineNumber(QStringLiteral("Line Number To Change:")))
        return;
    if (m_lineRef == 0) {
        changeTruckStop();
        return;
    }
    const std::optional<OrderLine> line = OrderLine::find(myDb, m_order.currentOrder(), m_lineRef);
    if (!line) {
        m_context.prompts().message(QStringLiteral("Line Number Not Found"), QStringLiteral("Invalid Line Number"));
        m_itemBox->setFocus();
        return;
    }
    OrderLineChange change(m_orderContext, m_context.state.options);
    OrderChangeLine window(m_context, change, this);
    window.preset(*line, pricingOption, conv::toDouble(m_headerRows.value(QStringLiteral("TaxRate"))));
    m_context.modal.run(window);
    m_order.lineWritten(m_lineRef);
}

void OrderEntryWindow::deleteLineTriggered()
{
    m_order.markChanged();
    if (!askLineNumber(QStringLiteral("Line Number To Delete:")))
        return;
    if (const std::optional<OrderLine> line = OrderLine::find(myDb, m_order.currentOrder(), m_lineRef)) {
        OrderDeleteLine confirm(m_context, this);
        confirm.showLine(*line);
        m_context.modal.run(confirm);
        m_deleteConfirmed = confirm.confirmed();
        if (m_deleteConfirmed) {
            StoredOrders(myDb).deleteLine(m_order.currentOrder(), m_lineRef);
            m_linesModel->lineChanged(m_lineRef);
        }
    } else {
        m_context.prompts().message(QStringLiteral("Line Number Not Found"), QStringLiteral("Invalid Line Number"));
        m_itemBox->setFocus();
    }
    refreshRunningTotal();
}

// ---- Order message, truck and stop ---------------------------------------------------------

void OrderEntryWindow::orderMessageTriggered()
{
    OrderHeaderChanges header(m_order);
    OrderMessageWindow window(m_context, header, this);
    m_context.modal.run(window);
    // Whichever button closed the window, the header's pending edit is stored.
    header.commit();
}

void OrderEntryWindow::changeTruckStop()
{
    OrderHeaderChanges header(m_order);
    OrderHeaderChangesWindow window(m_context, header, this);
    m_context.modal.run(window);
    // Whichever button closed the window, the header's pending edit is stored.
    header.commit();
}

// ---- Subtotals -------------------------------------------------------------------------------

OrderSubtotals::Rates OrderEntryWindow::subtotalRates() const
{
    const SharedState &state = m_context.state;
    OrderSubtotals::Rates rates;
    rates.pricingOption = pricingOption;
    rates.NYSRate10 = NYSRate10;
    rates.NYSRate20 = NYSRate20;
    rates.NYSRate25 = NYSRate25;
    rates.viewProfit = state.options.viewProfit;
    rates.commissionRates = state.commissionRates;
    return rates;
}

void OrderEntryWindow::displayMySubtotal(qint32 &myOption)
{
    const SharedState &state = m_context.state;
    const OrderSubtotals totals = OrderSubtotals::compute(myDb, m_order.currentOrder(), subtotalRates());

    OrderTotalsWindow window(m_context, this);
    window.showTotals(totals, OrderSubtotals::isNewYork(pricingOption), myOption == 1 && state.options.viewProfit);
    m_context.modal.run(window);
}

// ---- Recall, delete, status ------------------------------------------------------------------

void OrderEntryWindow::recallTriggered()
{
    clearOrderScreen();
    m_recallChosen = false;
    {
        OrderRecall window(m_context, m_orderContext, m_order, this);
        m_context.modal.run(window);
        m_recallChosen = window.orderChosen();
    }
    if (!m_recallChosen)
        return;
    if (m_context.state.routeMode()) {
        // The order is held before its invoice is touched: an order open in another copy is
        // refused with its invoice and status as they were.
        try {
            m_orderLock.acquire(m_context.state.dataPath, m_order.currentOrder());
        } catch (const AppError &e) {
            recallFailed(e);
            return;
        }
    }
    // The list may be older than the order: another copy may have uploaded or deleted it since.
    if (!StoredOrders(myDb).contains(m_order.currentOrder())) {
        m_context.prompts().message(StoredOrders::goneText(m_order.currentOrder()), QStringLiteral("Order Recall"));
        clearOrderScreen();
        return;
    }
    if (m_context.state.routeMode()) {
        // In route-sales mode an invoiced order is reopened only when the salesperson agrees.
        m_reopenDeclined = false;
        checkForInvoice();
        if (m_reopenDeclined) {
            clearOrderScreen();
            return;
        }
    }
    if (!m_hideItem->isChecked()) {
        m_shortcutFrame->show();
        m_shortcutFrame->setEnabled(true);
    }
    recallOrderSetup();
}

void OrderEntryWindow::recallOrderSetup()
{
    const SharedState &state = m_context.state;
    try {
        // The order, its customer and its lines are read as one state of the file, locked once.
        db::ReadScope reads(myDb);
        m_order.openHeader();
        // The header is held while the order is open: another copy of the program cannot open it.
        m_orderLock.acquire(state.dataPath, m_order.currentOrder());
        m_order.holdHeader();
        m_recallMode = true;

        if (!getCust()) {
            // The screen has closed; the order with it.
            m_orderLock.release();
            return;
        }

        m_order.clearInvoiceMarks();
        m_noEdit = false;
        const qint64 status = toLong(m_headerRows.value(QStringLiteral("Invoice_Number")));

        // Every recalled order opens for editing, whatever its status; the availability table
        // says what a recalled order offers in this mode and with this status.
        applyAvailability(OrderMenuAvailability::Order::Recalled, status != 0);

        m_transmittedLabel->hide();
        if (status != 0) {
            m_transmittedLabel->setText(QStringLiteral("Order Previously Transmitted"));
            m_transmittedLabel->show();
        }
        if (m_orderContext.settings().isQem()) {
            m_transmittedLabel->setText(conv::toBool(m_headerRows.value(QStringLiteral("CashFlag")))
                                            ? QStringLiteral("CASH PRICE")
                                            : QStringLiteral("DELIVERED PRICE"));
            m_transmittedLabel->show();
        }

        OpenOrder::Captions captions = m_order.headerCaptions(rstCustomer);
        captions[7] = QString::number(m_order.currentOrder());
        captions[9] = status == 0 ? QStringLiteral("N/A") : QString::number(status);
        for (int i = 0; i < OpenOrder::CaptionCount; ++i)
            m_headerCaptions[i]->setText(captions[i]);

        setOrderDetail();
        // The next line number and the running totals, from the stored lines the grid has read.
        m_order.takeStoredLines(m_linesModel->storedLines());

        if (state.routeMode()) {
            m_invoiceCaption->show();
            m_headerCaptions[9]->show();
            m_transmittedLabel->hide();
        }

        m_inputFrame->show();
        readyForItem();
        // The count shows the order's pieces: returns and lines delivered earlier left out.
        m_order.showPieceCount(getPieces());
    } catch (const AppError &e) {
        recallFailed(e);
    }
}

void OrderEntryWindow::recallFailed(const AppError &e)
{
    Prompts &prompts = m_context.prompts();
    prompts.beep();
    if (e.number() == AppError::Locked)
        prompts.message(e.description(), QStringLiteral("Order Record Locked"));
    else
        prompts.message(QStringLiteral("Undefined Error: %1").arg(e.number()), QStringLiteral("Order Recall Error"));
    clearOrderScreen();
}

void OrderEntryWindow::deleteOrderTriggered()
{
    if (!m_context.prompts().askYesNo(QStringLiteral("Are you sure that you want to delete the current order ?"),
                                      QStringLiteral("Confirm Order Delete")))
        return;
    // The order and its lines go together or not at all; a failure leaves the order open.
    StoredOrders(myDb).deleteOrder(m_order.currentOrder(), m_context.state.routeMode());
    clearOrderScreen();
}

void OrderEntryWindow::orderStatusTriggered()
{
    if (!m_context.prompts().askYesNo(QStringLiteral("Change status to 'NON-TRANSMITTED' ?"),
                                      QStringLiteral("Change Order Status")))
        return;
    m_order.setNotTransmitted();
    m_transmittedLabel->hide();
}

void OrderEntryWindow::changeMultipleTriggered()
{
    clearOrderScreen();
    m_newOrder = false;
    ChangeMultipleOrdersWindow window(m_context, myDb, this);
    m_context.modal.run(window);
}

// ---- Custom pricing --------------------------------------------------------------------------

void OrderEntryWindow::customPricingTriggered()
{
    // The click has already switched the check mark: it was on when it is now off.
    const bool wasOn = !m_customItem->isChecked();
    m_customItem->setChecked(false);
    if (wasOn) {
        m_pricingOptionLabel->hide();
        m_priceStatusLabel->hide();
        switchCustomPricingOff();
        return;
    }
    {
        CustomPricingWindow dialog(m_context, m_orderPricing.customPricing(), this);
        m_context.modal.run(dialog);
        if (const std::optional<CustomPricingWindow::Choice> &choice = dialog.choice()) {
            m_orderPricing.setCustomPricing(choice->rule);
            m_priceStatusLabel->setText(choice->status);
        } else {
            switchCustomPricingOff();
        }
    }
    if (m_orderPricing.customPricing().calcSelect != CustomPricingRule::Off) {
        m_customItem->setChecked(true);
        m_pricingOptionLabel->show();
        m_priceStatusLabel->show();
    }
}

void OrderEntryWindow::switchCustomPricingOff()
{
    CustomPricingRule rule = m_orderPricing.customPricing();
    rule.calcSelect = CustomPricingRule::Off;
    m_orderPricing.setCustomPricing(rule);
}

} // namespace tarvonel
