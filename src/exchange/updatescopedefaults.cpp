/*
 * Works out how the update's scope prompt opens from the options and the salesperson number,
 * builds the salesperson caption, and reads the typed since-date. forSalesperson and parseDate
 * touch no database. The path overload of salespersonCaption opens the local database read-only,
 * reads S_Desc, and hands the result to the other overload.
 */
#include "exchange/updatescopedefaults.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/valueconversions.h"
#include "shared/options.h"

#include <QRegularExpression>

namespace tarvonel {

UpdateScopeDefaults UpdateScopeDefaults::forSalesperson(const Options &options, qint32 salesmanNumber,
                                                        const QDate &today)
{
    UpdateScopeDefaults d;
    d.allCustomersChecked = options.chooseSalesmanAtStart;
    const QString &flags = options.salesmanLoadFlags;
    // The flags carry one character per salesperson 1 to 30; a shorter string never gives
    // a character beyond its end.
    if (flags != QString(30, QLatin1Char('1')) && salesmanNumber >= 1 && salesmanNumber <= 30 &&
        salesmanNumber <= flags.size()) {
        if (flags.at(salesmanNumber - 1) == QLatin1Char('0'))
            d.restricted = true;
        else
            d.allCustomersChecked = true;
    }
    // restrictSalesmanLoad restricts every salesperson. Any restriction clears the All Customers
    // check, overriding both chooseSalesmanAtStart and a flag.
    if (d.restricted || options.restrictSalesmanLoad) {
        d.restricted = true;
        d.allCustomersChecked = false;
    }
    // A historyDays of 30 gives the day 30 days before today, written month/day/year with
    // two-digit month and day.
    d.sinceText = today.addDays(-qint64(options.historyDays)).toString(QStringLiteral("MM/dd/yyyy"));
    return d;
}

QString UpdateScopeDefaults::salespersonCaption(qint32 salesmanNumber, const std::optional<QVariant> &description)
{
    const QString number = conv::zeroPad(QVariant(salesmanNumber), 2);
    if (!description)
        return number + QStringLiteral(" : Invalid Salesperson");
    return number + QStringLiteral(" : ") + conv::toText(*description).trimmed();
}

QString UpdateScopeDefaults::salespersonCaption(const QString &localDatabasePath, qint32 salesmanNumber)
{
    db::Database local = db::Database::open(localDatabasePath, db::Database::Mode::ReadOnly);
    db::Recordset row =
        local.openRecordset(QStringLiteral("SELECT S_Desc FROM Salesman WHERE S_Number = ?"), {salesmanNumber}, true);
    std::optional<QVariant> description;
    // With no row the description stays empty, which gives "Invalid Salesperson". A row whose
    // S_Desc is null still counts as found.
    if (!row.eof())
        description = row.value(QStringLiteral("S_Desc"));
    return salespersonCaption(salesmanNumber, description);
}

std::optional<QDate> UpdateScopeDefaults::parseDate(const QString &text)
{
    // The \2 back-reference makes both separators the same, so "1/2/24" matches and "1/2-24" does
    // not.
    static const QRegularExpression monthFirst(QStringLiteral(R"(^\s*(\d{1,2})([/.-])(\d{1,2})\2(\d{2}|\d{4})\s*$)"));
    static const QRegularExpression yearFirst(QStringLiteral(R"(^\s*(\d{4})([/.-])(\d{1,2})\2(\d{1,2})\s*$)"));
    QDate date;
    if (const auto m = monthFirst.match(text); m.hasMatch()) {
        int year = m.captured(4).toInt();
        // "5/6/29" gives 2029 and "5/6/30" gives 1930.
        if (m.captured(4).size() == 2)
            year += year >= 30 ? 1900 : 2000;
        date = QDate(year, m.captured(1).toInt(), m.captured(3).toInt());
    } else if (const auto y = yearFirst.match(text); y.hasMatch()) {
        date = QDate(y.captured(1).toInt(), y.captured(3).toInt(), y.captured(4).toInt());
    }
    // Parts out of range, such as month 13 or day 30 of February, make the QDate invalid. Text
    // that matches neither pattern leaves the date null, which is invalid too, so both give
    // nullopt.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace tarvonel
