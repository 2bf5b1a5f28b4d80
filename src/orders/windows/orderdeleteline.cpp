/*
 * Builds the confirmation window for deleting one order line. showLine fills five read-only boxes
 * with the line's number, item, size, description and quantity. Yes sets m_confirmed before it
 * accepts, so the caller reads confirmed() after the window closes; No rejects and leaves the flag
 * false.
 */
#include "orders/windows/orderdeleteline.h"

#include "orders/orderline.h"
#include "orders/orderlinesmodel.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/moduleresize.h"
#include "shared/windows/uicontext.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvonel {

using DesignLayout::place;
using DesignLayout::twips;

OrderDeleteLine::OrderDeleteLine(UiContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
{
    setObjectName("OrderDeleteLine");
    setWindowTitle("Order Entry:  Confirm Line Delete");
    setFixedSize(DesignLayout::px(7890), DesignLayout::px(3000));

    const QFont labelFont = DesignLayout::controlFont();
    const QFont boxFont = DesignLayout::font("MS Sans Serif", 9.75);
    // Every box is read-only and refuses the focus, so Tab and clicks only ever land on the two
    // buttons.
    auto box = [&](const char *name, const QRect &geometry) {
        auto *b = place<QLineEdit>(this, name, geometry, boxFont);
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    place<QLabel>(this, "Label1(0)", twips(240, 180, 1500, 255), labelFont, "Line Number:");
    m_lineBox = box("Text1(0)", twips(1800, 120, 900, 360));
    place<QLabel>(this, "Label1(1)", twips(240, 660, 1260, 255), labelFont, "Item Number")
        ->setAlignment(Qt::AlignCenter);
    m_itemBox = box("Text1(1)", twips(240, 930, 1260, 360));
    m_itemBox->setAlignment(Qt::AlignCenter);
    place<QLabel>(this, "Label1(2)", twips(1620, 660, 1140, 255), labelFont, "Size");
    m_sizeBox = box("Text1(2)", twips(1620, 930, 1140, 360));
    place<QLabel>(this, "Label1(3)", twips(2880, 660, 3600, 255), labelFont, "Description");
    m_descriptionBox = box("Text1(3)", twips(2880, 930, 3600, 360));
    place<QLabel>(this, "Label1(4)", twips(4560, 180, 1860, 255), labelFont, "Quantity Ordered:");
    m_quantityBox = box("Text1(4)", twips(6480, 120, 1140, 360));
    m_quantityBox->setAlignment(Qt::AlignRight);

    place<QLabel>(this, "Label2", twips(240, 1560, 7380, 300), DesignLayout::font("MS Sans Serif", 9.75),
                  "Are you sure that you want to delete this line number ?");
    auto *yes = place<QPushButton>(this, "Command1", twips(2280, 2160, 1455, 495), labelFont, "&Yes");
    // Yes is the default: Enter confirms the delete. No is not auto-default, so Enter still means
    // Yes even while No has the focus.
    yes->setDefault(true);
    auto *no = place<QPushButton>(this, "Command2", twips(4080, 2160, 1455, 495), labelFont, "&No");
    no->setAutoDefault(false);

    Prompts &prompts = m_context.prompts();
    connectGuarded(yes, &QPushButton::clicked, this, prompts, [this] {
        // The flag is set before accept, so confirmed() is already true when the modal run
        // returns.
        m_confirmed = true;
        accept();
    });
    connectGuarded(no, &QPushButton::clicked, this, prompts, [this] { reject(); });

    // Without a resize helper the window keeps its fixed design size.
    if (m_context.resize)
        m_context.resize->resizeForm(*this, false);
}

void OrderDeleteLine::showLine(const OrderLine &line)
{
    m_lineBox->setText(QString::number(line.lineNumber));
    m_itemBox->setText(QString::number(line.itemNumber));
    m_sizeBox->setText(line.size);
    m_descriptionBox->setText(line.description);
    // The quantity is formatted by OrderLinesModel::numberText rather than by plain number
    // conversion.
    m_quantityBox->setText(OrderLinesModel::numberText(line.quantityOrdered));
}

} // namespace tarvonel
