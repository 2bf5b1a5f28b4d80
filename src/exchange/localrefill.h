#pragma once

#include "exchange/sourcedatabase.h"
#include "exchange/updatescope.h"
#include "platform/db/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <utility>

namespace tarvonel {

// What a refill of the local data needs: the two databases, the scope the salesperson chose,
// the source's optional columns and the modes of the run.
struct RefillRequest {
    QString localDatabasePath;
    QString sourcePath; // the host database or the downloaded update database
    UpdateScope scope;
    SourceColumns sourceColumns;
    qint32 salesmanNumber = 0; // the one customer's number in point-of-sale mode
    bool posMode = false;
    bool routeMode = false;
    bool allowInactive = false;
    // Asked inside the transaction that replaces the local tables, before anything is emptied:
    // a text (the refusal) ends the refill there with every local table as it was.
    std::function<QString(db::Database &)> refusal;
    // Called inside that transaction once the local tables are refilled, before the commit: what
    // it writes is on file with the refilled tables or not at all. May be empty.
    std::function<void(db::Database &)> beforeCommit;
};

// How a refill ended.
struct RefillResult {
    qint64 customerTotal = 0;      // rows of the local Customer table afterwards
    qint64 itemTotal = 0;          // rows of the local Inventory table afterwards
    bool noCustomersFound = false; // the salesperson's selection found no customer
    QString refusal;               // the refusal that kept the local tables as they were
    // Tables whose source rows the local table refused (a key already present, a broken
    // rule), with the number of rows skipped.
    QList<std::pair<QString, qint64>> rejected;

    qint64 rejectedTotal() const;
};

// Replaces the master tables of the local data database with copies from the source.
// The source is read first, inside one short read, into a staging file beside the local
// database; the local tables are then emptied and refilled from it in one transaction, so
// a failure anywhere leaves every local table as it was. Every copy names its columns and
// runs as one set statement; rows the local table refuses are skipped and counted.
class LocalRefill {
public:
    using Progress = std::function<void(const QString &)>;

    explicit LocalRefill(RefillRequest request);

    // Opens the source read-only; throws the AppError of the open.
    void openSource();
    // Whether the source has an active customer of the salesperson (the check before a
    // salesperson's refill). Needs openSource().
    bool hasActiveCustomers();
    // The refill. Progress receives each status text before its group of statements.
    RefillResult run(const Progress &progress);

private:
    // One copy of a local table from the source.
    struct Copy {
        QString table;
        QStringList columns; // empty: every local column the source has too
        QString condition;   // on the source rows; empty for all
        QVariantList params;
    };

    // The local table a copy fills: its fields in stored order and the fields of its keys.
    struct LocalTable {
        QList<db::FieldDef> fields;
        QStringList keys;

        const db::FieldDef *field(const QString &name) const; // without regard to case
    };

    QList<Copy> customerCopies() const;
    QList<Copy> distributorCopies() const;
    QList<Copy> inventoryCopies(const QStringList &inventoryFields) const;
    QStringList customerTables() const;
    QStringList inventoryTables() const;

    // Stages the numbers of the customers to copy; false when there is none.
    bool stageSelection(db::Database &local);
    // Reads the source rows of one copy into the staging file, settling its columns.
    void stage(db::Database &local, Copy &copy, const LocalTable &table);
    // Appends the staged rows of one copy to the local table, counting the rows refused.
    static void insert(db::Database &local, const Copy &copy, const LocalTable &table, RefillResult &result);

    RefillRequest m_request;
    db::Database m_source;
    QStringList m_customerFields;
};

} // namespace tarvonel
