#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace tarvonel {

// The content of one run of a report, free of any widget: a title and blocks of headings,
// text lines, labelled fields and tables, in order. It renders once to HTML (shown, printed and
// written to PDF alike) and to plain text (the form the tests compare). A table's captions
// repeat at the top of every page it runs onto; the running head (the document's number, and
// the table continued on the page) is printed above every page after the first.
class ReportDocument {
public:
    struct Column {
        QString caption;
        bool alignRight = false;
        // Names and descriptions may break between words; every other value stays on one line.
        bool wraps = false;
    };
    struct Table {
        QList<Column> columns;
        QList<QStringList> rows;
        QList<QStringList> totals; // rows under a rule, e.g. "Total"
        // What names the table at the top of a page it runs onto, followed by " (continued)".
        QString continued;
    };
    using Fields = QList<QPair<QString, QString>>;

    explicit ReportDocument(QString title = {}) : m_title(std::move(title)) {}

    const QString &title() const { return m_title; }

    // What names the document on the pages after the first ("Invoice 07-000002  Order 1001").
    void setRunningHead(const QString &text) { m_runningHead = text; }
    const QString &runningHead() const { return m_runningHead; }
    // Wide documents print across the page.
    void setLandscape(bool landscape) { m_landscape = landscape; }
    bool landscape() const { return m_landscape; }

    void addHeading(const QString &text);
    void addText(const QStringList &lines);
    void addFields(const Fields &fields);
    // Labelled amounts with their values right-aligned, so the decimal points line up.
    void addAmounts(const Fields &amounts);
    void addTable(const Table &table);

    QString toPlainText() const;
    QString toHtml() const;
    // For every table of the HTML, in order (labelled fields and amounts are tables there too):
    // what names it on a page it runs onto, or "".
    QStringList continuedCaptions() const;

private:
    enum class Kind { Heading, Text, Fields, Amounts, Table };
    struct Block {
        Kind kind;
        QStringList lines;
        Fields fields;
        Table table;
    };

    QString m_title;
    QString m_runningHead;
    bool m_landscape = false;
    QList<Block> m_blocks;
};

} // namespace tarvonel
