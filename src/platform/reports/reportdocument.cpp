#include "platform/reports/reportdocument.h"

#include <algorithm>

namespace tarvonel {

void ReportDocument::addHeading(const QString &text)
{
    m_blocks.append(Block{Kind::Heading, {text}, {}, {}});
}

void ReportDocument::addText(const QStringList &lines)
{
    m_blocks.append(Block{Kind::Text, lines, {}, {}});
}

void ReportDocument::addFields(const Fields &fields)
{
    m_blocks.append(Block{Kind::Fields, {}, fields, {}});
}

void ReportDocument::addAmounts(const Fields &amounts)
{
    m_blocks.append(Block{Kind::Amounts, {}, amounts, {}});
}

void ReportDocument::addTable(const Table &table)
{
    m_blocks.append(Block{Kind::Table, {}, {}, table});
}

namespace {

QString tableText(const ReportDocument::Table &table)
{
    const int n = int(table.columns.size());
    QList<int> widths(n, 0);
    auto measure = [&](const QStringList &row) {
        for (int c = 0; c < n && c < row.size(); ++c)
            widths[c] = std::max(widths[c], int(row.at(c).size()));
    };
    QStringList captions;
    for (const ReportDocument::Column &column : table.columns)
        captions << column.caption;
    measure(captions);
    for (const QStringList &row : table.rows)
        measure(row);
    for (const QStringList &row : table.totals)
        measure(row);

    auto line = [&](const QStringList &row) {
        QStringList cells;
        for (int c = 0; c < n; ++c) {
            const QString cell = row.value(c);
            cells << (table.columns.at(c).alignRight ? cell.rightJustified(widths[c]) : cell.leftJustified(widths[c]));
        }
        QString text = cells.join(QStringLiteral("  "));
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text;
    };
    int total = 0;
    for (int w : widths)
        total += w;
    const QString rule(total + 2 * std::max(0, n - 1), QLatin1Char('-'));

    QStringList out;
    out << line(captions) << rule;
    for (const QStringList &row : table.rows)
        out << line(row);
    if (!table.totals.isEmpty()) {
        out << rule;
        for (const QStringList &row : table.totals)
            out << line(row);
    }
    return out.join(QLatin1Char('\n'));
}

QString fieldsText(const ReportDocument::Fields &fields, bool alignRight)
{
    int width = 0;
    int valueWidth = 0;
    for (const auto &f : fields) {
        width = std::max(width, int(f.first.size()));
        valueWidth = std::max(valueWidth, int(f.second.size()));
    }
    QStringList out;
    for (const auto &f : fields) {
        QString text = (f.first + QLatin1Char(':')).leftJustified(width + 2) +
                       (alignRight ? f.second.rightJustified(valueWidth) : f.second);
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        out << text;
    }
    return out.join(QLatin1Char('\n'));
}

// Space, in pixels of the page, above tables and field blocks and between table columns.
constexpr int BlockGap = 8;
constexpr int ColumnGap = 12;
// A table of this many columns or more (the register's dozen) sets its values in a smaller type
// with narrower gaps, so that every value fits the width of the page on one line.
constexpr int ManyColumns = 10;
constexpr int NarrowColumnGap = 8;

QString html(const QString &text)
{
    return text.toHtmlEscaped();
}

// A name or description takes lines of about this many characters, broken between words.
constexpr int WrappingRoom = 30;

// A value that may break, as lines of at most WrappingRoom characters broken at spaces (a word
// longer than that on a line of its own), in HTML.
QString brokenAtSpaces(const QString &text)
{
    QStringList lines;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > WrappingRoom) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << line;
    for (QString &l : lines)
        l = l.toHtmlEscaped();
    return lines.join(QStringLiteral("<br>"));
}

} // namespace

