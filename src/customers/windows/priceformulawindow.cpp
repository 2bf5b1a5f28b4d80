/*
 * Builds a small fixed-size dialog for choosing a price level or the base cost, an adjustment and
 * whether that adjustment is a percentage. okClicked hands these entries to
 * PriceFormula::fromDialog. Only a successful parse stores the formula and accepts the dialog, so
 * formula() stays empty after Cancel and after any rejected entry.
 */
#include "customers/windows/priceformulawindow.h"

#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "shared/windows/uicontext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvonel {

using DesignLayout::controlFont;
using DesignLayout::place;
using DesignLayout::twips;

PriceFormulaWindow::PriceFormulaWindow(UiContext &context, bool withBaseCost, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_context(context)
{
    setObjectName("formula");
    setWindowTitle("Price calculation formula");
    setFont(controlFont());
    const QFont font = controlFont();

    place<QLabel>(this, "Label1", twips(240, 270, 1320, 285), font, "Price Level:");
    m_levelList = place<QComboBox>(this, "Combo1", twips(1680, 210, 1920, 315), font);
    m_levelList->addItems({"Price 1", "Price 2", "Price 3", "Price 4"});
    // Base Cost becomes index 4 when present. Indices 0 to 3 always remain the four price levels.
    if (withBaseCost)
        m_levelList->addItem("Base Cost");
    m_levelList->setCurrentIndex(0);

    place<QLabel>(this, "Label2", twips(240, 720, 1320, 285), font, "Adjustment:");
    m_adjustmentBox = place<QLineEdit>(this, "Text1", twips(1680, 660, 1200, 315), font, "0");
    m_percentBox = place<QCheckBox>(this, "Check1", twips(3060, 675, 1680, 285), font, "ADJ is %");
    // The dialog opens on Price 1 with an adjustment of 0, treated as a percentage.
    m_percentBox->setChecked(true);

    auto *note =
        place<QLabel>(this, "Label3", twips(240, 1140, 4560, 540), DesignLayout::font("MS Sans Serif", 8.25, false),
                      "Adjustment is assumed to be a 'discount' from Price 1-4 and an upcharge if base cost");
    note->setWordWrap(true);

    auto *ok = place<QPushButton>(this, "cmdOK", twips(1200, 1920, 1215, 420), font, "OK");
    ok->setDefault(true);
    auto *cancel = place<QPushButton>(this, "cmdCancel", twips(2640, 1920, 1215, 420), font, "Cancel");
    cancel->setAutoDefault(false);

    Prompts &prompts = m_context.prompts();
    connectGuarded(ok, &QPushButton::clicked, this, prompts, &PriceFormulaWindow::okClicked);
    connectGuarded(cancel, &QPushButton::clicked, this, prompts, [this] { reject(); });

    setFixedSize(DesignLayout::px(DesignWidth), DesignLayout::px(DesignHeight));
}

void PriceFormulaWindow::okClicked()
{
    // Rows 0 to 3 are the price levels, row 4 the base cost.
    const auto base = PriceFormula::Base(m_levelList->currentIndex());
    const std::optional<PriceFormula> made =
        PriceFormula::fromDialog(base, m_adjustmentBox->text(), m_percentBox->isChecked());
    // A failed parse leaves the dialog open with the entries as typed, so they can be corrected.
    if (!made) {
        m_context.prompts().message("Non-numeric data entered as adjustment", "Invalid Entry");
        return;
    }
    m_formula = *made;
    accept();
}

} // namespace tarvonel
