/*
 * Builds the custom pricing dialog with three radio options, F1–F3 menu actions that check them,
 * and OK and Cancel. okClicked works out which option is checked and passes it to
 * CustomPricingChoice::choose, together with the level list, the margin text and the rule given to
 * the constructor. A refusal shows its message and keeps the dialog open. An acceptance stores the
 * rule and status text in m_choice, then closes the dialog. reject clears m_choice, so after a
 * rejection choice() is empty.
 */
#include "orders/windows/custompricingwindow.h"

#include "orders/custompricingchoice.h"
#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "shared/windows/uicontext.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tarvonel {

using DesignLayout::place;
using DesignLayout::twips;

CustomPricingWindow::CustomPricingWindow(UiContext &context, const CustomPricingRule &current, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_current(current)
{
    setObjectName("customPricing");
    setWindowTitle("Custom Pricing Options");

    auto [menuBar, client] = DesignLayout::addMenuBarAndClient(*this);

    const QFont font = DesignLayout::controlFont();
    m_levelOption = place<QRadioButton>(client, "Option3", twips(240, 240, 2640, 315), font, "F1 : Select Price Level");
    m_levelList = place<QComboBox>(client, "Combo1", twips(2940, 210, 1500, 315), font);
    // Indexes 0 to 3 stand for Level 01 to Level 04. Both the index and the text are passed to
    // choose.
    m_levelList->addItems({"Level 01", "Level 02", "Level 03", "Level 04"});
    m_levelList->setCurrentIndex(0);
    m_costPlusOption =
        place<QRadioButton>(client, "Option1", twips(240, 720, 2640, 315), font, "F2 : Cost Plus Pricing");
    m_costPlusBox = place<QComboBox>(client, "Combo2", twips(2940, 690, 780, 315), font);
    // The margin box is editable, so any value can be typed; the three entries are presets. Index
    // 1 makes "10" the starting margin.
    m_costPlusBox->setEditable(true);
    m_costPlusBox->addItems({"05", "10", "12"});
    m_costPlusBox->setCurrentIndex(1);
    place<QLabel>(client, "Label1", twips(3780, 720, 900, 285), font, "% profit");
    m_lastPriceOption =
        place<QRadioButton>(client, "Option2", twips(240, 1200, 4200, 315), font, "F3 : Last Price Charged If Found");
    // Price level is the starting choice. The three radio buttons share the same parent, so Qt's
    // auto-exclusivity keeps at most one of them checked.
    m_levelOption->setChecked(true);

    auto *ok = place<QPushButton>(client, "Command1", twips(960, 1800, 1215, 435), font, "OK");
    ok->setDefault(true);
    auto *cancel = place<QPushButton>(client, "Command2", twips(2520, 1800, 1215, 435), font, "Cancel");
    cancel->setAutoDefault(false);

    QMenu *selection = menuBar->addMenu("Selection");
    selection->setObjectName("mnuSelection");
    // Each action gets an object name and a single function-key shortcut, and all of them go into
    // the Selection menu.
    auto addItem = [&](const char *name, const QString &caption, Qt::Key key) {
        QAction *action = selection->addAction(caption);
        action->setObjectName(name);
        action->setShortcut(key);
        return action;
    };
    QAction *level = addItem("mnuLevel", "Select Price Level", Qt::Key_F1);
    QAction *costPlus = addItem("mnuCostP", "Cost Plus Pricing", Qt::Key_F2);
    QAction *lastPrice = addItem("mnulastPrice", "Last Price Charged", Qt::Key_F3);

    // The menu bar's height is added to the design height, so the client area keeps its designed
    // size below the menu.
    setFixedSize(DesignLayout::px(4800), DesignLayout::px(2535) + menuBar->sizeHint().height());

    Prompts &prompts = m_context.prompts();
    connectGuarded(ok, &QPushButton::clicked, this, prompts, &CustomPricingWindow::okClicked);
    connectGuarded(cancel, &QPushButton::clicked, this, prompts, [this] { reject(); });
    connectGuarded(level, &QAction::triggered, this, prompts, [this] {
        m_levelOption->setChecked(true);
        m_levelList->setFocus();
    });
    connectGuarded(costPlus, &QAction::triggered, this, prompts, [this] {
        m_costPlusOption->setChecked(true);
        m_costPlusBox->setFocus();
    });
    connectGuarded(lastPrice, &QAction::triggered, this, prompts, [this] { m_lastPriceOption->setChecked(true); });
    // With the filter installed, giving the level list focus also checks the price-level option
    // (see eventFilter).
    m_levelList->installEventFilter(this);
}

bool CustomPricingWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Choosing a level chooses the price-level rule.
    if (watched == m_levelList && event->type() == QEvent::FocusIn)
        m_levelOption->setChecked(true);
    // The event is never consumed here; the base class still sees it.
    return QDialog::eventFilter(watched, event);
}

void CustomPricingWindow::okClicked()
{
    using Option = CustomPricingChoice::Option;
    // The tests run cost plus, then level, then last price. Because at most one button is checked
    // the order of the tests does not change the result, and None is reached only when no button
    // is checked.
    const Option option = m_costPlusOption->isChecked()    ? Option::CostPlus
                          : m_levelOption->isChecked()     ? Option::PriceLevel
                          : m_lastPriceOption->isChecked() ? Option::LastPriceCharged
                                                           : Option::None;
    const CustomPricingChoice::Result r = CustomPricingChoice::choose(
        option, m_levelList->currentIndex(), m_levelList->currentText(), m_costPlusBox->currentText(),
        m_current.calcSelect, m_current.calcCostPlus.toDouble(), qint32(m_current.calcListLevel));
    if (!r.accepted) {
        m_context.prompts().message(r.refusal, CustomPricingChoice::RefusalTitle);
        // After a refusal the focus goes to the margin box, whichever option was checked.
        m_costPlusBox->setFocus();
        return;
    }
    CustomPricingRule rule;
    rule.calcSelect = r.calcSelect;
    rule.calcCostPlus = ExactNumber::fromDouble(r.calcCostPlus);
    rule.calcListLevel = r.calcListLevel;
    // m_choice is set before accept(), so choice() is already filled when the dialog reports
    // Accepted.
    m_choice = Choice{rule, r.status};
    accept();
}

void CustomPricingWindow::reject()
{
    // Cancel (and Esc) leave custom pricing off: no rule is taken.
    m_choice.reset();
    QDialog::reject();
}

} // namespace tarvonel
