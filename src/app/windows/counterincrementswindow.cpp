/*
 * Shows and sets the last order and invoice numbers held by CountersSettings. Two rows pair a
 * number box with a Confirm button that reports the database's highest number of that kind. "Set
 * Values" writes both boxes back. The constructor builds the widgets, connects every button
 * through connectGuarded, and loads the boxes last.
 */
#include "app/windows/counterincrementswindow.h"

#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "shared/windows/uicontext.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvonel {

using DesignLayout::twips;

CounterIncrementsWindow::CounterIncrementsWindow(UiContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_counters(context.state.dataPath, context.state.localDatabasePath, context.prompts())
{
    setObjectName("frmCountersRemote");
    setWindowTitle("Increments / Counters");
    setFixedSize(DesignLayout::px(5880), DesignLayout::px(2520));

    const char *captions[] = {"Last Order Number:", "Last Invoice Number:"};
    for (int i = 0; i < 2; ++i) {
        // Rows are 540 twips apart: order at top 300, invoice at top 840.
        const int top = 300 + i * 540;
        auto *caption = new QLabel(captions[i], this);
        caption->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        caption->setGeometry(twips(240, top + 45, 2160, 285));
        caption->setFont(DesignLayout::font("MS Sans Serif", 8.25));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

        auto *box = new QLineEdit("0", this);
        box->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        box->setGeometry(twips(2520, top, 1440, 375));
        box->setFont(DesignLayout::font("MS Sans Serif", 8.25));
        box->setAlignment(Qt::AlignRight);
        // Seven characters caps the numbers at 9999999. Nothing else checks that the text is
        // numeric.
        box->setMaxLength(7);
        m_counterBoxes[i] = box;

        auto *confirm = new QPushButton("Confirm", this);
        confirm->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        confirm->setGeometry(twips(4140, top, 1395, 375));
        confirm->setFont(DesignLayout::font("MS Sans Serif", 8.25));
        m_confirmButtons[i] = confirm;
    }

    m_setValuesButton = new QPushButton("Set Values", this);
    m_setValuesButton->setObjectName("Command2");
    m_setValuesButton->setGeometry(twips(1140, 1560, 1695, 435));
    m_setValuesButton->setFont(DesignLayout::font("MS Sans Serif", 8.25));

    m_exitButton = new QPushButton("Exit", this);
    m_exitButton->setObjectName("Command3");
    m_exitButton->setGeometry(twips(3045, 1560, 1695, 435));
    m_exitButton->setFont(DesignLayout::font("MS Sans Serif", 8.25));

    Prompts &prompts = m_context.prompts();
    // Index 0 is the order row and index 1 the invoice row, matching m_counterBoxes.
    connectGuarded(m_confirmButtons[0], &QPushButton::clicked, this, prompts, &CounterIncrementsWindow::confirmOrder);
    connectGuarded(m_confirmButtons[1], &QPushButton::clicked, this, prompts, &CounterIncrementsWindow::confirmInvoice);
    connectGuarded(m_setValuesButton, &QPushButton::clicked, this, prompts, &CounterIncrementsWindow::setValues);
    // Exit calls accept directly, because reject() is overridden to do nothing.
    connectGuarded(m_exitButton, &QPushButton::clicked, this, prompts, [this] { accept(); });

    // Runs after the boxes exist; a box whose counter fails to read keeps its "0".
    getValues();
}

void CounterIncrementsWindow::getValues()
{
    getCounter(CountersSettings::Order);
    getCounter(CountersSettings::Invoice);
}

// myID both names the counter and indexes m_counterBoxes, so it must be 0 or 1 and follow the box
// order (order, then invoice).
void CounterIncrementsWindow::getCounter(int myID)
{
    // A counter that cannot be read is reported and its box keeps its text.
    if (const auto value = m_counters.getCounter(myID))
        m_counterBoxes[myID]->setText(QString::number(*value));
}

void CounterIncrementsWindow::setValues()
{
    // Both box texts go as they are, order first and invoice second; CountersSettings decides what
    // to do with them.
    m_counters.setValues({m_counterBoxes[0]->text(), m_counterBoxes[1]->text()});
}

void CounterIncrementsWindow::confirmOrder()
{
    // Reports the database's number for comparison only; the box is not changed.
    m_context.prompts().message("Database highest order number = " + QString::number(m_counters.highestOrderNumber()),
                                "Confirm Order Counter");
}

void CounterIncrementsWindow::confirmInvoice()
{
    m_context.prompts().message("Database highest invoice number = " +
                                    QString::number(m_counters.highestInvoiceNumber()),
                                "Confirm Invoice Counter");
}

} // namespace tarvonel
