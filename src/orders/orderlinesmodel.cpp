#include "orders/orderlinesmodel.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "shared/module1.h"

#include <QLocale>
#include <array>
#include <cmath>

namespace tarvonel {

namespace {

struct ColumnDef {
    const char *caption;
    const char *field;
};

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
    const Currency cents = value.roundedToCents();
    const Currency magnitude = cents < Currency() ? -cents : cents;
    const QString digits = magnitude.toString(2);
    const qsizetype point = digits.indexOf('.');
    QString whole = digits.left(point);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, ',');
    const QString text = '$' + whole + digits.mid(point);
    return cents < Currency() ? '(' + text + ')' : text;
}

QString OrderLinesModel::numberText(const QVariant &value)
{
    if (value.isNull())
        return {};
    const double d = Module1::toDouble(value);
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
    m_sql = sql;
    m_params = params;
    refresh();
}

void OrderLinesModel::refresh()
{
    QList<QVariantList> rows;
    if (!m_sql.isEmpty()) {
        db::Recordset lines = m_db.openRecordset(m_sql, m_params, true);
        for (; !lines.eof(); lines.moveNext()) {
            QVariantList row;
            row.reserve(ColumnCount);
            for (const ColumnDef &c : Columns)
                row.append(lines.value(QString::fromLatin1(c.field)));
            rows.append(row);
        }
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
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
    const QVariant &value = m_rows[index.row()][index.column()];
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == TaxableColumn)
            return value.isNull() ? QString() : QString(Module1::toBool(value) ? "Yes" : "No");
        if (isMoney(index.column()))
            return value.isNull() ? QString() : moneyText(value);
        if (isNumber(index.column()))
            return numberText(value);
        return Module1::toText(value);
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole:
        return isNumber(index.column()) ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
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
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, OrderedColumn), index(int(m_rows.size()) - 1, OrderedColumn));
}

Qt::ItemFlags OrderLinesModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == OrderedColumn && m_quantityEditable && m_quantityWriter)
        f |= Qt::ItemIsEditable;
    return f;
}

bool OrderLinesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_rows.size() || index.column() != OrderedColumn ||
        !(flags(index) & Qt::ItemIsEditable))
        return false;
    if (!m_quantityWriter(lineNumberAt(index.row()), value))
        return false;
    // The stored line is shown once the editor has closed.
    QMetaObject::invokeMethod(this, &OrderLinesModel::refresh, Qt::QueuedConnection);
    m_rows[index.row()][OrderedColumn] = Module1::toDouble(value);
    emit dataChanged(index, index);
    return true;
}

qint32 OrderLinesModel::lineNumberAt(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return 0;
    return qint32(Module1::toLong(m_rows[row][LineColumn]));
}

} // namespace tarvonel
