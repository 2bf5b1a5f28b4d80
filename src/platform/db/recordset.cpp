/*
 * Implements the public cursor on top of RecordsetImpl, which holds all of its state: row ids or
 * snapshot rows, cursor state and position, the edit buffer and the noMatch flag. Each method that
 * touches that state goes through checked() first. Moves, finds, seek, setBookmark and update all
 * end in RecordsetImpl::place, which also drops any edit in progress and the cached current row.
 * Editing runs addNew or edit, then setValue, then update or cancelUpdate. update writes through
 * SQL by row id on the recordset's connection and then places the cursor again so its row is
 * re-read.
 */
#include "platform/db/recordset.h"

#include "platform/apperror.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/recordsetimpl.h"
#include "platform/db/schemareader.h"
#include "platform/db/statement.h"

namespace tarvonel::db {

using State = RecordsetImpl::State;
using EditMode = RecordsetImpl::EditMode;

namespace {

[[noreturn]] void noCurrentRecord()
{
    throw AppError(AppError::NoCurrentRecord, "No current record.");
}

[[noreturn]] void recordDeleted()
{
    throw AppError(AppError::RecordDeleted, "Record is deleted.");
}

[[noreturn]] void itemNotFound(const QString &field)
{
    throw AppError(AppError::ItemNotFound, "Item not found in this collection.", field);
}

// A default-constructed, closed or moved-from recordset has a null impl, so any use of it gives
// ObjectClosed instead of a null dereference.
RecordsetImpl &checked(const std::unique_ptr<RecordsetImpl> &impl)
{
    if (!impl)
        throw AppError(AppError::ObjectClosed, "Object invalid or no longer set: the recordset is closed.");
    return *impl;
}

// Only recordsets marked updatable may write; the SQL goes with the error so the failing recordset
// can be told apart.
void checkUpdatable(const RecordsetImpl &d)
{
    if (!d.updatable)
        throw AppError(AppError::ReadOnly, "Cannot update. The database or object is read-only.", d.sql);
}

} // namespace

Recordset::Recordset() = default;
Recordset::Recordset(std::unique_ptr<RecordsetImpl> impl) : m_impl(std::move(impl))
{
}
Recordset::Recordset(Recordset &&) noexcept = default;
Recordset &Recordset::operator=(Recordset &&) noexcept = default;
Recordset::~Recordset() = default;

bool Recordset::isOpen() const
{
    return m_impl != nullptr;
}

void Recordset::close()
{
    m_impl.reset();
}

bool Recordset::isUpdatable() const
{
    return checked(m_impl).updatable;
}

// An empty recordset reports BOF whatever its state, except right after its last row was deleted:
// the state is still Deleted, so bof() and eof() are both false until the cursor moves.
bool Recordset::bof() const
{
    const RecordsetImpl &d = checked(m_impl);
    return d.state == State::Bof || (d.count() == 0 && d.state != State::Deleted);
}

bool Recordset::eof() const
{
    const RecordsetImpl &d = checked(m_impl);
    return d.state == State::Eof || (d.count() == 0 && d.state != State::Deleted);
}

int Recordset::recordCount() const
{
    return checked(m_impl).count();
}

// Positions are zero-based; a deleted row has no position either and gives -1.
int Recordset::absolutePosition() const
{
    const RecordsetImpl &d = checked(m_impl);
    return d.state == State::Row ? d.pos : -1;
}

void Recordset::moveFirst()
{
    RecordsetImpl &d = checked(m_impl);
    // place also ends any edit in progress, as every move does.
    if (d.count() == 0)
        noCurrentRecord();
    d.place(State::Row, 0);
}

void Recordset::moveLast()
{
    RecordsetImpl &d = checked(m_impl);
    if (d.count() == 0)
        noCurrentRecord();
    d.place(State::Row, d.count() - 1);
}

void Recordset::moveNext()
{
    RecordsetImpl &d = checked(m_impl);
    // eof() also covers an empty recordset, so moveNext there is NoCurrentRecord even when the
    // state is Bof.
    if (eof())
        noCurrentRecord();
    // After a delete the cursor stands where the next row now is.
    const int next = d.state == State::Bof ? 0 : d.state == State::Deleted ? d.pos : d.pos + 1;
    // Example: after deleting row 3 of 5, pos stays 3, and 3 < 4 rows, so the cursor lands on what
    // was row 4; at pos 4 with count 4 it lands on EOF with position -1.
    if (next < d.count())
        d.place(State::Row, next);
    else
        d.place(State::Eof, -1);
}

void Recordset::movePrevious()
{
    RecordsetImpl &d = checked(m_impl);
    if (bof())
        noCurrentRecord();
    // From EOF the previous row is the last one. From a deleted row at p it is p-1, the row before
    // it, because the erase only shifted later rows down.
    const int previous = d.state == State::Eof ? d.count() - 1 : d.pos - 1;
    if (previous >= 0)
        d.place(State::Row, previous);
    else
        d.place(State::Bof, -1);
}

QVariant Recordset::value(const QString &field) const
{
    const RecordsetImpl &d = checked(m_impl);
    // An unknown name fails before any state check, so it is ItemNotFound even with no current
    // row.
    const int column = d.columnIndex(field);
    if (column < 0)
        itemNotFound(field);
    return d.valueAt(column);
}

QVariant Recordset::value(int column) const
{
    const RecordsetImpl &d = checked(m_impl);
    // valueAt then reads the edit buffer during an edit, or the current row otherwise.
    if (column < 0 || column >= d.names.size())
        itemNotFound(QString::number(column));
    return d.valueAt(column);
}

QStringList Recordset::fieldNames() const
{
    return checked(m_impl).names;
}

bool Recordset::hasField(const QString &field) const
{
    return checked(m_impl).columnIndex(field) >= 0;
}

namespace {

enum class Direction { First, Next, Previous, Last };

// Where a find starts and which way it goes; start is out of range when nothing is left.
std::pair<int, int> findRange(const RecordsetImpl &d, Direction direction)
{
    const int n = d.count();
    switch (direction) {
    case Direction::First:
        return {0, 1};
    case Direction::Last:
        // On an empty recordset n-1 is -1, which is already out of range, so findLast finds
        // nothing.
        return {n - 1, -1};
    case Direction::Next:
        switch (d.state) {
        case State::Bof:
            return {0, 1};
        case State::Row:
            return {d.pos + 1, 1};
        case State::Deleted:
            // After a delete, pos already holds the row that followed the deleted one, so Next
            // starts there rather than one past it.
            return {d.pos, 1};
        case State::Eof:
            // From EOF, Next starts at n, so it finds nothing; Previous starts at the last row.
            return {n, 1};
        }
        break;
    case Direction::Previous:
        switch (d.state) {
        case State::Bof:
            return {-1, -1};
        case State::Row:
        case State::Deleted:
            return {d.pos - 1, -1};
        case State::Eof:
            return {n - 1, -1};
        }
        break;
    }
    // Reached only for a value outside the enum; start -1 matches nothing.
    return {-1, 1};
}

bool findByCriteria(RecordsetImpl &d, Direction direction, const QString &criteria, const QVariantList &params)
{
    const auto [start, step] = findRange(d, direction);
    // When nothing matches, the cursor and any edit stay as they were; only noMatch is set.
    const int found = d.findMatching(start, step, criteria, params);
    d.noMatch = found < 0;
    if (found >= 0)
        d.place(State::Row, found);
    return found >= 0;
}

} // namespace

bool Recordset::findFirst(const QString &criteria, const QVariantList &params)
{
    return findByCriteria(checked(m_impl), Direction::First, criteria, params);
}

bool Recordset::findNext(const QString &criteria, const QVariantList &params)
{
    return findByCriteria(checked(m_impl), Direction::Next, criteria, params);
}

bool Recordset::findPrevious(const QString &criteria, const QVariantList &params)
{
    return findByCriteria(checked(m_impl), Direction::Previous, criteria, params);
}

bool Recordset::findLast(const QString &criteria, const QVariantList &params)
{
    return findByCriteria(checked(m_impl), Direction::Last, criteria, params);
}

namespace {

bool findByPredicate(Recordset &rs, RecordsetImpl &d, Direction direction,
                     const std::function<bool(const Recordset &)> &match)
{
    // The predicate reads values through rs, so each candidate must be placed as the current row
    // before match runs. A failed search puts back the old state and position, but any edit is
    // still gone, because place clears it.
    const State oldState = d.state;
    const int oldPos = d.pos;
    const auto [start, step] = findRange(d, direction);
    for (int i = start; i >= 0 && i < d.count(); i += step) {
        d.place(State::Row, i);
        if (!d.currentRow())
            continue; // deleted by another connection
        if (match(rs)) {
            d.noMatch = false;
            return true;
        }
    }
    d.place(oldState, oldPos);
    d.noMatch = true;
    return false;
}

} // namespace

bool Recordset::findFirst(const std::function<bool(const Recordset &)> &match)
{
    return findByPredicate(*this, checked(m_impl), Direction::First, match);
}

bool Recordset::findNext(const std::function<bool(const Recordset &)> &match)
{
    return findByPredicate(*this, checked(m_impl), Direction::Next, match);
}

bool Recordset::noMatch() const
{
    return checked(m_impl).noMatch;
}

bool Recordset::seek(const QString &indexName, const QVariant &key)
{
    RecordsetImpl &d = checked(m_impl);
    if (!d.tableType)
        throw AppError(AppError::NotSupported,
                       "Operation is not supported for this type of object: Seek needs a table-type recordset.", d.sql);
    QString field;
    // When several indexes share the name, the last one read gives the field that the query
    // compares.
    for (const SchemaReader::Index &index : d.conn->tableIndexes(d.select.table))
        if (index.def.name.compare(indexName, Qt::CaseInsensitive) == 0 && index.origin != "u")
            field = index.def.field;
    if (field.isEmpty())
        throw AppError(AppError::NotAnIndex, QString("'%1' is not an index in this table.").arg(indexName),
                       d.select.table);

    const QString column = Database::quoteIdentifier(field);
    // Equal keys come back in rowid order, which is a table-type recordset's own order, so the
    // first id that positionOf finds is the earliest equal row.
    Statement st(*d.conn,
                 "SELECT rowid FROM " + d.select.from + " WHERE " + column + " = ? ORDER BY " + column + ", rowid",
                 {key}, Statement::Reuse::Yes);
    while (st.step()) {
        const int position = d.positionOf(st.value(0).toLongLong());
        if (position >= 0) { // a row added by another connection since the open is not in the recordset
            d.place(State::Row, position);
            d.noMatch = false;
            return true;
        }
    }
    // Unlike the finds, a failed seek moves the cursor to EOF.
    d.place(State::Eof, -1);
    d.noMatch = true;
    return false;
}

void Recordset::addNew()
{
    RecordsetImpl &d = checked(m_impl);
    checkUpdatable(d);
    // The buffer starts with the table's defaults, as the new row will get them.
    QHash<QString, QVariant> defaults;
    for (const FieldDef &f : d.conn->tableFields(d.select.table))
        defaults.insert(RecordsetImpl::nameKey(f.name), f.defaultValue);
    d.buffer.clear();
    // Fields with no target, such as expressions, start as Null. The others take the default of
    // their table column, matched by case-folded name.
    for (const QString &target : std::as_const(d.targets))
        d.buffer << (target.isEmpty() ? QVariant() : defaults.value(RecordsetImpl::nameKey(target)));
    // Nothing is dirty yet, so an update without any setValue inserts DEFAULT VALUES.
    d.dirty = QList<bool>(d.names.size(), false);
    d.editMode = EditMode::AddNew;
}

void Recordset::edit()
{
    RecordsetImpl &d = checked(m_impl);
    checkUpdatable(d);
    if (d.editMode != EditMode::None) {
        d.editMode = EditMode::None; // a new edit drops the one in progress
        // The current row is looked up again, through the batch and its stamp check, instead of
        // using the copy cached for the cursor.
        d.cached = false;
    }
    if (d.state == State::Deleted)
        recordDeleted();
    if (d.state != State::Row)
        noCurrentRecord();
    const QVariantList *row = d.currentRow();
    // A null row means the id no longer reads any row, so the edit fails as deleted.
    if (!row)
        recordDeleted();
    d.buffer = *row;
    d.dirty = QList<bool>(d.names.size(), false);
    d.editMode = EditMode::Edit;
}

void Recordset::setValue(const QString &field, const QVariant &value)
{
    RecordsetImpl &d = checked(m_impl);
    if (d.editMode == EditMode::None)
        throw AppError(AppError::NoEditInProgress, "Update or CancelUpdate without AddNew or Edit.", field);
    const int column = d.columnIndex(field);
    if (column < 0)
        itemNotFound(field);
    // An empty target marks a field that has no table column to write to.
    if (d.targets.at(column).isEmpty())
        throw AppError(AppError::FieldNotUpdatable, "Field cannot be updated.", field);
    // Every field of the recordset that writes to this column shows the new value.
    for (int i = 0; i < d.targets.size(); ++i)
        if (d.targets.at(i).compare(d.targets.at(column), Qt::CaseInsensitive) == 0) {
            d.buffer[i] = value;
            // Only the named field is marked dirty, so update writes the column once while every
            // alias shows the value. Example: fields a and b both come from column x;
            // setValue("b", 5) sets both to 5 but marks only b.
            d.dirty[i] = i == column;
        }
}

void Recordset::update()
{
    RecordsetImpl &d = checked(m_impl);
    if (d.editMode == EditMode::None)
        throw AppError(AppError::NoEditInProgress, "Update or CancelUpdate without AddNew or Edit.", d.sql);
    QStringList columns;
    QVariantList values;
    // Each dirty field gives one quoted column and its buffered value, in field order.
    for (int i = 0; i < d.names.size(); ++i)
        if (d.dirty.at(i)) {
            columns << Database::quoteIdentifier(d.targets.at(i));
            values << d.buffer.at(i);
        }

    if (d.editMode == EditMode::AddNew) {
        QString sql = "INSERT INTO " + d.qualifiedTable();
        if (columns.isEmpty()) {
            sql += " DEFAULT VALUES";
        } else {
            sql += " (" + columns.join(", ") + ") VALUES (" + QStringList(columns.size(), "?").join(", ") + ")";
        }
        // The new id is read from the RETURNING row. The new row joins the end of ids whatever the
        // query's WHERE or ORDER BY would say.
        Statement st(*d.conn, sql + " RETURNING rowid", values, Statement::Reuse::Yes);
        st.step();
        const qint64 id = st.value(0).toLongLong();
        st.run();
        d.ids.push_back(id);
        // The id map is extended in place only while it is current; otherwise positionOf rebuilds
        // it in full when next used.
        if (d.positionsValid)
            d.positions.insert(id, int(d.ids.size()) - 1);
        d.lastModified = id;
    } else {
        if (d.state != State::Row)
            noCurrentRecord();
        qint64 id = d.ids.at(size_t(d.pos));
        // With no field set nothing is written, yet lastModified still becomes this row.
        if (!columns.isEmpty()) {
            QStringList assignments;
            for (const QString &c : std::as_const(columns))
                assignments << c + " = ?";
            Statement st(*d.conn,
                         "UPDATE " + d.qualifiedTable() + " SET " + assignments.join(", ") +
                             " WHERE rowid = ? RETURNING rowid",
                         values + QVariantList{id}, Statement::Reuse::Yes);
            // No RETURNING row means no row has that id any more.
            if (!st.step())
                recordDeleted(); // another connection deleted it
            const qint64 newId = st.value(0).toLongLong();
            st.run();
            if (newId != id) { // the row id itself (an INTEGER PRIMARY KEY) was changed
                d.ids[size_t(d.pos)] = newId;
                // Every cached id-to-position pair is now suspect, so the map is rebuilt on its
                // next use.
                d.positionsValid = false;
                id = newId;
            }
        }
        d.lastModified = id;
    }
    // The cursor stays where it was; its row is read again.
    d.place(d.state, d.pos);
}

void Recordset::cancelUpdate()
{
    RecordsetImpl &d = checked(m_impl);
    d.editMode = EditMode::None;
    d.buffer.clear();
    d.dirty.clear();
}

bool Recordset::editing() const
{
    return checked(m_impl).editMode != EditMode::None;
}

void Recordset::deleteCurrent()
{
    RecordsetImpl &d = checked(m_impl);
    checkUpdatable(d);
    // Any edit is dropped before the checks, so even a delete that fails loses it.
    cancelUpdate();
    if (d.state == State::Deleted)
        recordDeleted();
    if (d.state != State::Row)
        noCurrentRecord();
    const qint64 id = d.ids.at(size_t(d.pos));
    Statement(*d.conn, "DELETE FROM " + d.qualifiedTable() + " WHERE rowid = ?", {id}, Statement::Reuse::Yes).run();
    // Later rows shift down one place. Deleting the last of 5 rows leaves pos 4 with count 4, so
    // moveNext then reaches EOF and movePrevious reaches row 3.
    d.ids.erase(d.ids.begin() + d.pos);
    d.positionsValid = false;
    d.place(State::Deleted, d.pos);
}

Recordset::Bookmark Recordset::lastModified() const
{
    const RecordsetImpl &d = checked(m_impl);
    // Empty until an update on this recordset sets it.
    if (!d.lastModified)
        noCurrentRecord();
    return *d.lastModified;
}

Recordset::Bookmark Recordset::bookmark() const
{
    const RecordsetImpl &d = checked(m_impl);
    if (d.state == State::Deleted)
        recordDeleted();
    if (d.state != State::Row)
        noCurrentRecord();
    // A keyset bookmark is the row id, so it still points at the same row after other rows are
    // inserted or deleted; a snapshot's bookmark is its position.
    return d.keyset ? d.ids.at(size_t(d.pos)) : Bookmark(d.pos);
}

void Recordset::setBookmark(Bookmark bookmark)
{
    RecordsetImpl &d = checked(m_impl);
    // A keyset bookmark is looked up by id; a snapshot's must be a position from 0 to count-1.
    const int position =
        d.keyset ? d.positionOf(bookmark) : (bookmark >= 0 && bookmark < d.count() ? int(bookmark) : -1);
    if (position < 0)
        throw AppError(AppError::InvalidBookmark, "Not a valid bookmark.");
    d.place(State::Row, position);
}

void Recordset::requery()
{
    // load re-reads the ids or rows, resets noMatch and places the cursor on the first row (or
    // EOF), which drops any edit.
    checked(m_impl).load();
}

} // namespace tarvonel::db
