/*
 * Builds a fixed-size dialog for the open order's truck and stop, fills both boxes from the
 * OrderHeaderChanges it was given and writes them back only when OK accepts them. The stop is
 * rounded to a whole number twice: when its box loses focus (through the event filter) and again
 * just before OK checks it. OK either stores both texts and accepts, or shows a message and puts
 * the focus back on the stop. Cancel rejects and leaves the header untouched.
 */
#include "orders/windows/orderheaderchangeswindow.h"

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

OrderHeaderChangesWindow::OrderHeaderChangesWindow(UiContext &context, OrderHeaderChanges &header, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_context(context)
    , m_header(header)
{
    setObjectName("orderTruckStop");
    setWindowTitle("Order Header Changes");
    setFixedSize(DesignLayout::px(3945), DesignLayout::px(2205));

    const QFont boxFont = DesignLayout::font("MS Sans Serif", 9.75);
    place<QLabel>(this, "Label1", twips(240, 300, 900, 285), DesignLayout::controlFont(), "Truck:");
    m_truckBox = place<QLineEdit>(this, "Text1", twips(1200, 240, 1215, 375), boxFont);
    place<QLabel>(this, "Label2", twips(240, 840, 900, 285), DesignLayout::controlFont(), "Stop:");
    m_stopBox = place<QLineEdit>(this, "Text2", twips(1200, 780, 735, 375), boxFont);
    m_truckBox->setText(m_header.truck());
    m_stopBox->setText(m_header.stop());
    TypedLengthLimit::apply(m_truckBox, 6);
    TypedLengthLimit::apply(m_stopBox, 3);
    // Both boxes report their focus changes to eventFilter: entering either box selects its text,
    // and leaving the stop rounds it.
    m_truckBox->installEventFilter(this);
    m_stopBox->installEventFilter(this);

    auto *ok = place<QPushButton>(this, "Command1", twips(600, 1440, 1215, 435), DesignLayout::controlFont(), "O&K");
    ok->setDefault(true);
    auto *cancel =
        place<QPushButton>(this, "Command2", twips(2100, 1440, 1215, 435), DesignLayout::controlFont(), "&Cancel");
    cancel->setAutoDefault(false);

    Prompts &prompts = m_context.prompts();
    connectGuarded(ok, &QPushButton::clicked, this, prompts, [this] {
        // Rounding first means a stop that parses is stored in its whole-number form; one that
        // does not parse is refused and the dialog stays open.
        roundStopToWholeNumber();
        if (!OrderHeaderChanges::stopNumber(m_stopBox->text())) {
            m_context.prompts().message(OrderHeaderChanges::InvalidStopText, QStringLiteral("Invalid Entry"));
            m_stopBox->setFocus();
            return;
        }
        m_header.setTruckStop(m_truckBox->text(), m_stopBox->text());
        accept();
    });
    connectGuarded(cancel, &QPushButton::clicked, this, prompts, [this] { reject(); });
}

void OrderHeaderChangesWindow::roundStopToWholeNumber()
{
    // A typo or a number out of range stays as typed: OK refuses it.
    if (const std::optional<qint16> stop = OrderHeaderChanges::stopNumber(m_stopBox->text()))
        m_stopBox->setText(QString::number(*stop));
}

bool OrderHeaderChangesWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && (watched == m_truckBox || watched == m_stopBox))
        QTimer::singleShot(0, static_cast<QLineEdit *>(watched), &QLineEdit::selectAll);
    else if (event->type() == QEvent::FocusOut && watched == m_stopBox)
        guarded(m_context.prompts(), [this] { roundStopToWholeNumber(); });
    // The event is never consumed, so each box still gets its own focus handling.
    return QDialog::eventFilter(watched, event);
}

} // namespace tarvonel
