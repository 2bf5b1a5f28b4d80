#pragma once

#include "orders/quickentrycriteria.h"
#include "platform/db/database.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace tarvonel {

// The scratch table Inventory_Tmp of a quick-entry grid: one row per listed item, copied from
// Inventory, with the text the salesperson types (Qty2). The table lives in temp.mdb of the
// program folder (the plain grid) or in the local data database (the grid with history); either
// way it is reached through one connection to the local data database, with temp.mdb attached.
class QuickEntryTable {
public:
    enum class Place { TempDatabase, LocalDatabase };

    // A typed row as posting reads it.
    struct TypedRow {
        qint64 rowId = 0;
        qint64 itemNumber = 0;
        QString qty2;
        QString description;
    };

    // What a typed text stands for: the quantity text with the code letters cut off, and the
    // letters. quantity is the number when the rest is numeric, else 0 with numeric false.
    struct Entry {
        double quantity = 0;
        bool numeric = false;
        QString dChar;
        QString dChar2;
    };

    static inline const QString TempDatabaseName = QStringLiteral("temp.mdb");
    static inline const QString TableName = QStringLiteral("Inventory_Tmp");

    // Opens the local data database and, for TempDatabase, attaches the scratch database at
    // tempDatabasePath (a missing file is error 3024).
    QuickEntryTable(const QString &localDatabasePath, Place place, const QString &tempDatabasePath = {});

    db::Database &database() { return m_db; }
    Place place() const { return m_place; }
    // The table's name as written in statements, with its database.
    QString qualifiedName() const;

    // Empties the table.
    void setupTemp();
    // Copies the items the criteria select into the table (in description or sort-number order);
    // with a history customer only items the customer has bought, each once. Returns the rows copied.
    int reLoad(const QuickEntryCriteria &criteria, bool alphabetic);
    // The rows with typed text, in description order whatever the grid shows.
    QList<TypedRow> typedRows();
    bool hasTypedRows();
    // Clears the typed text of a row once it has been posted, so that posting again after an
    // error does not post it twice.
    void clearTyped(qint64 rowId);

    // The vendor line of an item: "Vendor:  " and the vendor's description, then "  | " and the
    // vendor's item code when it has one; "Vendor:  N/A" without a vendor row.
    static QString vendorLine(db::Database &db, const QVariant &itemNumber);

    // Splits a typed text: a trailing "UT" is a unit sale with the second code T; a trailing
    // D, M, P, T, C, U, F, N or O is a code letter (dChar2 keeps the last two characters);
    // anything else leaves both codes empty. Letters count in any case.
    static Entry splitEntry(const QString &typed);
    // With unit verification on, a typed text ending in U is refused for an item without unit
    // pricing (its unit upcharge and unit price both 0 or Null).
    static bool unitEntryRefused(bool unitVerify, const QString &typed, const QVariant &counted,
                                 const QVariant &unitPrice);

private:
    db::Database m_db;
    Place m_place;
};

} // namespace tarvonel
