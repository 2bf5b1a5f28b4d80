/*
 * Offers the promotion entries of a line in a combo box. The choice supplies the entries, the row
 * selected at the start and whether picking is allowed. OK accepts and Cancel rejects; in both
 * cases the caller reads selectedEntry afterwards to learn the row.
 */
#include "orders/windows/orderpromotion.h"

#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/moduleresize.h"
#include "shared/windows/uicontext.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace tarvonel {

using DesignLayout::controlFont;
using DesignLayout::twips;

OrderPromotion::OrderPromotion(UiContext &context, const PromotionChoice &choice, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_context(context)
{
    setObjectName("OrderPromotion");
    setWindowTitle("Line Promotion");
    setFont(controlFont());

    DesignLayout::place<QLabel>(this, "Label1", twips(240, 240, 1500, 255), controlFont(),
                                QStringLiteral("Promotion:"));
    m_choice = DesignLayout::place<QComboBox>(this, "Combo1", twips(240, 510, 5055, 330), controlFont());
    m_choice->addItems(choice.entries);
    m_choice->setCurrentIndex(choice.selected);
    m_choice->setEnabled(choice.enabled);

    m_okButton = DesignLayout::place<QPushButton>(this, "Command1", twips(1230, 1170, 1455, 495), controlFont(), "O&K");
    m_okButton->setDefault(true);
    m_cancelButton =
        DesignLayout::place<QPushButton>(this, "Command2", twips(2850, 1170, 1455, 495), controlFont(), "&Cancel");
    // The size is fixed from the design constants before resizeForm scales the form.
    setFixedSize(DesignLayout::px(DesignWidth), DesignLayout::px(DesignHeight));

    connectGuarded(m_okButton, &QPushButton::clicked, this, m_context.prompts(), [this] { accept(); });
    connectGuarded(m_cancelButton, &QPushButton::clicked, this, m_context.prompts(), [this] { reject(); });
    if (m_context.resize)
        m_context.resize->resizeForm(*this, false);
}

int OrderPromotion::selectedEntry() const
{
    // This returns -1 when the choice has no entries.
    return m_choice->currentIndex();
}

} // namespace tarvonel
