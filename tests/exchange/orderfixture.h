#pragma once

#include "platform/db/database.h"
#include "support/fixtures.h"

#include <QFile>
#include <QVariantMap>

namespace tarvonel::test {

// A local database with two customers and unsent, sent, Null-status, payment, empty and
// customer-less orders, whose lines cover every case of the order file's line format.
struct OrderFileFixture {
    FixtureFolders folders;
    db::Database local;

    OrderFileFixture();

    QVariant status(qint64 order);
    bool hasOrder(qint64 order);
    int lineCount(qint64 order);
    static QByteArray readFile(const QString &path);
    static QByteArray golden(const QString &name);
};

} // namespace tarvonel::test
