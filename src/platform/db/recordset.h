#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

namespace tarvonel::db {

struct Connection;
struct RecordsetImpl;

// A cursor over the rows of a query. An updatable recordset holds only the row ids of its rows
// and reads the current row when the cursor moves, so a table of 50,000 items is never loaded
// whole.
class Recordset {
public:
    using Bookmark = qint64;

    Recordset();
    Recordset(Recordset &&) noexcept;
    Recordset &operator=(Recordset &&) noexcept;
    ~Recordset();

    bool isOpen() const;
    void close();
    bool isUpdatable() const;

    // After the open the cursor is on the first row; an empty recordset is at BOF and EOF at once.
    bool bof() const;
    bool eof() const;
    int recordCount() const;
    int absolutePosition() const; // -1 when BOF or EOF

    // moveNext past the last row gives EOF and movePrevious before the first gives BOF;
    // moveNext at EOF, movePrevious at BOF and moveFirst/moveLast on an empty recordset are
    // error 3021. A move drops an edit in progress.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    // Field access by name without regard to case; a Null field is a null QVariant.
    // An unknown field is error 3265; no current row is error 3021.
    QVariant value(const QString &field) const;
    QVariant value(int column) const;
    bool isNull(const QString &field) const { return value(field).isNull(); }
    QStringList fieldNames() const;
    bool hasField(const QString &field) const;

    // Finds among the recordset's rows, in its order. The criteria is a SQL condition with "?"
    // parameters, evaluated on the underlying table (recordsets over one table) or on the
    // snapshot's own columns (text compared without regard to case) ...
    bool findFirst(const QString &criteria, const QVariantList &params = {});
    bool findNext(const QString &criteria, const QVariantList &params = {});
    bool findPrevious(const QString &criteria, const QVariantList &params = {});
    bool findLast(const QString &criteria, const QVariantList &params = {});
    // ... or a predicate on the current row (any recordset). NoMatch leaves the cursor where it was.
    bool findFirst(const std::function<bool(const Recordset &)> &match);
    bool findNext(const std::function<bool(const Recordset &)> &match);
    bool noMatch() const;

    // Seek on a named single-field index of a table-type recordset: the first row whose
    // indexed field equals the key. False (noMatch()) leaves the cursor at EOF.
    bool seek(const QString &indexName, const QVariant &key);

    // Editing. addNew/edit start a buffer, setValue fills it, update writes it, cancel drops it.
    // addNew's buffer starts with the table's defaults; update() inserts only the fields that were
    // set. After update() the cursor stays on the row it was on (read again); a new row joins the
    // end of the recordset and lastModified() is its bookmark. Read-only recordsets give 3027,
    // setValue/update without addNew or edit 3020, a field that is an expression 3164.
    void addNew();
    void edit();
    void setValue(const QString &field, const QVariant &value);
    void update();
    void cancelUpdate();
    bool editing() const;
    // The cursor stays on the deleted row (value() is error 3167 "Record is deleted.") until it
    // moves; moveNext then goes to the row after it, movePrevious to the row before.
    void deleteCurrent();
    Bookmark lastModified() const;

    // A bookmark is the row id (a snapshot's: the position); an unknown one is error 3159.
    Bookmark bookmark() const;
    void setBookmark(Bookmark bookmark);

    // Re-runs the query; the cursor goes to the first row.
    void requery();

private:
    friend class Database;
    explicit Recordset(std::unique_ptr<RecordsetImpl> impl);
    std::unique_ptr<RecordsetImpl> m_impl;
};

} // namespace tarvonel::db
