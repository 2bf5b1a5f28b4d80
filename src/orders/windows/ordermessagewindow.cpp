/*
 * Edits the picklist message of the open order. The box starts with the header's current message
 * and is limited to 50 typed characters. OK stores the box text through the header's setMessage
 * and accepts. Cancel rejects and leaves the header untouched. The window has a title but no close
 * button, so OK and Cancel are the only ways out.
 */
#include "orders/windows/ordermessagewindow.h"

#include "orders/orderheaderchanges.h"
#include "orders/windows/typedlengthlimit.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "shared/windows/uicontext.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace tarvonel {

using DesignLayout::place;
using DesignLayout::twips;

OrderMessageWindow::OrderMessageWindow(UiContext &context, OrderHeaderChanges &header, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_header(header)
{
    setObjectName("orderMessage");
    setWindowTitle("Order Message");
    setFixedSize(DesignLayout::px(7200), DesignLayout::px(2085));

    auto *text = place<QLabel>(this, "Label1", twips(240, 150, 6720, 480), DesignLayout::controlFont(),
                               "Enter a message that you want to appear on the picklist (50 character maximum).");
    text->setWordWrap(true);
    m_box = place<QLineEdit>(this, "Text1", twips(240, 690, 6720, 375), DesignLayout::font("MS Sans Serif", 9.75));
    m_box->setText(m_header.message());
    TypedLengthLimit::apply(m_box, 50);
    m_box->installEventFilter(this);

    auto *ok = place<QPushButton>(this, "Command1", twips(2040, 1320, 1335, 435), DesignLayout::controlFont(), "O&K");
    ok->setDefault(true);
    auto *cancel =
        place<QPushButton>(this, "Command2", twips(3825, 1320, 1335, 435), DesignLayout::controlFont(), "&Cancel");
    // Cancel is not an auto-default button, so Enter in the box always presses OK and saves.
    cancel->setAutoDefault(false);

    Prompts &prompts = m_context.prompts();
    connectGuarded(ok, &QPushButton::clicked, this, prompts, [this] {
        m_header.setMessage(m_box->text());
        accept();
    });
    connectGuarded(cancel, &QPushButton::clicked, this, prompts, [this] { reject(); });
}

bool OrderMessageWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the box selects its whole text (after the click that placed the cursor).
    if (watched == m_box && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_box, &QLineEdit::selectAll);
    // The base class result is returned, so the focus event still reaches the box.
    return QDialog::eventFilter(watched, event);
}

} // namespace tarvonel
