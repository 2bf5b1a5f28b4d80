/*
 * Backs the order screen's grid with rows read from a caller-given query wrapped in an outer
 * SELECT of the grid's 13 fields plus DepositAmount, so each cached row holds the column values in
 * enum order and then the deposit. setQuery keeps the SQL and parameters and calls refresh, which
 * reads every row and resets the model. lineChanged instead re-reads one line and inserts,
 * updates, moves or removes just its row, as long as every other line is still where the grid
 * shows it. Display text is formatted by column kind, and only the Ordered column can be edited,
 * through the quantity writer, while editing is switched on.
 */
#include "orders/orderlinesmodel.h"

#include "platform/apperror.h"
#include "platform/currency.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/valueconversions.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>

namespace tarvonel {

namespace {

struct ColumnDef {
    const char *caption;
    const char *field;
};

// The order must match the Column enum: data() and storedLines index a row's values by column
// number, and gridSql selects the fields in this order.
constexpr std::array<ColumnDef, OrderLinesModel::ColumnCount> Columns{{
    {"Line", "Line_Number"},
    {"Item #", "Item_Number"},
    {"Pack ", "Pack"},
    {"Size", "Size"},
    {"Description", "Description"},
    {"Ordered", "Quantity_Ordered"},
    {"Shipped", "Quantity_Shipped"},
    {"CD", "Delivery_Code"},
    {"Sales TX", "Taxable"},
    {"Price", "PriceNoTax"},
    {"OTP Tax", "othertaxes"},
    {"Total Price", "Price"},
    {"Extension", "Expr1"},
}};

// The money columns are the contiguous enum range from PriceNoTax to Extension, so reordering the
// enum changes which columns are shown as money.
bool isMoney(int column)
{
    return column >= OrderLinesModel::PriceNoTaxColumn && column <= OrderLinesModel::ExtensionColumn;
}

bool isNumber(int column)
{
    return column == OrderLinesModel::LineColumn || column == OrderLinesModel::ItemColumn ||
           column == OrderLinesModel::PackColumn || column == OrderLinesModel::OrderedColumn ||
           column == OrderLinesModel::ShippedColumn || isMoney(column);
}

} // namespace

QString OrderLinesModel::caption(int column)
{
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(Columns[column].caption) : QString();
}

QString OrderLinesModel::field(int column)
{
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(Columns[column].field) : QString();
}

QString OrderLinesModel::currencyText(Currency value)
{
    // Rounding comes first so the sign test sees the shown amount: -0.004 rounds to zero and is
    // shown without parentheses.
    const Currency cents = value.roundedToCents();
    const Currency magnitude = cents < Currency() ? -cents : cents;
    const QString text = '$' + magnitude.toGroupedString(2);
    return cents < Currency() ? '(' + text + ')' : text;
}

QString OrderLinesModel::numberText(const QVariant &value)
{
    // A Null value gives an empty cell rather than 0.
    if (value.isNull())
        return {};
    const double d = conv::toDouble(value);
    // Whole numbers within the range of a 64-bit integer print without a point; anything else
    // (fractions, huge values, infinities) in 15 significant digits.
    if (std::isfinite(d) && std::fabs(d) < 9.0e18 && d == std::trunc(d))
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

QString OrderLinesModel::moneyText(const QVariant &value)
{
    // A stored amount beyond what money can hold is shown marked, never thrown from the grid.
    try {
        return currencyText(Currency::fromVariant(value));
    } catch (...) {
        return OverflowMark;
    }
}

void OrderLinesModel::setQuery(const QString &sql, const QVariantList &params)
{
    // The SQL and parameters are kept because lineChanged, queryLineNumbers and queryRow run the
    // same query again.
    m_sql = sql;
    m_params = params;
    refresh();
}

namespace {

// Read with each row after the grid's columns: the deposit, which the running totals of a
// recalled order take from the grid's rows.
constexpr int DepositValue = OrderLinesModel::ColumnCount;

// The grid's columns of a query, in the grid's order and in the query's order of rows; read in
// one statement.
QString gridSql(const QString &sql)
{
    QStringList fields;
    for (const ColumnDef &c : Columns)
        fields << QString::fromLatin1(c.field);
    fields << QStringLiteral("DepositAmount");
    // The caller's query becomes a subquery, as in SELECT Line_Number, Item_Number, ..., Expr1,
    // DepositAmount FROM (query), so it must expose each of these names; a WHERE appended by
    // queryRow filters this outer select.
    return QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + sql +
           QLatin1Char(')');
}

} // namespace

void OrderLinesModel::refresh()
{
    QList<QVariantList> rows;
    // With no query set, the grid is emptied.
    if (!m_sql.isEmpty()) {
        // Read straight into the grid's rows, the statement kept for the next read.
        db::Statement lines(m_db, gridSql(m_sql), m_params, db::Statement::Reuse::Yes);
        while (lines.step())
            rows.append(lines.row());
    }
    // All rows are read before the reset begins, so a read that throws leaves the old rows in
    // place and no reset pending.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QList<qint32> OrderLinesModel::queryLineNumbers() const
{
    QList<qint32> numbers;
    // Only the line numbers, in the query's row order, so the line's new position can be found
    // without reading every row.
    db::Statement lines(m_db, QStringLiteral("SELECT Line_Number FROM (") + m_sql + QLatin1Char(')'), m_params,
                        db::Statement::Reuse::Yes);
    while (lines.step())
        numbers.append(qint32(conv::toLong(lines.value(0))));
    return numbers;
}

QVariantList OrderLinesModel::queryRow(qint32 lineNumber) const
{
    // The line number is appended after the query's own parameters, matching the order of the
    // placeholders.
    db::Statement line(m_db, gridSql(m_sql) + QStringLiteral(" WHERE Line_Number = ?"),
                       m_params + QVariantList{lineNumber}, db::Statement::Reuse::Yes);
    return line.step() ? line.row() : QVariantList();
}

int OrderLinesModel::rowOfLine(qint32 lineNumber) const
{
    for (int row = 0; row < m_rows.size(); ++row)
        if (lineNumberAt(row) == lineNumber)
            return row;
    return -1;
}

void OrderLinesModel::lineChanged(qint32 lineNumber)
{
    if (m_sql.isEmpty())
        return;
    const QList<qint32> numbers = queryLineNumbers();
    // to is where the query now puts the line (-1 when it no longer appears), from is where the
    // grid shows it (-1 when it is not shown).
    const int to = int(numbers.indexOf(lineNumber));
    const int from = rowOfLine(lineNumber);

    // Every other line must stand where the grid shows it; otherwise more than this line changed.
    QList<qint32> others = numbers;
    if (to >= 0)
        others.removeAt(to);
    QList<qint32> shown;
    shown.reserve(m_rows.size());
    for (int row = 0; row < m_rows.size(); ++row)
        if (row != from)
            shown.append(lineNumberAt(row));
    // Compared element by element: QList's == in Qt 6.4 hands two empty lists' null data to memcmp.
    if (!std::ranges::equal(others, shown)) {
        refresh();
        return;
    }

    // The old row is removed unless the line stays at the same index, in which case it is
    // overwritten in place below.
    if (from >= 0 && (to < 0 || to != from)) {
        beginRemoveRows({}, from, from);
        m_rows.removeAt(from);
        endRemoveRows();
    }
    if (to < 0)
        return;
    const QVariantList row = queryRow(lineNumber);
    if (row.isEmpty()) { // gone again meanwhile
        refresh();
        return;
    }
    if (from == to) {
        m_rows[to] = row;
        emit dataChanged(index(to, 0), index(to, ColumnCount - 1));
        return;
    }
    // to counts positions in the query's full order, which after the removal is exactly the index
    // the row must take in the grid.
    beginInsertRows({}, to, to);
    m_rows.insert(to, row);
    endInsertRows();
}

int OrderLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int OrderLinesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant OrderLinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= ColumnCount)
        return {};
    // The deposit value after the last column is never returned here, since the column is checked
    // to be below ColumnCount.
    const QVariant &value = m_rows[index.row()][index.column()];
    switch (role) {
    case Qt::DisplayRole:
        // Taxable shows Yes or No, and a Null Taxable an empty cell.
        if (index.column() == TaxableColumn)
            return value.isNull() ? QString() : QString(conv::toBool(value) ? "Yes" : "No");
        if (isMoney(index.column()))
            return value.isNull() ? QString() : moneyText(value);
        if (isNumber(index.column()))
            return numberText(value);
        return conv::toText(value);
    case Qt::EditRole:
        return value;
    // Numbers and money are right-aligned, text left-aligned.
    case Qt::TextAlignmentRole:
        return isNumber(index.column()) ? int(Qt::AlignRight | Qt::AlignVCenter)
                                        : int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant OrderLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return caption(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void OrderLinesModel::setQuantityEditable(bool editable)
{
    if (m_quantityEditable == editable)
        return;
    m_quantityEditable = editable;
    // Only the Ordered column's flags change, so views are told about that column for every row.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, OrderedColumn), index(int(m_rows.size()) - 1, OrderedColumn));
}

Qt::ItemFlags OrderLinesModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Editable only while switched on and with a writer set; setData checks these flags again, so
    // turning either off also refuses edits made through the model.
    if (index.isValid() && index.column() == OrderedColumn && m_quantityEditable && m_quantityWriter)
        f |= Qt::ItemIsEditable;
    return f;
}

bool OrderLinesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_rows.size() || index.column() != OrderedColumn ||
        !(flags(index) & Qt::ItemIsEditable))
        return false;
    const qint32 lineNumber = lineNumberAt(index.row());
    // A refused quantity leaves the cached row as it was, and the edit fails.
    if (!m_quantityWriter(lineNumber, value))
        return false;
    // The stored line is shown once the editor has closed.
    QMetaObject::invokeMethod(
        this, [this, lineNumber] { lineChanged(lineNumber); }, Qt::QueuedConnection);
    // Until the queued re-read runs, the cell shows the typed value as a number; the re-read then
    // brings the stored row, including the shipped quantity and tax.
    m_rows[index.row()][OrderedColumn] = conv::toDouble(value);
    emit dataChanged(index, index);
    return true;
}

qint32 OrderLinesModel::lineNumberAt(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return 0;
    return qint32(conv::toLong(m_rows[row][LineColumn]));
}

QList<OpenOrder::StoredLine> OrderLinesModel::storedLines() const
{
    QList<OpenOrder::StoredLine> lines;
    lines.reserve(m_rows.size());
    for (int row = 0; row < m_rows.size(); ++row) {
        const QVariantList &values = m_rows[row];
        // The deposit comes from the extra value after the grid's columns; quantity and price are
        // the cached stored values, not the displayed text.
        lines.append({lineNumberAt(row), values[OrderedColumn], values[PriceColumn], values[DepositValue]});
    }
    return lines;
}

} // namespace tarvonel
