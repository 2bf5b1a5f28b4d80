/*
 * Asks for a line number in a small fixed-size dialog. setPrompt sets the title and the question.
 * OK accepts numeric text within the qint32 range and stores it in m_lineNumber; otherwise it
 * warns, clears the box and keeps the dialog open. Cancel rejects the dialog. When the context has
 * a resize helper, the constructor lets it resize the form.
 */
#include "orders/windows/linenumberprompt.h"

#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "platform/ui/moduleresize.h"
#include "platform/valueconversions.h"
#include "shared/windows/uicontext.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

namespace tarvonel {

using DesignLayout::place;
using DesignLayout::twips;

LineNumberPrompt::LineNumberPrompt(UiContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
{
    setObjectName("MyInputBox");
    setFixedSize(DesignLayout::px(4335), DesignLayout::px(1755));

    m_prompt = place<QLabel>(this, "Label1", twips(240, 180, 3855, 300), DesignLayout::font("MS Sans Serif", 9.75));
    m_box = place<QLineEdit>(this, "Text1", twips(240, 570, 1695, 375), DesignLayout::font("MS Sans Serif", 9.75));
    // Five characters allow entries such as 99999 or -9999.
    m_box->setMaxLength(5);
    auto *ok = place<QPushButton>(this, "Command1", twips(2160, 540, 1935, 405), DesignLayout::controlFont(), "O&K");
    ok->setDefault(true);
    auto *cancel =
        place<QPushButton>(this, "Command2", twips(2160, 1080, 1935, 405), DesignLayout::controlFont(), "&Cancel");
    cancel->setAutoDefault(false);

    Prompts &prompts = m_context.prompts();
    connectGuarded(ok, &QPushButton::clicked, this, prompts, &LineNumberPrompt::okClicked);
    connectGuarded(cancel, &QPushButton::clicked, this, prompts, [this] { reject(); });

    // The form is resized only when the context supplies a resize helper.
    if (m_context.resize)
        m_context.resize->resizeForm(*this, false);
}

void LineNumberPrompt::setPrompt(const QString &caption, const QString &prompt)
{
    setWindowTitle(caption);
    m_prompt->setText(prompt);
}

void LineNumberPrompt::okClicked()
{
    const QString text = m_box->text();
    // A number a line number cannot hold is no valid line number either.
    const double value = conv::toDouble(text);
    // The half-unit margins accept any value within half a unit of the qint32 limits and reject
    // anything beyond them before conversion.
    if (conv::isNumeric(text) && value > std::numeric_limits<qint32>::min() - 0.5 &&
        value < std::numeric_limits<qint32>::max() + 0.5) {
        m_lineNumber = qint32(conv::toLong(text));
        accept();
        return;
    }
    m_context.prompts().message(QStringLiteral("Please enter a valid line number"), QStringLiteral("Invalid Entry"));
    // Clearing the box and refocusing it lets the user type a fresh number straight away.
    m_box->clear();
    m_box->setFocus();
}

} // namespace tarvonel
