/*
 * Copies one screen's rows out of the shared snapshot into a list, then finds an item by its line
 * number. The quantity check and the message are static helpers.
 */
#include "orders/inputscreenlines.h"

#include "platform/currency.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"

namespace tarvonel {

void InputScreenLines::load(db::Recordset &rstInputScreens, int screen)
{
    m_lines.clear();
    // An empty snapshot returns before moveFirst is called.
    if (rstInputScreens.recordCount() == 0)
        return;
    for (rstInputScreens.moveFirst(); !rstInputScreens.eof(); rstInputScreens.moveNext()) {
        // The snapshot holds every screen, so each row is read and rows of other screens are
        // skipped.
        if (conv::toLong(rstInputScreens.value(QStringLiteral("Screen_Number"))) != screen)
            continue;
        m_lines.append({int(conv::toLong(rstInputScreens.value(QStringLiteral("Line_Number")))),
                        rstInputScreens.value(QStringLiteral("Item_Number")),
                        rstInputScreens.value(QStringLiteral("Description"))});
    }
}

std::optional<qint64> InputScreenLines::itemAt(int lineNumber) const
{
    for (const Line &line : m_lines) {
        // The first row with the line number decides; if its item is Null, nothing is returned,
        // even when a later row has the same line number.
        if (line.lineNumber == lineNumber)
            return line.itemNumber.isNull() ? std::nullopt : std::optional<qint64>(conv::toLong(line.itemNumber));
    }
    return std::nullopt;
}

std::optional<double> InputScreenLines::quantity(const QString &text)
{
    if (!conv::isNumeric(text))
        return std::nullopt;
    // The caller tests this rounded value against 0, not the text as typed.
    return Currency::roundMoney(text);
}

QString InputScreenLines::invalidQuantityText(const QString &description, const QString &quantity)
{
    return QStringLiteral("Invalid Quantity Entered For: ") + description + QStringLiteral(" Qty:  ") + quantity +
           QStringLiteral("\n\nThis item will not be added to the order");
}

} // namespace tarvonel
