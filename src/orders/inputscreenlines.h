#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace tarvonel {

namespace db {
class Recordset;
}

// The lines of one input screen (the host's fixed list of up to 40 items in InputScreens), taken
// from the order screen's snapshot of every screen, and the rules for the quantities typed
// next to them.
class InputScreenLines {
public:
    static constexpr int LineCount = 40;

    struct Line {
        int lineNumber = 0;
        QVariant itemNumber;
        QVariant description; // Null when the item is not in Inventory
    };

    // The rows of screen `screen` (rstF), in line order. The snapshot's cursor is left on its last row.
    void load(db::Recordset &rstInputScreens, int screen);
    const QList<Line> &lines() const { return m_lines; }

    // The item of the first row for line `lineNumber`; nothing when the screen has no such line
    // or its item is Null.
    std::optional<qint64> itemAt(int lineNumber) const;

    // What a quantity box holds: nothing when it is not numeric (empty included); otherwise its
    // value rounded to cents (0 means the line is skipped).
    static std::optional<double> quantity(const QString &text);

    // The message for a quantity that is not numeric.
    static QString invalidQuantityText(const QString &description, const QString &quantity);

private:
    QList<Line> m_lines;
};

} // namespace tarvonel
