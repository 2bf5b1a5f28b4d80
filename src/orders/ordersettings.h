#pragma once

#include "platform/currency.h"

#include <QString>

namespace tarvonel {

namespace db {
class Database;
}

// The order screen's copies of the distributor's settings (table Settings) and of the New York
// cigarette stamp rates (table NYS_SalesTax), read when the order screen opens.
struct OrderSettings {
    QString pricingOption; // three-letter code; "JPX" is taken as "VRD"
    QString invoiceReport = QStringLiteral("invc01route");
    qint32 invoiceCopies = 0;
    bool bundleFlag = false;
    bool allowCash = false; // Flag01: cash invoices allowed
    bool cascadeFlag = false;
    qint16 overrideCopies = -1;
    bool addTaxCost = false;  // Text01 "1?": OTP taxes go into the line cost
    bool addTaxPrice = false; // Text01 "?1": OTP taxes go into the line price
    qint32 taxFreeState = 0;
    qint32 taxFreeCounty = 0;
    bool taxFreeCity = false;

    QString NYSDesc10;
    QString NYSDesc20;
    QString NYSDesc25;
    Currency NYSRate10; // tax per stamp
    Currency NYSRate20;
    Currency NYSRate25;

    bool isQem() const { return pricingOption == QLatin1String("QEM"); }

    // Reads the first row of Settings (none is error 3021, naming the table) and the first row
    // of NYS_SalesTax (none leaves the stamp descriptions empty and the rates 0).
    static OrderSettings read(db::Database &db);
    // The pricing code as the program uses it.
    static QString pricingCode(const QString &stored);
    // Text01 of exactly two characters: "1" first sets addTaxCost, "1" last sets addTaxPrice.
    static void applyText01(const QString &text01, bool &addTaxCost, bool &addTaxPrice);
};

} // namespace tarvonel
