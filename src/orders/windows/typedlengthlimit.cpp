#include "orders/windows/typedlengthlimit.h"

#include <QApplication>
#include <QLineEdit>

namespace tarvonel {

void TypedLengthLimit::apply(QLineEdit *box, int maxLength)
{
    new TypedLengthLimit(box, maxLength);
}

TypedLengthLimit::TypedLengthLimit(QLineEdit *box, int maxLength)
    : QObject(box)
    , m_box(box)
    , m_maxLength(maxLength)
    , m_current(box->text())
    , m_previous(box->text())
{
    box->setMaxLength(32767);
    connect(box, &QLineEdit::textEdited, this, &TypedLengthLimit::edited);
    // Every change, typed or set, is the base of the next edit. The box's own text is taken: a
    // change signalled after an edit was undone carries the undone text.
    connect(box, &QLineEdit::textChanged, this, [this] {
        if (m_box->text() == m_current)
            return;
        m_previous = m_current;
        m_current = m_box->text();
    });
}

void TypedLengthLimit::edited(const QString &text)
{
    // The text before this edit, whether or not textChanged has been seen for it yet.
    const QString before = m_current == text ? m_previous : m_current;
    if (text.size() <= m_maxLength || text.size() <= before.size())
        return;
    const int cursor = m_box->cursorPosition() - int(text.size() - before.size());
    m_box->setText(before);
    m_box->setCursorPosition(qMax(0, cursor));
    QApplication::beep();
}

} // namespace tarvonel
