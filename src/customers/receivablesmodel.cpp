/*
 * Backs one receivables list with LazyRowsModel. The constructor picks the columns for the list
 * kind, and fill() hands the base model a key statement and a row statement. The key statement is
 * built from the shared Receivables condition and order. The row statement's "%1" takes the ids of
 * the rows to read. The list kind is fixed at construction, so the columns and the condition
 * always belong to the same list.
 */
#include "customers/receivablesmodel.h"

namespace tarvonel {

namespace {

QList<LazyRowsModel::Column> columnsOf(Receivables::List list)
{
    using Format = LazyRowsModel::Format;
    QList<LazyRowsModel::Column> columns;
    // Only the items list shows the type and invoice number; every payment row has type C, so a
    // type column would add nothing there.
    if (list == Receivables::List::Items)
        columns << LazyRowsModel::Column{QStringLiteral("Type"), QStringLiteral("AR_Type"), Format::Text};
    columns << LazyRowsModel::Column{QStringLiteral("Date"), QStringLiteral("AR_Date"), Format::Date};
    if (list == Receivables::List::Items)
        columns << LazyRowsModel::Column{QStringLiteral("Invoice #   "), QStringLiteral("Invoice_Number"),
                                         Format::Number};
    columns << LazyRowsModel::Column{QStringLiteral("Reference"), QStringLiteral("AR_Ref"), Format::Text}
            << LazyRowsModel::Column{QStringLiteral("Amount    "), QStringLiteral("Amount"), Format::Currency}
            << LazyRowsModel::Column{QStringLiteral("Applied    "), QStringLiteral("Applied"), Format::Currency}
            << LazyRowsModel::Column{QStringLiteral("Balance    "), QStringLiteral("Balance"), Format::Currency};
    return columns;
}

} // namespace

ReceivablesModel::ReceivablesModel(db::Database &db, Receivables::List list, QObject *parent)
    : LazyRowsModel(db, columnsOf(list), parent)
    , m_list(list)
{
}

void ReceivablesModel::fill(const QVariant &customer, Receivables::View view, Receivables::Order order)
{
    // The row statement reads every field either list can show. Balance uses the same 4-place
    // rounding as the unapplied-only test, so a row listed as open shows a nonzero balance.
    setQuery(QStringLiteral("SELECT r.rowid FROM Cust_Receivables r WHERE ") + Receivables::condition(m_list, view) +
                 QStringLiteral(" ORDER BY ") + Receivables::orderBy(order),
             {customer},
             QStringLiteral("SELECT r.rowid AS RowKey, r.AR_Type, r.AR_Date, r.Invoice_Number, r.AR_Ref, r.Amount, "
                            "r.Applied, ROUND(IFNULL(r.Amount, 0) - IFNULL(r.Applied, 0), 4) AS Balance "
                            "FROM Cust_Receivables r WHERE r.rowid IN (%1)"));
}

} // namespace tarvonel
