/*
 * Asks for a one-line price quote message of up to 200 characters and keeps it in m_message, with
 * quotes stripped by conv::stripQuotes, when OK is pressed.
 */
#include "orders/windows/pricequotepromptwindow.h"

#include "platform/ui/errorboundary.h"
#include "platform/valueconversions.h"
#include "shared/windows/uicontext.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvonel {

PriceQuotePromptWindow::PriceQuotePromptWindow(UiContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("priceQuotePrompt");
    setWindowTitle("Price Quote Message");
    m_textBox = new QLineEdit(this);
    m_textBox->setObjectName("Text1");
    m_textBox->setMaxLength(200);
    m_textBox->setMinimumWidth(420);
    auto *ok = new QPushButton("OK", this);
    ok->setObjectName("Command1");
    ok->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_textBox);
    layout->addWidget(ok, 0, Qt::AlignRight);
    connectGuarded(ok, &QPushButton::clicked, this, context.prompts(), &PriceQuotePromptWindow::okClicked);
}

// Esc and close requests call reject(), and its empty body keeps the window open, so it closes
// through OK.
void PriceQuotePromptWindow::reject()
{
}

void PriceQuotePromptWindow::okClicked()
{
    m_message = conv::stripQuotes(m_textBox->text());
    accept();
}

} // namespace tarvonel
