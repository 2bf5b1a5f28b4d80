/*
 * Builds and fills the state behind a Recordset in one of two forms. A keyset recordset comes from
 * a plain one-table SELECT or a whole table. It keeps only the ordered row ids and reads values by
 * id on demand, through a batch cache that grows along a row-by-row walk and is dropped when the
 * connection's data stamp changes. Any other query is a snapshot whose rows are all read into
 * memory. load fills either form and places the cursor; place clears the edit buffer and the
 * cached row, and positionOf maps ids back to positions through a map rebuilt lazily after ids
 * change.
 */
#include "platform/db/recordsetimpl.h"

#include "platform/apperror.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/schemareader.h"
#include "platform/db/statement.h"

#include <QSet>
#include <algorithm>
#include <cstdlib>

namespace tarvonel::db {

std::unique_ptr<RecordsetImpl> RecordsetImpl::open(std::shared_ptr<Connection> conn, const QString &sql,
                                                   const QVariantList &params, bool readOnly)
{
    auto d = std::make_unique<RecordsetImpl>();
    d->conn = std::move(conn);
    d->sql = sql;
    d->params = params;

    const auto parts = PlainSelect::parse(sql);
    // The parameter count must equal the "?" count the parse found, or the query becomes a
    // snapshot. Example: "SELECT a, ? FROM t WHERE b = ? ORDER BY c" with two params gives
    // listParams [p0], keyParams [p1] and whereParams [p1].
    if (parts && parts->selectParams + parts->whereParams + parts->orderParams == params.size()) {
        d->select = *parts;
        d->listParams = params.mid(0, parts->selectParams);
        d->keyParams = params.mid(parts->selectParams);
        d->whereParams = params.mid(parts->selectParams, parts->whereParams);
        d->keySql = "SELECT rowid FROM " + parts->from;
        if (!parts->where.isEmpty())
            d->keySql += " WHERE " + parts->where;
        if (!parts->orderBy.isEmpty())
            d->keySql += " ORDER BY " + parts->orderBy;
        d->rowSql = "SELECT " + parts->selectList + " FROM " + parts->from + " WHERE rowid = ?";
        // The text always has MaxBatch placeholders; readBatch binds unused ones to Null, so one
        // text serves every batch size.
        d->batchSql = "SELECT rowid, " + parts->selectList + " FROM " + parts->from + " WHERE rowid IN (" +
                      QStringList(MaxBatch, QStringLiteral("?")).join(QLatin1Char(',')) + ")";
        // keySql with the select list added after rowid: "SELECT rowid FROM t WHERE x ORDER BY y"
        // becomes "SELECT rowid, <list> FROM t WHERE x ORDER BY y".
        d->rowsSql = "SELECT rowid, " + parts->selectList + d->keySql.mid(QStringLiteral("SELECT rowid").size());
        try {
            // Only a table with row ids, and both statements must prepare: a select-list alias used
            // in WHERE or ORDER BY cannot be walked by row id.
            if (d->conn->isRowidTable(parts->table, parts->schema)) {
                // The statements are only constructed, never stepped. Any error they throw leaves
                // keyset false, so the query is read as a snapshot.
                Statement keys(*d->conn, d->keySql, d->keyParams, Statement::Reuse::Yes);
                Statement row(*d->conn, d->rowSql, d->listParams + QVariantList{QVariant()}, Statement::Reuse::Yes);
                Statement batch(*d->conn, d->batchSql, d->listParams + QVariantList(MaxBatch, QVariant()),
                                Statement::Reuse::Yes);
                Statement rows(*d->conn, d->rowsSql, d->listParams + d->keyParams, Statement::Reuse::Yes);
                d->keyset = true;
            }
        } catch (const AppError &e) {
            // A locked database is passed on instead of quietly falling back to a snapshot.
            if (e.number() == AppError::Locked)
                throw;
        }
    }
    if (d->keyset) {
        // Only keyset recordsets are made updatable here; a snapshot never has the flag set here.
        d->updatable = !readOnly && d->conn->mode != Database::Mode::ReadOnly;
        try {
            // Called only for its possible throw: quoteIdentifier can fail on the table or schema
            // name.
            d->qualifiedTable();
        } catch (const AppError &) {
            d->updatable = false; // a name that cannot be quoted is not written to
        }
    }
    d->load();
    return d;
}

std::unique_ptr<RecordsetImpl> RecordsetImpl::openSnapshot(std::shared_ptr<Connection> conn, const QString &sql,
                                                           const QVariantList &params)
{
    auto d = std::make_unique<RecordsetImpl>();
    d->conn = std::move(conn);
    d->sql = sql;
    d->params = params;
    // No parsing is done, so the query is read whole into rows whatever its form.
    d->load();
    return d;
}

std::unique_ptr<RecordsetImpl> RecordsetImpl::openTable(std::shared_ptr<Connection> conn, const QString &table)
{
    const QString stored = SchemaReader(*conn).storedTableName(table);
    if (stored.isEmpty())
        throw AppError(AppError::TableNotFound, QString("The table '%1' does not exist.").arg(table), table);
    auto d = std::make_unique<RecordsetImpl>();
    d->conn = std::move(conn);
    d->keyset = true;
    d->tableType = true;
    d->updatable = d->conn->mode != Database::Mode::ReadOnly;
    // The name as stored is used, so the case-insensitive comparisons in readColumns and in the
    // schema lookups match it.
    d->select.table = stored;
    d->select.from = Database::quoteIdentifier(stored);
    d->select.selectList = "*";
    d->select.orderBy = "rowid";
    d->sql = "SELECT * FROM " + d->select.from;
    d->keySql = "SELECT rowid FROM " + d->select.from + " ORDER BY rowid";
    d->rowSql = "SELECT * FROM " + d->select.from + " WHERE rowid = ?";
    // rowsSql stays empty, so load always reads ids alone for a table, even when the table is
    // read-only.
    d->batchSql = "SELECT rowid, * FROM " + d->select.from + " WHERE rowid IN (" +
                  QStringList(MaxBatch, QStringLiteral("?")).join(QLatin1Char(',')) + ")";
    d->load();
    return d;
}

QString RecordsetImpl::qualifiedTable() const
{
    const QString table = Database::quoteIdentifier(select.table);
    // Qualified only when the SELECT named a schema.
    return select.schema.isEmpty() ? table : Database::quoteIdentifier(select.schema) + "." + table;
}

void RecordsetImpl::readColumns(const Statement &row)
{
    const ColumnInfo &info = row.columnInfo();
    names = info.names;
    declaredTypes = info.declaredTypes;
    byName = info.byName;
    targets.clear();
    targets.reserve(names.size());
    for (int i = 0; i < names.size(); ++i) {
        // A field targets a column only in a keyset recordset, and only when the field comes from
        // the recordset's own table. Expressions and every snapshot field get an empty target,
        // which setValue refuses.
        const bool fromTable = keyset && info.originTables.at(i).compare(select.table, Qt::CaseInsensitive) == 0;
        targets << (fromTable ? info.originNames.at(i) : QString());
    }
}

void RecordsetImpl::load()
{
    if (keyset) {
        {
            // The column list first: a requery after the table changed sees its new fields. A kept
            // statement learns of a change to the table only when it runs (no row has a Null id).
            Statement row(*conn, rowSql, listParams + QVariantList{QVariant()}, Statement::Reuse::Yes);
            row.step();
            readColumns(row);
        }
        // Cached rows belong to the old result, and the next read must count as a jump.
        dropBatch();
        std::vector<qint64> loaded;
        // Updatable recordsets and table-type ones, which have no rowsSql, read only the ids.
        if (updatable || rowsSql.isEmpty()) {
            Statement keys(*conn, keySql, keyParams, Statement::Reuse::Yes);
            while (keys.step())
                loaded.push_back(keys.value(0).toLongLong());
        } else {
            // A read-only recordset is mostly read from its first row on: the first batch of rows
            // comes with the row ids, in the same statement.
            batchStamp = conn->dataStamp();
            Statement keys(*conn, rowsSql, listParams + keyParams, Statement::Reuse::Yes);
            while (keys.step()) {
                const qint64 id = keys.value(0).toLongLong();
                // Only the first MaxBatch rows are kept; the ids of the rest still load.
                if (loaded.size() < size_t(MaxBatch))
                    batch.insert(id, keys.row(1));
                loaded.push_back(id);
            }
            // Half of MaxBatch, so a walk from the first row asks for a full MaxBatch rows at its
            // next miss (2 × MaxBatch/2).
            batchSize = MaxBatch / 2;
        }
        ids = std::move(loaded);
        // The position map is rebuilt on the next positionOf.
        positionsValid = false;
    } else {
        Statement st(*conn, sql, params, Statement::Reuse::Yes);
        QList<QVariantList> loaded;
        while (st.step())
            loaded.append(st.row());
        // The column names come from the same statement, after its rows.
        readColumns(st);
        rows = std::move(loaded);
    }
    noMatch = false;
    // An empty result leaves the cursor at EOF, which bof() and eof() both report for a count of
    // 0.
    if (count() > 0)
        place(State::Row, 0);
    else
        place(State::Eof, -1);
}

QString RecordsetImpl::nameKey(const QString &name)
{
    // Field names are plain ASCII nearly always: those are lowered here, letter by letter, which
    // is what toLower() gives them; any other name goes through toLower().
    const qsizetype size = name.size();
    qsizetype i = 0;
    for (; i < size; ++i) {
        const char16_t c = name.at(i).unicode();
        if (c >= 0x80)
            return name.toLower();
        if (c >= u'A' && c <= u'Z')
            break;
    }
    // No upper-case letter and nothing above ASCII: the name is already its own key.
    if (i == size)
        return name;
    // Copying starts at the first upper-case letter; a later character above ASCII still sends the
    // whole name through toLower(). Example: "OrderId" gives "orderid".
    QString key = name;
    QChar *out = key.data();
    for (; i < size; ++i) {
        const char16_t c = out[i].unicode();
        if (c >= 0x80)
            return name.toLower();
        if (c >= u'A' && c <= u'Z')
            out[i] = QChar(char16_t(c + (u'a' - u'A')));
    }
    return key;
}

int RecordsetImpl::columnIndex(const QString &name) const
{
    // The name is case-folded before the lookup; -1 when no field has it.
    return byName.value(nameKey(name), -1);
}

const QVariantList *RecordsetImpl::currentRow() const
{
    // A snapshot returns its stored row and needs a valid pos.
    if (!keyset)
        return &rows.at(pos);
    // A keyset reads the row once per placement and caches the result, even when the row is
    // missing, until place or edit clears cached.
    if (!cached) {
        current = batchRow();
        // An empty list stands for an id that reads no row; readBatch stores missing rows that
        // way.
        currentMissing = current.isEmpty();
        cached = true;
    }
    return currentMissing ? nullptr : &current;
}

void RecordsetImpl::dropBatch() const
{
    batch.clear();
    batchSize = 0;
    // lastRead -1 makes the next read count as a jump, so it reads a single row.
    lastRead = -1;
}

const QVariantList &RecordsetImpl::batchRow() const
{
    const qint64 id = ids.at(size_t(pos));
    // The batch is kept only while the connection's data stamp is usable and unchanged since the
    // batch was read.
    if (!batch.isEmpty() && (!batchStamp.usable || conn->dataStamp() != batchStamp)) {
        // The files have changed since: what was read may be out of date.
        batch.clear();
        batchSize = 0;
    }
    auto found = batch.constFind(id);
    if (found == batch.constEnd()) {
        readBatch();
        // After readBatch the id is always there, because the wanted ids start at pos and each one
        // is inserted, empty when missing.
        found = batch.constFind(id);
    }
    // Remembers pos so the next read can tell a one-step walk from a jump.
    lastRead = pos;
    return *found;
}

void RecordsetImpl::readBatch() const
{
    // A walk row by row reads ever larger batches in its direction; a jump reads its one row.
    const bool walking = lastRead >= 0 && std::abs(pos - lastRead) == 1;
    const int step = walking && pos < lastRead ? -1 : 1;
    // Batch sizes double along a walk (2, 4, 8, up to MaxBatch). Example: with batchSize 4, a step
    // from pos 10 to 11 reads the ids at 11 through 18, fewer near the end.
    const int size = walking ? std::min(MaxBatch, std::max(2, batchSize * 2)) : 1;
    QVariantList wanted;
    for (int p = pos; p >= 0 && p < count() && wanted.size() < size; p += step)
        wanted << ids.at(size_t(p));

    batch.clear();
    batchStamp = conn->dataStamp(); // before the read: a commit in between makes the stamp differ next time
    batchSize = int(wanted.size());
    // A single row goes through rowSql, whose one id placeholder fits exactly.
    if (wanted.size() == 1) {
        Statement st(*conn, rowSql, listParams + wanted, Statement::Reuse::Yes);
        batch.insert(wanted.first().toLongLong(), st.step() ? st.row() : QVariantList());
        return;
    }
    for (const QVariant &id : std::as_const(wanted))
        batch.insert(id.toLongLong(), QVariantList()); // rows another connection deleted stay empty
    // The unused placeholders are bound to Null, which match no rowid.
    Statement st(*conn, batchSql, listParams + wanted + QVariantList(MaxBatch - wanted.size(), QVariant()),
                 Statement::Reuse::Yes);
    while (st.step())
        batch.insert(st.value(0).toLongLong(), st.row(1));
}

QVariant RecordsetImpl::valueAt(int column) const
{
    // During an edit the buffer is read whatever the cursor state; an out-of-range column gives a
    // null QVariant.
    if (editMode != EditMode::None)
        return buffer.value(column);
    switch (state) {
    case State::Bof:
    case State::Eof:
        throw AppError(AppError::NoCurrentRecord, "No current record.");
    case State::Deleted:
        throw AppError(AppError::RecordDeleted, "Record is deleted.");
    case State::Row:
        break;
    }
    const QVariantList *row = currentRow();
    if (!row)
        throw AppError(AppError::RecordDeleted, "Record is deleted.");
    return row->value(column);
}

void RecordsetImpl::place(State newState, int newPos)
{
    // Cursor moves go through here. Each one ends the edit and forgets the cached row, so the next
    // currentRow reads again.
    editMode = EditMode::None;
    buffer.clear();
    dirty.clear();
    state = newState;
    pos = newPos;
    cached = false;
    current.clear();
}

int RecordsetImpl::positionOf(qint64 id) const
{
    // Rebuilt from ids on first use after being marked stale; after that, each lookup is a single
    // hash lookup. An id not in the recordset gives -1.
    if (!positionsValid) {
        positions.clear();
        positions.reserve(qsizetype(ids.size()));
        for (size_t i = 0; i < ids.size(); ++i)
            positions.insert(ids[i], int(i));
        positionsValid = true;
    }
    return positions.value(id, -1);
}

int RecordsetImpl::findMatching(int start, int step, const QString &criteria, const QVariantList &criteriaParams) const
{
    const int n = count();
    if (keyset) {
        // The criteria goes in parentheses on lines of its own, so an OR in it stays inside the
        // AND with the query's WHERE and a trailing "--" comment cannot swallow the closing
        // parenthesis.
        const QString condition = "(\n" + criteria + "\n)";
        const QString where = select.where.isEmpty() ? condition : "(" + select.where + ") AND " + condition;
        // An empty range finds nothing and runs no query.
        if (start < 0 || start >= n)
            return -1;
        // The query has no ORDER BY, so each hit is mapped to its position and only the nearest
        // one on the right side of start is kept.
        Statement st(*conn, "SELECT rowid FROM " + select.from + " WHERE " + where, whereParams + criteriaParams,
                     Statement::Reuse::Yes);
        // The nearest matching position from start on, in the direction of the find.
        int found = -1;
        while (st.step()) {
            const int position = positionOf(st.value(0).toLongLong());
            // Ids outside the recordset and positions behind start are skipped. Example: hits at
            // 1, 5 and 7, Next from pos 3 (start 4) gives 5, and Previous (start 2) gives 1.
            if (position < 0 || (step > 0 ? position < start : position > start))
                continue;
            if (found < 0 || (step > 0 ? position < found : position > found))
                found = position;
        }
        return found;
    }

    // A snapshot: each row's values are bound as the columns of a one-row table the criteria
    // is evaluated on. Text compares without regard to case, as on the tables.
    QStringList columns;
    QList<int> bound;
    QSet<QString> seen;
    for (int i = 0; i < names.size(); ++i) {
        // Only the first field of a name repeated without regard to case is bound, so the derived
        // table has no duplicate column names.
        if (seen.contains(nameKey(names.at(i))))
            continue;
        try {
            columns << "? COLLATE NOCASE AS " + Database::quoteIdentifier(names.at(i));
        } catch (const AppError &) {
            continue;
        }
        seen.insert(nameKey(names.at(i)));
        bound << i;
    }
    // With no usable field the criteria runs on no table at all: "SELECT 1 WHERE (...)".
    const QString from = columns.isEmpty() ? QString() : " FROM (SELECT " + columns.join(", ") + ")";
    Statement st(*conn, "SELECT 1" + from + " WHERE (\n" + criteria + "\n)",
                 QVariantList(bound.size(), QVariant()) + criteriaParams);
    for (int i = start; i >= 0 && i < n; i += step) {
        QVariantList values;
        for (int column : std::as_const(bound))
            values << rows.at(i).value(column);
        // Each row binds its values in bound order, then the criteria's params, matching the
        // placeholders' order.
        st.bind(values + criteriaParams);
        // A result row means the criteria held for this row's values.
        if (st.step())
            return i;
    }
    return -1;
}

} // namespace tarvonel::db
