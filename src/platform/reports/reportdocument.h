#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace tarvonel
{

// The content of one run of a report, free of any widget: a title and blocks of headings,
// text lines, labelled fields and tables, in order. It renders once to HTML (shown, printed and
// written to PDF alike) and to plain text (the form the tests compare).
class ReportDocument
{
public:
    struct Column {
        QString caption;
        bool alignRight = false;
    };
    struct Table {
        QList<Column> columns;
        QList<QStringList> rows;
        QList<QStringList> totals; // rows under a rule, e.g. "Total"
    };
    using Fields = QList<QPair<QString, QString>>;

    explicit ReportDocument(QString title = {}) : m_title(std::move(title)) {}

    const QString &title() const { return m_title; }

    void addHeading(const QString &text);
    void addText(const QStringList &lines);
    void addFields(const Fields &fields);
    void addTable(const Table &table);

    QString toPlainText() const;
    QString toHtml() const;

private:
    enum class Kind { Heading, Text, Fields, Table };
    struct Block {
        Kind kind;
        QStringList lines;
        Fields fields;
        Table table;
    };

    QString m_title;
    QList<Block> m_blocks;
};

} // namespace tarvonel
