#pragma once

#include "platform/currency.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace tarvonel {

namespace db {
class Database;
}

// What the receivables viewer shows of a customer: its account lines from Customer, and what it
// lists of the customer's Cust_Receivables rows and what it sums:
// invoices, credits and adjustments (every type but "C") and payments (type "C", either case),
// all of them or only those with an open balance, and the balance due. A row without a type is
// in neither list. Balances are Amount - Applied summed exactly, Null counting as 0.
namespace Receivables {

// The customer's lines at the head of the viewer, as text (Null as "").
struct Account {
    QString number;
    QString name;
    QString address;
    QString city;
    QString state;
    QString zip;
};

// The customer's account lines; none when the Customer table has no such customer.
std::optional<Account> account(db::Database &db, const QVariant &customer);

enum class List { Items, Payments };
enum class View { All, UnappliedOnly };
enum class Order { Date, DateThenInvoice };

// The condition (one "?" for the customer number) and ORDER BY terms of a list, on table alias r.
QString condition(List list, View view);
QString orderBy(Order order);

// The sum of Amount - Applied over the rows of a list; none when an amount of the rows, or the
// sum, lies beyond what money can hold (a damaged host row).
std::optional<Currency> sum(db::Database &db, const QVariant &customer, List list, View view);
// The balance due of the two sums: none when either is none or their total lies beyond money.
std::optional<Currency> balanceDue(std::optional<Currency> items, std::optional<Currency> payments);

// The balance due as shown: "$1,234.50", or the absolute value in parentheses when negative
// ("($75.00)"); an amount beyond money is marked as the grids mark it ("#####").
QString balanceDueText(std::optional<Currency> balance);

} // namespace Receivables
} // namespace tarvonel
