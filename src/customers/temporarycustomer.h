#pragma once

#include <QString>
#include <QVariant>

namespace tarvonel {

namespace db {
class Database;
}

// A customer added in the field: checks the required fields and stores the row in the local
// Customer table under the next number above the temporary-customer start.
class TemporaryCustomer {
public:
    // Temporary customers are numbered from FirstNumber up.
    static constexpr qint64 FirstNumber = 9000001;

    QString name, coName, address, city, state, zip, phone, salesTaxNumber, cigtLicenseNumber, notes;
    // The tax codes chosen (their real values; 0 for none).
    QVariant stateTaxCode = 0, countyTaxCode = 0, cityTaxCode = 0;

    // The message of the first required field (name, address, city, state, zip) that is empty
    // once trimmed; "" when all are given.
    QString missingField() const;

    // The number the next temporary customer gets: one above the highest C_Number above
    // 9000000, or FirstNumber.
    static qint64 nextNumber(db::Database &db);

    // Stores the customer under nextNumber() in one transaction and returns the number. The
    // notes are stored trimmed and only when not blank; fields not named keep their defaults.
    qint64 add(db::Database &db) const;
};

} // namespace tarvonel
