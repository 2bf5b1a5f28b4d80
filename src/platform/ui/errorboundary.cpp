/*
 * Turns whatever an event handler throws into a logged warning and an error box through prompts.
 * run() returns whether the handler finished, and reportCurrent() picks the number and text by the
 * exception's type.
 */
#include "platform/ui/errorboundary.h"

#include "platform/apperror.h"

#include <QDebug>
#include <exception>
#include <new>

namespace tarvonel {

bool ErrorBoundary::run(Prompts &prompts, const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (...) {
        // By now every Transaction the handler opened has rolled back on the way out.
        reportCurrent(prompts);
        return false;
    }
}

void ErrorBoundary::reportCurrent(Prompts &prompts)
{
    try {
        // Rethrowing the exception being handled lets the catch clauses below sort it by type;
        // with no exception active, a bare throw calls std::terminate.
        throw;
    } catch (const AppError &e) {
        if (e.number() == AppError::Cancelled)
            return;
        qWarning().noquote() << QString::fromUtf8(e.what());
        prompts.showError(e.number(), e.description());
    } catch (const std::bad_alloc &) {
        qWarning() << "error: out of memory";
        prompts.showError(OutOfMemory, QStringLiteral("Out of memory"));
    } catch (const std::exception &e) {
        const QString text = QString::fromLocal8Bit(e.what());
        qWarning().noquote() << "error:" << text;
        prompts.showError(AppError::Generic, text.isEmpty() ? QStringLiteral("Unexpected error") : text);
    } catch (...) {
        qWarning() << "error: unknown exception";
        prompts.showError(AppError::Generic, QStringLiteral("Unexpected error"));
    }
}

} // namespace tarvonel
