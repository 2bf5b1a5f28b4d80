#include "orders/ordercontext.h"

#include "platform/apperror.h"
#include "platform/clock.h"
#include "platform/valueconversions.h"
#include "shared/sharedstate.h"

#include <QStringList>

namespace tarvonel {

namespace {

// The 21 tax amounts of a line: cigarette tax, other taxes 01 to 05 and the other-tobacco tax,
// each for state, county and city.
QString otherTaxesExpression()
{
    QStringList groups{QStringLiteral("Cigarette_Tax")};
    for (int i = 1; i <= 5; ++i)
        groups << QStringLiteral("Other_Tax%1").arg(i, 2, 10, QLatin1Char('0'));
    QStringList terms;
    for (const QString &group : groups) {
        for (const char *level : {"State", "County", "City"})
            terms << QStringLiteral("[%1_%2]").arg(group, QLatin1String(level));
    }
    for (const char *level : {"State", "County", "City"})
        terms << QStringLiteral("[OTP_Amount_%1]").arg(QLatin1String(level));
    return QLatin1Char('(') + terms.join(QLatin1Char('+')) + QLatin1Char(')');
}

} // namespace

OrderContext::OrderContext(const SharedState &state, CategoryTables &categoryTables, const Clock &clock)
    : m_tables(categoryTables)
    , m_state(state)
    , m_clock(clock)
{
}

void OrderContext::load()
{
    // A start-up that ended before it read the data folder leaves no path to open: say what to
    // do, as the start-up did, instead of naming a file ''.
    if (m_state.localDatabasePath.isEmpty())
        throw AppError(AppError::FileNotFound,
                       QStringLiteral("Data Path is not correct. Click 'Edit | Options'; set a valid data path; exit "
                                      "and restart the application."),
                       QStringLiteral("morvex_remote.mdb"));
    m_myDb = db::Database::open(m_state.localDatabasePath);
    m_settings = OrderSettings::read(m_myDb);
    m_invoiceDate = m_clock.today();
    m_tables.loadItemList(m_state.dataPath);
    m_tables.loadTaxRates(m_myDb);
}

void OrderContext::startupBuilds()
{
    auto snapshot = [this](const char *sql) { return m_myDb.openRecordset(QLatin1String(sql), {}, true); };
    m_rstSalesman = snapshot("Select * From Salesman");
    m_rstInvComponents = snapshot("Select * From Inventory_Components Order By Item_Number, Component_Number");
    m_rstOpenPromo = snapshot("Select * From Inventory_OpenPromo");
    m_rstInvPromo = snapshot("Select * From Inventory_Promotion");
    m_rstTaxrates = snapshot("Select * From TaxRates Order By TaxCode");
    m_tables.defaultTaxRate = m_rstTaxrates.findFirst(QStringLiteral("TaxCode = 1"))
                                  ? conv::toDouble(m_rstTaxrates.value(QStringLiteral("TaxRate")))
                                  : 0.0;
    m_rstTaxratesCounty = snapshot("Select * From TaxRates_County Order By TaxCode");
    m_rstTaxratesCity = snapshot("Select * From TaxRates_City Order By TaxCode");
    m_rstCustomer = m_myDb.openTable(QStringLiteral("Customer"));
    m_rstInputScreens =
        snapshot("SELECT InputScreens.Screen_Number, InputScreens.Line_Number, InputScreens.Item_Number, "
                 "Inventory.Description FROM InputScreens LEFT OUTER JOIN Inventory ON InputScreens.Item_Number = "
                 "Inventory.Item_Number ORDER BY InputScreens.Screen_Number, InputScreens.Line_Number");
    m_itemSource.open(m_myDb);
}

bool OrderContext::getCust(const QVariant &customerNumber)
{
    if (m_rstCustomer.seek(QStringLiteral("C_Number"), customerNumber))
        return true;
    // The recordset knows the customers of its open: one added since (a temporary customer of
    // the lookup's "Add New Customer", or by another copy of the program) is found once it has
    // read the table again.
    m_rstCustomer.requery();
    return m_rstCustomer.seek(QStringLiteral("C_Number"), customerNumber);
}

QString OrderContext::orderDetailSql(bool sortByLine)
{
    // SQLite cannot use an alias of the select list within the same list: the tax sum is
    // written out again for PriceNoTax.
    const QString taxes = otherTaxesExpression();
    return QStringLiteral("Select *, %1 as otherTaxes, ([Price] - %1) as PriceNoTax, [Quantity_Shipped] * [Price] "
                          "As Expr1 From Order_Detail Where Order_Number = ?")
               .arg(taxes) +
           linesSort(sortByLine);
}

QString OrderContext::linesSort(bool sortByLine)
{
    return sortByLine ? QStringLiteral(" Order By Line_Number")
                      : QStringLiteral(" Order by Sales_Category, Description");
}

QString OrderContext::customerMissingText(const QVariant &customerNumber)
{
    return QStringLiteral("FATAL ERROR - Customer ") + conv::toText(customerNumber) + QStringLiteral(" Not Found.");
}

} // namespace tarvonel
