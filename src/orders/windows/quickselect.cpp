/*
 * Builds the fixed-size record selection dialog. The constructor reads the category, class and
 * vendor choices from the local data database. It places three lists, the hidden vendor and
 * history frames, and OK and Cancel at design positions in twips; the opener may reveal the frames
 * before showing it. OK turns the list positions and check boxes into a QuickSelection through
 * QuickSelectChoices::selection and accepts; Cancel rejects with no selection.
 */
#include "orders/windows/quickselect.h"

#include "platform/db/database.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/moduleresize.h"
#include "shared/windows/uicontext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace tarvonel {

using DesignLayout::controlFont;
using DesignLayout::twips;

namespace {

// Fills a read-only drop-down with the entries' text in the given order and selects the first, so
// each list position matches the entry index later passed to QuickSelectChoices::selection.
QComboBox *makeList(QWidget *parent, const char *name, const QList<QuickSelectChoices::Entry> &entries,
                    const QRect &geometry)
{
    auto *list =
        DesignLayout::place<QComboBox>(parent, name, geometry, DesignLayout::font("MS Sans Serif", 8.25, false));
    list->setEditable(false);
    for (const QuickSelectChoices::Entry &e : entries)
        list->addItem(e.text);
    list->setCurrentIndex(0);
    return list;
}

} // namespace

QuickSelect::QuickSelect(UiContext &context, OpenedFrom openedFrom, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_context(context)
    , m_openedFrom(openedFrom)
{
    setObjectName("QuickSelect");
    setWindowTitle("Record Selection");
    setFont(controlFont());
    {
        // The database object lives only inside this block, so it is released once the choices are
        // loaded.
        db::Database db = db::Database::open(m_context.state.localDatabasePath, db::Database::Mode::ReadOnly);
        m_choices.load(db);
    }

    // Each caption stands on its list's line and ends at the same edge, so the "=" signs line up.
    auto caption = [](QWidget *parent, const char *name, int top, const QString &text) {
        auto *label = DesignLayout::place<QLabel>(parent, name, twips(120, top, 1800, 315), controlFont(), text);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    caption(this, "Label1", 180, "Sales Category =");
    m_categoryList = makeList(this, "Combo1", m_choices.categories(), twips(1980, 180, 3840, 315));
    caption(this, "Label2", 600, "Price Class  =");
    m_classList = makeList(this, "Combo2", m_choices.classes(), twips(1980, 600, 3840, 315));

    m_vendorFrame = DesignLayout::place<QFrame>(this, "Frame2", twips(0, 960, 6000, 420), controlFont());
    caption(m_vendorFrame, "Label3", 0, "Vendor =");
    m_vendorList = makeList(m_vendorFrame, "Combo3", m_choices.vendors(), twips(1980, 0, 3840, 315));
    // Both frames start hidden; showVendorFrame and showHistoryFrame reveal them on request.
    m_vendorFrame->hide();

    m_historyFrame = DesignLayout::place<QFrame>(this, "Frame1", twips(120, 1455, 5700, 780), controlFont());
    m_historyFrame->setFrameShape(QFrame::Box);
    m_historyFrame->setFrameShadow(QFrame::Sunken);
    m_showHistory = DesignLayout::place<QCheckBox>(m_historyFrame, "Check1", twips(120, 90, 4500, 285), controlFont(),
                                                   "Show Customer History");
    m_onlyHistory = DesignLayout::place<QCheckBox>(m_historyFrame, "Check2", twips(120, 405, 4500, 285), controlFont(),
                                                   "Only Display Items w/History");
    // The second box appears only while the first is checked; see showHistoryToggled.
    m_onlyHistory->hide();
    m_historyFrame->hide();

    auto *ok = DesignLayout::place<QPushButton>(this, "Command1", twips(1560, 2460, 1335, 435), controlFont(), "&OK");
    ok->setDefault(true);
    auto *cancel =
        DesignLayout::place<QPushButton>(this, "Command2", twips(3105, 2460, 1335, 435), controlFont(), "Cancel");
    cancel->setAutoDefault(false);

    Prompts &prompts = m_context.prompts();
    connectGuarded(ok, &QPushButton::clicked, this, prompts, &QuickSelect::okClicked);
    // Cancel only rejects, leaving m_selection empty.
    connectGuarded(cancel, &QPushButton::clicked, this, prompts, [this] { reject(); });
    // clicked fires on user clicks, not on setChecked, so only the user's toggling shows or hides
    // the second box.
    connectGuarded(m_showHistory, &QCheckBox::clicked, this, prompts, &QuickSelect::showHistoryToggled);

    // The 6000 by 3060 twip design size goes through DesignLayout::px, then the shared resize
    // helper is applied when one is configured.
    setFixedSize(DesignLayout::px(DesignWidth), DesignLayout::px(DesignHeight));
    if (m_context.resize)
        m_context.resize->resizeForm(*this, false);
}

QuickSelect::~QuickSelect() = default;

void QuickSelect::showHistoryFrame(bool visible)
{
    m_historyFrame->setVisible(visible);
}

void QuickSelect::showVendorFrame(bool visible)
{
    m_vendorFrame->setVisible(visible);
}

void QuickSelect::showHistoryToggled()
{
    m_onlyHistory->setVisible(m_showHistory->isChecked());
}

// For the product list, the vendor index is 0 and both history flags are false whatever the
// widgets hold. For the order screen, the vendor index and both check states are taken as they
// stand.
void QuickSelect::okClicked()
{
    const bool orders = m_openedFrom == OpenedFrom::OrderScreen;
    m_selection = m_choices.selection(m_categoryList->currentIndex(), m_classList->currentIndex(),
                                      orders ? m_vendorList->currentIndex() : 0, orders && m_showHistory->isChecked(),
                                      orders && m_onlyHistory->isChecked());
    accept();
}

} // namespace tarvonel
