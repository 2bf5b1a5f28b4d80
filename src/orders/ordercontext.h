#pragma once

#include "orders/categorytables.h"
#include "orders/itemsource.h"
#include "orders/ordersettings.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace tarvonel {

class Clock;
struct SharedState;

// The context in which the order screen enters and prices every line: the local data database,
// the copies of the distributor's settings, the category tables, the long-lived lookup
// recordsets, the item source, and the customer of the open order. Nothing here writes to a table.
class OrderContext {
public:
    OrderContext(const SharedState &state, CategoryTables &tables, const Clock &clock);
    // The item source and the open order keep references into the context: it stays in place.
    OrderContext(const OrderContext &) = delete;
    OrderContext &operator=(const OrderContext &) = delete;

    // The context part of the order screen's load: opens the local data database (a missing file
    // is error 3024), reads the settings and stamp copies (no Settings row: error 3021), takes
    // today as the invoice date, and reads the category items and the category tax rates.
    void load();
    // Opens the lookup recordsets, reads the default tax rate (0 when there is no tax code 1)
    // and opens the item source.
    void startupBuilds();
    // Positions rstCustomer on the customer, also one added to the table after the open; false
    // when there is no such customer. The
    // customer's other-tobacco tax rows are read from this row by the order's pricing
    // (OrderPricing, into its OtpRateTables), the one place they are read.
    bool getCust(const QVariant &customerNumber);

    // The query of an order's lines with its three computed columns (otherTaxes, PriceNoTax,
    // Expr1), ordered by line number or by category and description; "?" is the order number.
    static QString orderDetailSql(bool sortByLine);
    // The sort of an order's lines, as every query of them ends: by line number, or by category
    // and description.
    static QString linesSort(bool sortByLine);
    // The text of the message shown when the open order's customer is missing.
    static QString customerMissingText(const QVariant &customerNumber);

    const SharedState &state() const { return m_state; }

    // The local data database of the order.
    db::Database &myDb() { return m_myDb; }
    // The copies of the distributor's settings read by load.
    OrderSettings &settings() { return m_settings; }
    const OrderSettings &settings() const { return m_settings; }
    CategoryTables &tables() { return m_tables; }
    // Today, as the load took it: the date of every invoice of this screen.
    QDate invoiceDate() const { return m_invoiceDate; }

    // The lookup recordsets opened by startupBuilds; callers move their cursors.
    db::Recordset &rstSalesman() { return m_rstSalesman; }
    db::Recordset &rstInvComponents() { return m_rstInvComponents; }
    db::Recordset &rstOpenPromo() { return m_rstOpenPromo; }
    db::Recordset &rstInvPromo() { return m_rstInvPromo; }
    db::Recordset &rstTaxrates() { return m_rstTaxrates; }
    db::Recordset &rstTaxratesCounty() { return m_rstTaxratesCounty; }
    db::Recordset &rstTaxratesCity() { return m_rstTaxratesCity; }
    db::Recordset &rstCustomer() { return m_rstCustomer; } // table Customer, sought on its index C_Number
    db::Recordset &rstInputScreens() { return m_rstInputScreens; }
    ItemSource &itemSource() { return m_itemSource; } // the current item of line entry and pricing

private:
    db::Database m_myDb;
    OrderSettings m_settings;
    CategoryTables &m_tables;
    QDate m_invoiceDate;

    db::Recordset m_rstSalesman;
    db::Recordset m_rstInvComponents;
    db::Recordset m_rstOpenPromo;
    db::Recordset m_rstInvPromo;
    db::Recordset m_rstTaxrates;
    db::Recordset m_rstTaxratesCounty;
    db::Recordset m_rstTaxratesCity;
    db::Recordset m_rstCustomer;
    db::Recordset m_rstInputScreens;
    ItemSource m_itemSource;

    const SharedState &m_state;
    const Clock &m_clock;
};

} // namespace tarvonel
