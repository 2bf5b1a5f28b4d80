#pragma once

#include <QString>
#include <QVariant>

namespace tarvonel {

namespace db {
class Database;
class Recordset;
} // namespace db

// The five header lines the main menu shows for the distributor, formed from its row.
struct DistributorHeader {
    QString name;
    QString address1;
    QString address2;
    QString cityLine;
    QString phone;
    QVariant logo; // D_Logo as stored

    // Reads the first Distributor row of the local data database (error 3021 when there is none).
    static DistributorHeader read(db::Database &local);
    // Reads the first Distributor row at the recordset's cursor (error 3021 when there is none).
    static DistributorHeader fromRow(const db::Recordset &distributor);
    // "(abc) def-ghij" from a phone of 10 or more characters (last four after the dash);
    // one space for a shorter or Null phone.
    static QString formatPhone(const QVariant &phone);
    // City, state and postal code joined by two spaces each; a Null part adds nothing.
    static QString formatCityLine(const QVariant &city, const QVariant &state, const QVariant &zip);
};

} // namespace tarvonel
