#include "platform/db/schemareader.h"

#include "platform/db/connection.h"
#include "platform/db/statement.h"

namespace tarvonel::db {

QStringList SchemaReader::tableNames() const
{
    // The underscore is escaped so that only names beginning with a literal "sqlite_" are skipped.
    // An unescaped "_" would match any character and would also drop a table such as
    // "sqliteXdata". Tables come back in the catalog's row order.
    Statement st(m_conn,
                 "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                 "ORDER BY rowid");
    QStringList names;
    while (st.step())
        names << st.value(0).toString();
    return names;
}

QString SchemaReader::storedTableName(const QString &table) const
{
    // COLLATE NOCASE lets "orders" find a table stored as "Orders" and returns the stored
    // spelling. When no table matches, the result is an empty QString.
    Statement st(m_conn, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {table});
    return st.step() ? st.value(0).toString() : QString();
}

QList<FieldDef> SchemaReader::fields(const QString &table) const
{
    struct Column {
        QString name;
        QString type;
        QVariant defaultLiteral;
        int pk;
    };
    QList<Column> columns;
    int keyColumns = 0;
    {
        // The rows are read to the end inside this block, so the statement is finalized before any
        // field is built and keyColumns holds its full count.
        Statement st(m_conn, "SELECT name, type, dflt_value, pk FROM pragma_table_info(?) ORDER BY cid", {table});
        while (st.step()) {
            columns.append({st.value(0).toString(), st.value(1).toString(), st.value(2), st.value(3).toInt()});
            if (columns.back().pk > 0)
                ++keyColumns;
        }
    }
    QList<FieldDef> fields;
    for (const Column &c : std::as_const(columns)) {
        // The INTEGER PRIMARY KEY is the row id, numbered by the file: an AutoNumber.
        const bool counter =
            c.pk > 0 && keyColumns == 1 && c.type.trimmed().compare("INTEGER", Qt::CaseInsensitive) == 0;
        FieldDef field = FieldDef::fromDeclared(c.name, counter ? QString("COUNTER") : c.type, QVariant());
        // dflt_value is NULL when the column has no DEFAULT. Otherwise its SQL text is converted
        // with the field's type, which for a counter is the type derived from COUNTER.
        if (!c.defaultLiteral.isNull())
            field.defaultValue = FieldDef::defaultFromLiteral(c.defaultLiteral.toString(), field.type);
        fields.append(field);
    }
    return fields;
}

QList<SchemaReader::Index> SchemaReader::indexes(const QString &table) const
{
    QList<Index> list;
    {
        Statement st(m_conn,
                     "SELECT il.name, il.\"unique\", il.origin FROM pragma_index_list(?) AS il "
                     "LEFT JOIN sqlite_master AS m ON m.type = 'index' AND m.name = il.name ORDER BY m.rowid",
                     {table});
        while (st.step()) {
            Index index;
            index.storedName = st.value(0).toString();
            index.def.unique = st.value(1).toLongLong() != 0;
            index.origin = st.value(2).toString();
            list.append(index);
        }
    }
    const QString prefix = table + "__";
    for (Index &index : list) {
        Statement st(m_conn, "SELECT name FROM pragma_index_info(?) ORDER BY seqno", {index.storedName});
        while (st.step())
            index.columns << st.value(0).toString();
        // value(0) is an empty string when no column name was read for the index.
        index.def.field = index.columns.value(0);
        // Examples for table Orders: origin "pk" is reported as PrimaryKey, and "orders__ByDate"
        // as "ByDate" because the prefix is matched without regard to case. A name that is just
        // "Orders__", or one outside the scheme such as "sqlite_autoindex_Orders_1", keeps its
        // stored name.
        if (index.origin == "pk")
            index.def.name = "PrimaryKey";
        else if (index.storedName.startsWith(prefix, Qt::CaseInsensitive) && index.storedName.size() > prefix.size())
            index.def.name = index.storedName.mid(prefix.size());
        else
            index.def.name = index.storedName;
    }
    return list;
}

QString SchemaReader::storedIndexName(const QString &table, const QString &name)
{
    // The inverse of the prefix stripping in indexes(): table Orders and name ByDate give
    // "Orders__ByDate".
    return table + "__" + name;
}

} // namespace tarvonel::db
