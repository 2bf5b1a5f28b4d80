#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace tarvonel {

namespace db {
class Database;
class Recordset;
} // namespace db

// The fields of the order's customer row that line pricing and the tobacco taxes read.
struct PricingCustomer {
    qint64 number = 0;           // C_Number (currentCustomer)
    bool authorizedOnly = false; // C_AuthorizedOnly
    qint64 pricingAccount = 0;   // C_PricingAccount; Null reads as 0 (no pricing account)
    bool caseDiscount = false;   // C_CaseDiscount
    QString status;              // C_Status; Null reads as ""
    qint32 customerClass = 0;    // C_Class
    qint64 salesTaxCode = 0;     // C_SalesTaxCode: the state code of the OTP rates
    qint64 countyCode = 0;       // C_Field01
    qint64 cityCode = 0;         // C_Field02

    // Reads the fields by name without regard to case; a field the row lacks reads as Null.
    static PricingCustomer fromValues(const std::function<QVariant(const QString &)> &field);
    static PricingCustomer fromRecordset(const db::Recordset &row);
    // The customer's row, or nullopt when there is none.
    static std::optional<PricingCustomer> load(db::Database &db, qint64 customerNumber);
};

} // namespace tarvonel
