#pragma once

#include "platform/db/connection.h"
#include "platform/db/plainselect.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace tarvonel::db {

class Statement;

// The state behind a Recordset: either the row ids of a one-table query (keyset, the current
// row read when needed) or the rows of any other query (snapshot), with the cursor and the
// edit buffer. A keyset reads its rows a batch at a time when the cursor walks them; a batch
// serves its rows as long as the files hold what they held when it was read.
struct RecordsetImpl {
    static constexpr int MaxBatch = 64;

    enum class State { Bof, Row, Eof, Deleted };
    enum class EditMode { None, AddNew, Edit };

    static std::unique_ptr<RecordsetImpl> open(std::shared_ptr<Connection> conn, const QString &sql,
                                               const QVariantList &params, bool readOnly);
    static std::unique_ptr<RecordsetImpl> openSnapshot(std::shared_ptr<Connection> conn, const QString &sql,
                                                       const QVariantList &params);
    static std::unique_ptr<RecordsetImpl> openTable(std::shared_ptr<Connection> conn, const QString &table);

    // Runs the query again (row ids or rows) and puts the cursor on the first row.
    void load();
    int count() const { return keyset ? int(ids.size()) : int(rows.size()); }
    // Case-insensitive; -1 when the recordset has no such field.
    int columnIndex(const QString &name) const;
    // The key a field name is found by without regard to case: the name in lower case.
    static QString nameKey(const QString &name);
    // The current row's values; nullptr when another connection deleted the row.
    const QVariantList *currentRow() const;
    // The value the cursor shows (the edit buffer while editing); throws 3021/3167.
    QVariant valueAt(int column) const;
    // Moves the cursor (the edit in progress is dropped).
    void place(State newState, int newPos);
    // The position of a row id in the keyset; -1 when it is not there.
    int positionOf(qint64 id) const;
    // The first position from `start` on, going by `step` (1 or -1), whose row meets the criteria
    // (an SQL condition with "?" parameters); -1 when none does.
    int findMatching(int start, int step, const QString &criteria, const QVariantList &params) const;
    QString qualifiedTable() const;

    std::shared_ptr<Connection> conn;
    bool keyset = false;
    bool updatable = false;
    bool tableType = false;
    QString sql;
    QVariantList params;

    // Keyset
    PlainSelect select;
    QVariantList listParams;  // the select list's
    QVariantList keyParams;   // WHERE's and ORDER BY's
    QVariantList whereParams; // WHERE's alone
    QString keySql;
    QString rowSql;
    QString batchSql; // rowid and the select list of MaxBatch row ids
    QString rowsSql;  // rowid and the select list of every row, in order (read-only recordsets)
    std::vector<qint64> ids;
    mutable QHash<qint64, int> positions;
    mutable bool positionsValid = false;

    // Snapshot
    QList<QVariantList> rows;

    QStringList names;
    QHash<QString, int> byName; // lower-case name -> first column of that name
    QStringList targets;        // the table column each field writes to; empty when it cannot be written
    QStringList declaredTypes;

    State state = State::Bof;
    int pos = -1;
    mutable bool cached = false;
    mutable bool currentMissing = false;
    mutable QVariantList current;

    EditMode editMode = EditMode::None;
    QVariantList buffer;
    QList<bool> dirty;
    std::optional<qint64> lastModified;
    bool noMatch = false;

    // The batch of rows read last: row id -> its values (an empty list: no longer there).
    mutable QHash<qint64, QVariantList> batch;
    mutable DataStamp batchStamp;
    mutable int lastRead = -1; // the position of the row read last
    mutable int batchSize = 0; // the size of the last batch read

private:
    void readColumns(const Statement &row);
    // The batch row of the current row, read with the rows after (or before) it when missing.
    const QVariantList &batchRow() const;
    void readBatch() const;
    void dropBatch() const;
};

} // namespace tarvonel::db
