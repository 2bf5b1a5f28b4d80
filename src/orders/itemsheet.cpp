/*
 * Holds the item-sheet viewer's rules that need no widget. findFile maps an item number to a PDF
 * inside the data folder, and caption and failureText build the window texts. An ItemSheet
 * instance keeps the page, the page total and the zoom, and open must be called for each newly
 * loaded document to reset all three. renderResolution limits how many pixels a page is drawn
 * with.
 */
#include "orders/itemsheet.h"

#include "platform/files/filenames.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace tarvonel {

std::optional<QString> ItemSheet::findFile(const QString &dataPath, const QString &itemNumber)
{
    if (dataPath.isEmpty() || itemNumber.isEmpty())
        return std::nullopt;
    // The path is resolved through FileNames before the containment test, so the test sees the
    // final location.
    const QString path = FileNames::resolve(dataPath, QStringLiteral("PDF/") + itemNumber + QStringLiteral(".pdf"));
    // An item number holding "/" or ".." must not reach a file elsewhere.
    if (!FileNames::isInside(dataPath, path))
        return std::nullopt;
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

QString ItemSheet::caption(const Item &item)
{
    const QString gap = QStringLiteral("  ");
    return item.itemNumber + gap + item.description + gap + item.size + gap + QStringLiteral("Pack: ") + item.pack;
}

QString ItemSheet::failureText(Opener opener)
{
    switch (opener) {
    case Opener::OrderLookupItem:
        return QStringLiteral("Unable to open file.");
    case Opener::QuickEntry:
        return QStringLiteral("Unable to open PDF file.");
    }
    return {};
}

void ItemSheet::open(int pageTotal)
{
    // A negative total counts as 0 pages; nextPage then stays on page 1.
    m_pageTotal = std::max(pageTotal, 0);
    m_page = 1;
    m_dotsPerInch = OpeningDotsPerInch;
}

void ItemSheet::setDotsPerInch(int dotsPerInch)
{
    // zoomOut at 10 dpi stays at 10.
    m_dotsPerInch = std::max(dotsPerInch, SmallestDotsPerInch);
}

int ItemSheet::nextPage()
{
    if (m_page < m_pageTotal)
        ++m_page;
    return m_page;
}

int ItemSheet::previousPage()
{
    if (m_page > 1)
        --m_page;
    return m_page;
}

QString ItemSheet::pageLabel() const
{
    return QStringLiteral("Page %1 / %2").arg(m_page).arg(m_pageTotal);
}

double ItemSheet::renderResolution(int dotsPerInch, const QSizeF &pageSize)
{
    const double dpi = std::max(dotsPerInch, SmallestDotsPerInch);
    // Page sizes are in points, 72 to the inch: a 612 × 792 page is 8.5 × 11 = 93.5 square inches.
    const double squareInches = (pageSize.width() / 72.0) * (pageSize.height() / 72.0);
    // At 600 dpi that page needs about 33.7 million pixels and keeps 600; a page with no area also
    // keeps its zoom.
    if (squareInches <= 0.0 || dpi * dpi * squareInches <= MaxPagePixels)
        return dpi;
    // At 700 dpi it would need about 45.8 million, so it is drawn at floor(sqrt(40e6 / 93.5)) =
    // 654 dpi.
    return std::floor(std::sqrt(MaxPagePixels / squareInches));
}

} // namespace tarvonel
