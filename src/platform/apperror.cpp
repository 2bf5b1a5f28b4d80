/*
 * Builds the what() text once at construction, as UTF-8: the number, then the description, then
 * the context in brackets when one is given.
 */
#include "platform/apperror.h"

namespace tarvonel {

AppError::AppError(int number, QString description, QString context)
    : m_number(number)
    , m_description(std::move(description))
    , m_context(std::move(context))
{
    m_what = QString("%1 %2%3")
                 .arg(m_number)
                 .arg(m_description, m_context.isEmpty() ? QString() : " [" + m_context + "]")
                 .toUtf8();
}

} // namespace tarvonel
