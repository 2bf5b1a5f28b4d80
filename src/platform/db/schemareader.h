#pragma once

#include "platform/db/fielddef.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tarvonel::db {

struct Connection;

// Reads table definitions from an open file: tables, fields in stored order, and indexes
// under the names they have within their table (index N of table T is stored as T__N).
class SchemaReader {
public:
    // One index of a table as the file stores it.
    struct Index {
        IndexDef def;       // reported name, first column, unique
        QString storedName; // the index's name in the file
        QStringList columns;
        QString origin; // "c" created, "u" UNIQUE constraint, "pk" primary key
    };

    explicit SchemaReader(Connection &conn) : m_conn(conn) {}

    QStringList tableNames() const;
    // The stored name of a table matched without regard to case; empty when there is none.
    QString storedTableName(const QString &table) const;
    QList<FieldDef> fields(const QString &table) const;
    QList<Index> indexes(const QString &table) const;

    // The stored name of index `name` of `table`.
    static QString storedIndexName(const QString &table, const QString &name);

private:
    Connection &m_conn;
};

} // namespace tarvonel::db
