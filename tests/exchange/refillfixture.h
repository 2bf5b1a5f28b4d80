#pragma once

#include "exchange/localrefill.h"
#include "platform/db/database.h"
#include "support/fixtures.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace tarvonel::test {

// A local data database and a host database, both upgraded as the program leaves them, with
// a few rows each: on the host salesperson 7 has customers 101 (active) and 102 (inactive),
// salesperson 8 has 201; items 1 and 2 are active, 3 inactive; item history of 101 from
// 2024-01-10 and 2024-02-20. The local file holds older rows that a refill replaces.
struct RefillFixture {
    FixtureFolders folders;

    RefillFixture();

    db::Database host() const { return db::Database::open(folders.hostDatabasePath()); }
    db::Database local() const { return db::Database::open(folders.localDatabasePath()); }

    // A request on the fixture's files for salesperson 7, since 2024-02-01.
    RefillRequest request() const;

    // The values of one column of a local table, in stored order, as text.
    QStringList column(const QString &table, const QString &field) const;
    // Every row of every master table of the local file, as text, for before/after comparisons.
    QStringList snapshot() const;
};

} // namespace tarvonel::test
