/*
 * Builds a fixed-size totals dialog whose labels sit on a yellow panel with a grey shadow, and
 * fills them from an OrderSubtotals in showTotals. The constructor only lays out captions and
 * empty value labels, so no figures appear until showTotals runs. showTotals sets every value,
 * then hides the deposit, stamp tax and profit parts that do not apply. Positions go through
 * DesignLayout::twips and sizes through DesignLayout::px, so the numbers below are in those design
 * units.
 */
#include "orders/windows/ordertotalswindow.h"

#include "orders/openorder.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "pricing/ordersubtotals.h"
#include "shared/windows/uicontext.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace tarvonel {

using DesignLayout::place;
using DesignLayout::twips;

namespace {

// Panel geometry in design units. The shadow reuses it shifted 90 down and right, so it shows as a
// 90-wide strip along the panel's lower and right edges.
constexpr int PanelLeft = 240;
constexpr int PanelTop = 240;
constexpr int PanelWidth = 4560;
constexpr int PanelHeight = 3480;
constexpr int CaptionWidth = 2280;
// Rows are children of the panel, so these columns are panel-relative: captions span 120 to 2400
// and values 2640 to 4320, leaving 240 before the panel's 4560 edge.
constexpr int ValueLeft = 2640;
constexpr int ValueWidth = 1680;
constexpr int RowHeight = 300;

} // namespace

OrderTotalsWindow::OrderTotalsWindow(UiContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("oSubtotal");
    setWindowTitle("Order Totals");
    setFixedSize(DesignLayout::px(5100), DesignLayout::px(5325));

    // The figures stand on a coloured panel with a shadow.
    auto *shadow = place<QFrame>(this, "Shape2", twips(PanelLeft + 90, PanelTop + 90, PanelWidth, PanelHeight),
                                 DesignLayout::controlFont());
    // The shadow is placed before the panel, so as the earlier sibling it is drawn underneath it.
    shadow->setStyleSheet("background-color: #808080;");
    auto *panel =
        place<QFrame>(this, "Shape1", twips(PanelLeft, PanelTop, PanelWidth, PanelHeight), DesignLayout::controlFont());
    // The selector limits the yellow fill and border to the panel itself; a bare rule would also
    // reach every label and frame placed on it.
    panel->setStyleSheet("QFrame#Shape1 { background-color: #FFFFE0; border: 1px solid black; }");

    const QFont font = DesignLayout::font("MS Sans Serif", 9.75);
    // Each row puts a right-aligned caption and an empty right-aligned value at the same top;
    // captionLabel hands back the caption for rows whose caption showTotals may hide.
    auto row = [&](const char *captionName, const QString &caption, const char *valueName, int top,
                   QLabel **captionLabel = nullptr) {
        auto *c = place<QLabel>(panel, captionName, twips(120, top, CaptionWidth, RowHeight), font, caption);
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (captionLabel)
            *captionLabel = c;
        auto *v = place<QLabel>(panel, valueName, twips(ValueLeft, top, ValueWidth, RowHeight), font);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return v;
    };
    m_pieces = row("PiecesCaption", "Total Pieces:", "Pieces", 150);
    m_cartons = row("CartonsCaption", "Total Cartons:", "Cartons", 450);
    auto *credits = place<QLabel>(panel, "CreditsNote", twips(120, 780, PanelWidth - 240, 255),
                                  DesignLayout::font("MS Sans Serif", 8.25, false, true),
                                  "(Credits are not included in above totals)");
    credits->setAlignment(Qt::AlignCenter);
    auto *rule = place<QFrame>(panel, "Line1", twips(120, 1080, PanelWidth - 240, 30), font);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Plain);
    m_subtotal = row("SubtotalCaption", "Subtotal:", "Subtotal", 1200);
    m_salesTax = row("SalesTaxCaption", "Sales Tax:", "SalesTax", 1500);
    m_deposit = row("DepositCaption", "Deposit:", "Deposit", 1800, &m_depositCaption);
    m_stamp = row("StampTaxCaption", "NYS Cig Sales Tax:", "StampTax", 2100, &m_stampCaption);

    // The boxed total runs from 2550 to 3270, inside the panel's height of 3480.
    auto *totalBox = place<QFrame>(panel, "Frame1", twips(120, 2550, PanelWidth - 240, 720), font);
    totalBox->setFrameShape(QFrame::Box);
    totalBox->setFrameShadow(QFrame::Plain);
    totalBox->setLineWidth(2);
    const QFont totalFont = DesignLayout::font("MS Sans Serif", 12);
    auto *totalCaption =
        place<QLabel>(totalBox, "InvoiceTotalCaption", twips(60, 150, 2100, 420), totalFont, "INVOICE TOTAL:");
    totalCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_total = place<QLabel>(totalBox, "InvoiceTotal", twips(2220, 150, 1980, 420), totalFont);
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The profit frame sits below the panel, which ends at 3720, and its shadow, which ends at
    // 3810. It stays hidden until showTotals asks for profit.
    m_profitFrame = place<QFrame>(this, "Frame2", twips(PanelLeft, 3900, PanelWidth, 660), font);
    m_profitFrame->setFrameShape(QFrame::Box);
    m_profitFrame->setFrameShadow(QFrame::Sunken);
    m_profit = place<QLabel>(m_profitFrame, "Profit", twips(120, 60, PanelWidth - 240, 270), font);
    m_commission = place<QLabel>(m_profitFrame, "Commission", twips(120, 330, PanelWidth - 240, 270), font);
    m_profitFrame->hide();

    auto *ok = place<QPushButton>(this, "Command1", twips(1920, 4710, 1215, 435), DesignLayout::controlFont(), "&OK");
    ok->setDefault(true);
    connectGuarded(ok, &QPushButton::clicked, this, context.prompts(), [this] { accept(); });
}

void OrderTotalsWindow::showTotals(const OrderSubtotals &totals, bool newYork, bool withProfit)
{
    m_pieces->setText(OpenOrder::countText(totals.pieces));
    m_cartons->setText(OpenOrder::countText(totals.cartons));
    m_total->setText(QStringLiteral("$ ") + OrderSubtotals::amountText(totals.invoiceTotal()));
    m_salesTax->setText(OrderSubtotals::amountText(totals.salesTax));
    m_subtotal->setText(OrderSubtotals::amountText(totals.subtotal));

    // Stamp tax shows only with the New York option and a non-zero amount, and deposit only when
    // non-zero. The text is set either way, so hidden labels still hold the current figures.
    const bool showStamp = newYork && !totals.stampTax.isZero();
    m_stamp->setText(OrderSubtotals::amountText(totals.stampTax));
    m_stamp->setVisible(showStamp);
    m_stampCaption->setVisible(showStamp);
    const bool showDeposit = !totals.deposit.isZero();
    m_deposit->setText(OrderSubtotals::amountText(totals.deposit));
    m_deposit->setVisible(showDeposit);
    m_depositCaption->setVisible(showDeposit);

    // Without profit the two labels keep their earlier text, but the frame holding them is hidden.
    if (withProfit) {
        m_profit->setText(QStringLiteral("Total Profit: ") + OrderSubtotals::dollarText(totals.profit));
        m_commission->setText(QStringLiteral("Total Commission: ") + OrderSubtotals::dollarText(totals.commission));
    }
    m_profitFrame->setVisible(withProfit);
}

} // namespace tarvonel
