/*
 * Builds a fresh database of unsent orders for benchmarks. layOutUnsentOrders makes the folder,
 * removes any previous file and announces the size. buildUnsentOrders then creates the database
 * from the host schema and fills it in one transaction.
 */
#include "support/unsentorders.h"

#include "platform/db/database.h"
#include "schema/baseschema.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace tarvonel::bench {

namespace {

void buildUnsentOrders(const QString &path, int orders, int linesPerOrder)
{
    db::Database local = db::Database::create(path);
    local.executeScript(schema::hostSchemaSql());
    db::Transaction transaction(local);
    // One customer per order, numbered from 1001, so order o belongs to customer 1000 + o.
    for (int c = 1; c <= orders; ++c)
        local.execute("INSERT INTO Customer (C_Number, C_Name) VALUES (?, ?)", {1000 + c, QString("STORE %1").arg(c)});
    for (int o = 1; o <= orders; ++o) {
        // Invoice number 0 marks the order as unsent. Orders whose number is not a multiple of 3
        // carry a message; the others have NULL.
        local.execute("INSERT INTO Order_Header (Order_Number, C_Number, Invoice_Number, Message) VALUES (?, ?, 0, ?)",
                      {o, 1000 + o, o % 3 ? QVariant(QString("DELIVER AFTER 10, REAR")) : QVariant()});
        for (int l = 1; l <= linesPerOrder; ++l) {
            local.execute("INSERT INTO Order_Detail (Order_Number, Line_Number, Item_Number, Description, Size, Pack, "
                          "Quantity_Ordered, Delivery_Code, Price, Taxable, Location, Sales_Category, Price_Class) "
                          "VALUES (?, ?, ?, ?, '12 OZ', 24, ?, ?, ?, ?, ?, ?, ?)",
                          {o, l, 10000 + (o * 37 + l * 11) % 5000, QString("ITEM %1, CASE").arg(l), (l % 4) + 0.5,
                           l % 5 ? QVariant("U") : QVariant(), 12.25 + l, l % 2, l % 7 ? 0 : 110, l % 12 + 1, l % 5});
        }
    }
    transaction.commit();
}

} // namespace

QString layOutUnsentOrders(const QString &root, QTextStream &out, int orders, int linesPerOrder)
{
    QDir().mkpath(root);
    const QString dbPath = root + "/morvex_remote.mdb";
    // The old file is removed first so the database is created empty.
    QFile::remove(dbPath);
    out << "Building " << orders << " orders of " << linesPerOrder << " lines in " << root << " ...\n";
    out.flush();
    buildUnsentOrders(dbPath, orders, linesPerOrder);
    return dbPath;
}

} // namespace tarvonel::bench
