#pragma once

#include "platform/currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace tarvonel {

namespace db {
class Database;
}

// Payments taken on the route: payment records (Order_Header rows marked Wand_Order, no lines)
// read, added and deleted in the local data database. A payment is written only under a number
// not yet used, in one transaction; a deletion touches only payment records.
class FieldPayments {
public:
    // The typed amount: blanks around it, an optional sign, digits with thousands separators and
    // one decimal point; rounded to cents half away from zero. Nothing for text that is not a number.
    static std::optional<Currency> parseAmount(const QString &typed);

    // The salesperson a payment is written for: salesmanNumber when it lies from 1 to 30, else 1;
    // the name is S_Desc of that Salesman row (" " for Null, "" when the row is missing).
    struct Salesperson {
        qint64 number = 1;
        QString name;
    };
    static Salesperson salesperson(db::Database &db, qint64 salesmanNumber);

    struct Payment {
        qint32 orderNumber = 0;
        qint32 customer = 0;
        QDate date;
        Currency amount;
        QString reference; // stored trimmed
        qint64 salesmanNumber = 0;
    };
    // Stores the payment record. A number already used by a row of Order_Header is refused
    // (AppError, duplicate key) and nothing is stored.
    static void add(db::Database &db, const Payment &payment);

    // Deletes the payment records of these numbers in one transaction; returns how many were
    // deleted (numbers of orders and of rows already gone are not counted).
    static int remove(db::Database &db, const QList<qint32> &orderNumbers);

    // The payment list: order number keys (payment records whose customer is in Customer, lowest
    // number first) and the row query for LazyRowsModel.
    static QString listKeySql();
    static QString listRowSql();
};

} // namespace tarvonel
