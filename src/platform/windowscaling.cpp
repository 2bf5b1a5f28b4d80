/*
 * Keeps the reference window's design, screen and target sizes and derives from them the two
 * factors that size every other window. The per-control helpers are static and use only the
 * factors of one window's client-area change. setReference must come first; until then the factors
 * are 1 and outerSize returns sizes unchanged.
 */
#include "platform/windowscaling.h"

#include <QtMath>
#include <algorithm>

namespace tarvonel {

void WindowScaling::setReference(const QString &name, const QSize &designOuter, const QSize &screen,
                                 double portraitFactor, bool desktopMode)
{
    m_hasReference = true;
    m_referenceName = name;
    m_desktopMode = desktopMode;
    m_design = QSizeF(designOuter);
    m_screen = QSizeF(screen);
    if (desktopMode)
        m_target = m_design;
    else
        m_target = QSizeF(screen.width(), portraitFactor * screen.height());
}

double WindowScaling::horizontalFactor() const
{
    // A zero design width keeps the factor at 1 rather than dividing by zero; design 800 with
    // target 1600 gives 2.0.
    return (m_hasReference && m_design.width() > 0) ? m_target.width() / m_design.width() : 1.0;
}

double WindowScaling::verticalFactor() const
{
    return (m_hasReference && m_design.height() > 0) ? m_target.height() / m_design.height() : 1.0;
}

QSize WindowScaling::outerSize(const QString &name, const QSize &outer) const
{
    if (!m_hasReference)
        return outer;
    if (name == m_referenceName)
        return m_desktopMode ? m_design.toSize() : m_target.toSize();

    double width = outer.width() * horizontalFactor();
    double height = outer.height() * verticalFactor();
    // With both factors 2, a 600×400 window becomes 1200×800; on a 1000×900 screen fit is min(1,
    // 0.833, 1.125) = 0.833, giving 1000×667. Desktop mode skips this because its factors are 1.
    if (!m_desktopMode && m_screen.width() > 0 && m_screen.height() > 0) {
        const double fit = std::min({1.0, m_screen.width() / width, m_screen.height() / height});
        width *= fit;
        height *= fit;
    }
    return QSize(qRound(width), qRound(height));
}

WindowScaling::Factors WindowScaling::clientFactors(const QSize &before, const QSize &after)
{
    Factors f;
    // A zero side before the change keeps that factor at 1.
    if (before.width() > 0)
        f.x = double(after.width()) / before.width();
    if (before.height() > 0)
        f.y = double(after.height()) / before.height();
    return f;
}

WindowScaling::ControlRule WindowScaling::rule(ControlKind kind, bool desktopMode)
{
    ControlRule r;
    switch (kind) {
    case ControlKind::Ordinary:
    case ControlKind::Container:
    case ControlKind::List:
        break;
    case ControlKind::Grid:
        r.scaleGridMetrics = true;
        break;
    case ControlKind::Line:
        // Lines are neither moved nor stretched; outside desktop mode they are hidden.
        r.scaleGeometry = false;
        r.scaleFont = false;
        r.hide = !desktopMode;
        break;
    }
    return r;
}

QRect WindowScaling::scaleRect(const QRect &rect, const Factors &f)
{
    const int left = qRound(rect.x() * f.x);
    const int top = qRound(rect.y() * f.y);
    // Right and bottom edges are scaled too, so neighbouring controls stay apart.
    const int right = qRound((rect.x() + rect.width()) * f.x);
    const int bottom = qRound((rect.y() + rect.height()) * f.y);
    // With f.x 1.5, x 10 and width 15 give left 15 and right qRound(37.5) = 38, so width 23; a
    // width or height is never below 0.
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

double WindowScaling::scaleFontSize(double size, const Factors &f)
{
    return size * f.y;
}

int WindowScaling::scaleVertical(int length, const Factors &f)
{
    return qRound(length * f.y);
}

} // namespace tarvonel