QString ReportDocument::toPlainText() const
{
    QStringList parts;
    parts << m_title << QString(m_title.size(), QLatin1Char('='));
    for (const Block &b : m_blocks) {
        parts << QString();
        switch (b.kind) {
        case Kind::Heading:
            parts << b.lines.value(0) << QString(b.lines.value(0).size(), QLatin1Char('-'));
            break;
        case Kind::Text:
            parts << b.lines;
            break;
        case Kind::Fields:
            parts << fieldsText(b.fields, false);
            break;
        case Kind::Amounts:
            parts << fieldsText(b.fields, true);
            break;
        case Kind::Table:
            parts << tableText(b.table);
            break;
        }
    }
    return parts.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QStringList ReportDocument::continuedCaptions() const
{
    QStringList captions;
    for (const Block &b : m_blocks) {
        if (b.kind == Kind::Fields || b.kind == Kind::Amounts)
            captions << QString();
        else if (b.kind == Kind::Table)
            captions << b.table.continued;
    }
    return captions;
}

QString ReportDocument::toHtml() const
{
    QString out;
    out += QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                          "<body style=\"font-family: 'DejaVu Sans', sans-serif; font-size: 9pt;\">")
               .arg(html(m_title));
    out += QStringLiteral("<h2 align=\"center\">%1</h2>").arg(html(m_title));
    for (const Block &b : m_blocks) {
        switch (b.kind) {
        case Kind::Heading:
            out += QStringLiteral("<h4>%1</h4>").arg(html(b.lines.value(0)));
            break;
        case Kind::Text: {
            QStringList lines;
            for (const QString &l : b.lines)
                lines << html(l);
            out += QStringLiteral("<p>%1</p>").arg(lines.join(QStringLiteral("<br>")));
            break;
        }
        case Kind::Fields:
        case Kind::Amounts: {
            const QString align = b.kind == Kind::Amounts ? QStringLiteral("right") : QStringLiteral("left");
            // Set off from a table above it, so totals never run into the last line.
            out +=
                QStringLiteral("<table style=\"margin-top: %1px;\" cellspacing=\"0\" cellpadding=\"1\">").arg(BlockGap);
            for (const auto &f : b.fields)
                out += QStringLiteral("<tr><td style=\"white-space: nowrap;\"><b>%1:</b></td><td style=\"white-space: "
                                      "nowrap;\" align=\"%2\">&nbsp;%3</td></tr>")
                           .arg(html(f.first), align, html(f.second));
            out += QStringLiteral("</table>");
            break;
        }
        case Kind::Table: {
            const Table &t = b.table;
            const bool wide = t.columns.size() > 4;
            const bool many = t.columns.size() >= ManyColumns;
            // Every column after the first keeps a gap from the one before, so a right-aligned
            // number never touches the text that follows it. Values never break where the page
            // would break them: a name or description is broken between words into lines of
            // about WrappingRoom characters, every other value stays on one line.
            auto cellStyle = [&](int c, bool keepWhole) {
                QString style;
                if (c > 0)
                    style += QStringLiteral("padding-left: %1px; ").arg(many ? NarrowColumnGap : ColumnGap);
                if (keepWhole)
                    style += QStringLiteral("white-space: nowrap; ");
                return style.isEmpty() ? QString() : QStringLiteral(" style=\"%1\"").arg(style.trimmed());
            };
            // Wide tables take the page's width; small ones (stamps, categories) only what they need.
            out += QStringLiteral("<table %1style=\"margin-top: %2px; margin-bottom: %2px;%3\" cellspacing=\"0\" "
                                  "cellpadding=\"3\" border=\"0\">")
                       .arg(wide ? QStringLiteral("width=\"100%\" ") : QString())
                       .arg(BlockGap)
                       .arg(many ? QStringLiteral(" font-size: 8pt;") : QString());
            // The captions are the table's head: they repeat at the top of every page. A caption
            // of two words may take two lines.
            out += QStringLiteral("<thead><tr style=\"background-color: #e0e0e0;\">");
            for (int c = 0; c < t.columns.size(); ++c)
                out += QStringLiteral("<th align=\"%1\"%2>%3</th>")
                           .arg(t.columns.at(c).alignRight ? "right" : "left", cellStyle(c, false),
                                html(t.columns.at(c).caption));
            out += QStringLiteral("</tr></thead>");
            auto row = [&](const QStringList &cells, bool bold) {
                out += QStringLiteral("<tr>");
                for (int c = 0; c < t.columns.size(); ++c) {
                    const Column &column = t.columns.at(c);
                    const QString cell = column.wraps ? brokenAtSpaces(cells.value(c)) : html(cells.value(c));
                    out += QStringLiteral("<td align=\"%1\"%2>%3</td>")
                               .arg(column.alignRight ? "right" : "left", cellStyle(c, true),
                                    bold ? QStringLiteral("<b>%1</b>").arg(cell) : cell);
                }
                out += QStringLiteral("</tr>");
            };
            for (const QStringList &r : t.rows)
                row(r, false);
            if (!t.totals.isEmpty()) {
                out += QStringLiteral("<tr><td colspan=\"%1\"><hr></td></tr>").arg(t.columns.size());
                for (const QStringList &r : t.totals)
                    row(r, true);
            }
            out += QStringLiteral("</table>");
            break;
        }
        }
    }
    out += QStringLiteral("</body></html>");
    return out;
}

} // namespace tarvonel
