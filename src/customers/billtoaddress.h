#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace tarvonel {

namespace db {
class Database;
}

// A customer's bill-to address: the first cust_shipto row of the customer (its name, care-of
// name, address, city, state and zip). Saving stores only the fields whose text changed, in
// one transaction; a failed save changes nothing stored and keeps what was loaded.
class BillToAddress {
public:
    struct Field {
        QString name; // the cust_shipto field
        int maxLength;
    };
    // C_name 30, C_Coname 25, C_Address 25, C_city 25, C_state 2, C_zip 10.
    static const QList<Field> &fields();

    // Reads the first row of the customer; false when the customer has none.
    bool load(db::Database &db, const QVariant &customerNumber);
    bool found() const { return m_rowId >= 0; }
    // The loaded texts, in the order of fields() (Null as "").
    const QStringList &values() const { return m_values; }

    // Stores the texts (in the order of fields()) that differ from the loaded ones; returns the
    // number of fields written. Errors (the row gone, the file locked) are thrown; nothing is then
    // stored and the loaded values stay.
    int save(db::Database &db, const QStringList &texts);

private:
    qint64 m_rowId = -1;
    QStringList m_values;
};

} // namespace tarvonel
