#include "exchange/routeorderlinephase.h"

#include "exchange/progressreport.h"
#include "exchange/routelinefigures.h"
#include "exchange/routeuploadsession.h"
#include "platform/currency.h"
#include "platform/db/fielddef.h"
#include "platform/db/namedcolumns.h"
#include "platform/db/statement.h"
#include "platform/prompts.h"
#include "platform/valueconversions.h"
#include "shared/sharedstate.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace tarvonel {

namespace {

const QStringList TrackingColumns = {"C_Number",
                                     "Item_Number",
                                     "Quantity_Shipped",
                                     "Quantity_Ordered",
                                     "WarehouseID",
                                     "Invoice_Date",
                                     "Invoice_Number",
                                     "Delivery_Code",
                                     "Credit_ReturnToStock",
                                     "Price",
                                     "Cost",
                                     "NetCost",
                                     "Taxable",
                                     "Tax_State",
                                     "Tax_County",
                                     "Tax_City",
                                     "Tax_Info",
                                     "OTP_State_Code",
                                     "OTP_County_Code",
                                     "OTP_City_Code",
                                     "Sales_Cat",
                                     "OTP_Level"};

// The inventory_history counters a line moves, in the order of historyChange's values.
const QStringList HistoryCounters = {"Week01",       "Units_Ytd",        "Sales_MTD",        "Sales_YTD",
                                     "Cost_MTD",     "Cost_YTD",         "Month_Sales",      "Month_Returns",
                                     "Units_Week01", "Broken_Units_WTD", "Broken_Units_MTD", "Broken_Units_YTD"};
using Counters = std::array<double, 12>;

Counters historyChange(const RouteLineFigures::History &h)
{
    return {h.week01,     h.unitsYtd,     h.salesMtd,    h.salesMtd,    h.costMtd,     h.costMtd,
            h.monthSales, h.monthReturns, h.brokenUnits, h.brokenUnits, h.brokenUnits, h.brokenUnits};
}

// A stored figure as an SQL sum takes it: Null as 0, text as the number it reads as.
QString counterValue(const QString &column)
{
    const QString c = db::Database::quoteIdentifier(column);
    return "CASE WHEN typeof(" + c + ") IN ('text', 'blob') THEN " + c + " + 0.0 ELSE IFNULL(" + c + ", 0) END";
}

// The fields of an invoiced order that its lines take to the host.
struct Order {
    enum Field { Number, Customer, Invoice, Warehouse, Date, TaxCode, CountyCode, CityCode };
    static QStringList names()
    {
        return {"Order_Number", "C_Number", "Invoice_Number", "S_Number",
                "Order_Date",   "TaxCode",  "countyCode",     "cityCode"};
    }
};

// An order line as the phase writes it: its figures' input and the fields copied as stored.
struct OrderLine {
    qint64 item = 0;
    QVariant itemNumber, deliveryCode, creditReturnToStock, taxable, salesCategory, otpLevel;
    RouteLineFigures::Line line;
};

// The lines of one order, in stored order, read through one prepared query.
class OrderLineReader {
public:
    explicit OrderLineReader(db::Database &db)
        : m_lines(db, "local", "Order_Detail", names(), "WHERE Order_Number = ? ORDER BY rowid")
    {
    }

    std::vector<OrderLine> read(qint64 orderNumber)
    {
        std::vector<OrderLine> lines;
        m_lines.bind({orderNumber});
        while (m_lines.step())
            lines.push_back(current());
        m_lines.bind({QVariant()}); // done reading before the order's lines are deleted
        return lines;
    }

private:
    enum Field {
        ItemNumber,
        DeliveryCode,
        SalesCategory,
        QuantityShipped,
        QuantityOrdered,
        Pack,
        Price,
        Cost,
        NetCost,
        OffInvoiceAmount,
        OffInvoiceCost,
        Taxable,
        CreditReturnToStock,
        OtpLevel,
        TaxAddedToPrice,
        TaxAddedToCost,
        OtpAmounts,                // state, county, city
        TaxGroups = OtpAmounts + 3 // cigarette, other 01 .. 05; each state, county, city
    };

    static QStringList names()
    {
        QStringList names = {"Item_Number",
                             "Delivery_Code",
                             "Sales_Category",
                             "Quantity_Shipped",
                             "Quantity_Ordered",
                             "Pack",
                             "Price",
                             "Cost",
                             "NetCost",
                             "OffInvoice_Amount",
                             "OffInvoice_Cost",
                             "Taxable",
                             "Credit_ReturnToStock",
                             "OTP_Level",
                             "TaxAddedToPrice",
                             "TaxAddedToCost"};
        const QStringList levels = {"State", "County", "City"};
        for (const QString &level : levels)
            names << "OTP_Amount_" + level;
        for (int g = 0; g < 6; ++g)
            for (const QString &level : levels)
                names << (g == 0 ? QString("Cigarette_Tax_") : QString("Other_Tax0%1_").arg(g)) + level;
        return names;
    }

    Currency money(int field) const { return Currency::fromVariant(m_lines.value(field)); }

    OrderLine current() const
    {
        OrderLine l;
        l.itemNumber = m_lines.value(ItemNumber);
        l.item = conv::toLong(l.itemNumber);
        l.deliveryCode = m_lines.value(DeliveryCode);
        l.creditReturnToStock = m_lines.value(CreditReturnToStock);
        l.taxable = m_lines.value(Taxable);
        l.salesCategory = m_lines.value(SalesCategory);
        l.otpLevel = m_lines.value(OtpLevel);

        RouteLineFigures::Line &line = l.line;
        line.deliveryCode = conv::toText(l.deliveryCode).trimmed();
        line.salesCategory = conv::toLong(l.salesCategory);
        line.quantityShipped = conv::toDouble(m_lines.value(QuantityShipped));
        line.quantityOrdered = conv::toDouble(m_lines.value(QuantityOrdered));
        line.pack = conv::toDouble(m_lines.value(Pack));
        line.price = money(Price);
        line.cost = money(Cost);
        line.netCost = money(NetCost);
        line.offInvoiceAmount = money(OffInvoiceAmount);
        line.offInvoiceCost = money(OffInvoiceCost);
        for (int i = 0; i < 3; ++i)
            line.otpAmounts[size_t(i)] = money(OtpAmounts + i);
        for (int g = 0; g < 6; ++g)
            for (int i = 0; i < 3; ++i)
                line.taxGroups[size_t(g)][size_t(i)] = money(TaxGroups + 3 * g + i);
        line.otpLevel = conv::toLong(l.otpLevel);
        line.taxAddedToPrice = m_lines.value(TaxAddedToPrice);
        line.taxAddedToCost = m_lines.value(TaxAddedToCost);
        line.creditReturnToStock = conv::toBool(l.creditReturnToStock);
        return l;
    }

    db::NamedColumns m_lines;
};

// The rows of one host table that the day's items change, one per item: read by a prepared
// query at the item's first line, kept in memory while the lines change them.
template <typename Row> class ItemRows {
public:
    ItemRows(db::Database &db, const QString &readSql) : m_read(db, readSql, QVariantList(readSql.count('?'))) {}

    // The item's row; at its first line `read(row, query)` fills it from the query's row, when
    // the table has one, for the key `key`.
    template <typename Read> Row &of(qint64 item, const QVariantList &key, Read read)
    {
        const auto found = m_at.constFind(item);
        if (found != m_at.cend())
            return m_rows[*found];
        Row row;
        m_read.bind(key);
        if (m_read.step())
            read(row, m_read);
        m_read.bind(QVariantList(key.size())); // done reading before the rows change
        m_at.insert(item, m_rows.size());
        m_rows.push_back(row);
        return m_rows.back();
    }
    // Every row taken, in the order the items first came; once they are sorted, of() is done.
    std::vector<Row> &rows() { return m_rows; }

private:
    db::Statement m_read;
    std::vector<Row> m_rows;
    QHash<qint64, size_t> m_at;
};

// Each item's sales history and truck or warehouse stock as the day's lines leave them: a row
// is read at the item's first line, every line's change is applied in line order to what the
// line before left (as the row would have changed line by line) and each row is written once,
// at the end. New truck rows are added in the order their items first came.
class ItemTotals {
public:
    explicit ItemTotals(RouteUploadSession &session)
        : m_session(session)
        , m_db(session.db())
        , m_salesman(session.state().salesmanNumber)
        , m_history(m_db, historyReadSql())
        , m_truck(m_db, "SELECT rowid, " + counterValue("OnHand") + ", " + counterValue("OnHandUnits") +
                            " FROM main.inventory_salesman WHERE S_Number = ? AND Item_Number = ? ORDER BY rowid "
                            "LIMIT 1")
        , m_warehouse(m_db, "SELECT rowid, Inventory_Onhand, Inventory_UnitsOnHand, Pack FROM main.Inventory "
                            "WHERE Item_Number = ? ORDER BY rowid LIMIT 1")
    {
    }

    // The truck's stock of the item, less the line; a row of its own when the truck has none yet.
    void takeTruckStock(qint64 item, const RouteLineFigures &figures)
    {
        Truck &truck = m_truck.of(item, {m_salesman, item}, [](Truck &t, const db::Statement &row) {
            t.row = row.value(0).toLongLong();
            t.stock = {row.value(1).toDouble(), row.value(2).toDouble()};
        });
        truck.item = item;
        const RouteLineFigures::Stock taken = figures.truckTaken();
        truck.stock.onHand = truck.stock.onHand - taken.onHand;
        truck.stock.unitsOnHand = truck.stock.unitsOnHand - taken.unitsOnHand;
    }

    void addHistory(qint64 item, const RouteLineFigures &figures)
    {
        History &history = m_history.of(item, {item}, [](History &h, const db::Statement &row) {
            h.row = row.value(0).toLongLong();
            for (size_t c = 0; c < h.counters.size(); ++c)
                h.counters[c] = row.value(int(c) + 1).toDouble();
        });
        if (!history.row) {
            m_session.prompts().message("History record not found.", "Item Number: " + QString::number(item));
            return;
        }
        const Counters change = historyChange(figures.history());
        for (size_t c = 0; c < change.size(); ++c)
            history.counters[c] = history.counters[c] + change[c];
    }

    void takeWarehouseStock(qint64 item, const RouteLineFigures &figures)
    {
        if (figures.isEarlierDelivery())
            return;
        Warehouse &warehouse = m_warehouse.of(item, {item}, [this](Warehouse &w, const db::Statement &row) {
            w.row = row.value(0).toLongLong();
            w.stock = {conv::toDouble(row.value(1)), conv::toDouble(row.value(2))};
            w.pack = conv::toDouble(row.value(3));
            if (!m_moneyStock)
                m_moneyStock = {isMoney(row.declaredType(1)), isMoney(row.declaredType(2))};
        });
        if (!warehouse.row)
            return;
        // The next line takes the stock as it would read it back from the row.
        const RouteLineFigures::Stock after = figures.warehouseAfter(warehouse.stock, warehouse.pack);
        warehouse.stock = {asRead(after.onHand, (*m_moneyStock)[0]), asRead(after.unitsOnHand, (*m_moneyStock)[1])};
        warehouse.last = after;
    }

    // Writes every row the lines changed, once they are all taken; updates in stored order, which
    // walks each table once.
    void write()
    {
        const auto byRow = [](const auto &a, const auto &b) { return a.row < b.row; };
        std::sort(m_history.rows().begin(), m_history.rows().end(), byRow);
        std::sort(m_warehouse.rows().begin(), m_warehouse.rows().end(), byRow);
        db::Statement historyUpdate(m_db, historyUpdateSql(), QVariantList(HistoryCounters.size() + 1));
        for (const History &history : m_history.rows()) {
            if (!history.row)
                continue;
            QVariantList values(history.counters.cbegin(), history.counters.cend());
            values << *history.row;
            historyUpdate.bind(values);
            historyUpdate.run();
        }
        db::Statement truckUpdate(
            m_db, "UPDATE main.inventory_salesman SET OnHand = ?, OnHandUnits = ? WHERE rowid = ?", QVariantList(3));
        HostInsert truckInsert(m_db, "inventory_salesman", {"Item_Number", "S_Number", "OnHand", "OnHandUnits"});
        for (const Truck &truck : m_truck.rows()) {
            if (truck.row) {
                truckUpdate.bind({truck.stock.onHand, truck.stock.unitsOnHand, *truck.row});
                truckUpdate.run();
            } else {
                truckInsert.run({truck.item, m_salesman, truck.stock.onHand, truck.stock.unitsOnHand});
            }
        }
        db::Statement warehouseUpdate(m_db,
                                      "UPDATE main.Inventory SET Inventory_Onhand = ?, Inventory_UnitsOnHand = ? "
                                      "WHERE rowid = ?",
                                      QVariantList(3));
        for (const Warehouse &warehouse : m_warehouse.rows()) {
            if (!warehouse.row)
                continue;
            warehouseUpdate.bind({warehouse.last.onHand, warehouse.last.unitsOnHand, *warehouse.row});
            warehouseUpdate.run();
        }
    }

private:
    struct Truck {
        qint64 item = 0;
        std::optional<qint64> row; // none: the truck has no row for the item yet
        RouteLineFigures::Stock stock;
    };
    struct History {
        std::optional<qint64> row; // none: the host keeps no history of the item
        Counters counters{};
    };
    struct Warehouse {
        std::optional<qint64> row;     // none: the host does not stock the item
        RouteLineFigures::Stock stock; // as the next line reads it
        RouteLineFigures::Stock last;  // as the last line left it
        double pack = 0;
    };

    static QString historyReadSql()
    {
        QStringList read = {"rowid"};
        for (const QString &counter : HistoryCounters)
            read << counterValue(counter);
        return "SELECT " + read.join(", ") +
               " FROM main.inventory_history WHERE item_number = ? ORDER BY rowid LIMIT 1";
    }
    static QString historyUpdateSql()
    {
        QStringList set;
        for (const QString &counter : HistoryCounters)
            set << db::Database::quoteIdentifier(counter) + " = ?";
        return "UPDATE main.inventory_history SET " + set.join(", ") + " WHERE rowid = ?";
    }
    static bool isMoney(const QString &declared)
    {
        return !declared.isEmpty() && db::FieldDef::typeFromDeclared(declared) == db::FieldType::Currency;
    }
    // A stock figure as the database layer reads it back: money columns to four decimals.
    static double asRead(double value, bool money) { return money ? db::Statement::roundToTicks(value) : value; }

    RouteUploadSession &m_session;
    db::Database &m_db;
    const qint32 m_salesman;
    ItemRows<History> m_history;
    ItemRows<Truck> m_truck;
    ItemRows<Warehouse> m_warehouse;
    // Whether Inventory_Onhand and Inventory_UnitsOnHand are money columns, read to four decimals.
    std::optional<std::array<bool, 2>> m_moneyStock;
};

} // namespace

void RouteOrderLinePhase::run(RouteUploadSession &session)
{
    session.progress().show("Updating Order Detail ...");
    db::Database &db = session.db();
    const SharedState &state = session.state();
    HostInsert tracking(db, "item_tracking", TrackingColumns);
    OrderLineReader lineReader(db);
    ItemTotals items(session);
    db::Statement invoiceDate(
        db, "SELECT Invoice_Date FROM local.Invoices WHERE Invoice_Number = ? ORDER BY rowid LIMIT 1", QVariantList(1));
    db::Statement deleteLines(db, "DELETE FROM local.Order_Detail WHERE Order_Number = ?", QVariantList(1));

    db::NamedColumns orders(db, "local", "Order_Header", Order::names(),
                            "WHERE " + RouteUploadSession::invoicedOrder() + " ORDER BY rowid");
    while (orders.step()) {
        const qint64 orderNumber = conv::toLong(orders.value(Order::Number));
        const qint32 hostCustomer = session.hostCustomerNumber(conv::toLong(orders.value(Order::Customer)));
        const qint64 localInvoice = conv::toLong(orders.value(Order::Invoice));
        const qint32 hostInvoice = session.getNewInvoiceNumber(localInvoice);
        const QVariant warehouse = orders.value(Order::Warehouse);
        invoiceDate.bind({localInvoice});
        const QVariant date = invoiceDate.step() ? invoiceDate.value(0) : orders.value(Order::Date);
        invoiceDate.bind({QVariant()});
        const RouteLineFigures::TaxCodes codes{orders.value(Order::TaxCode), orders.value(Order::CountyCode),
                                               orders.value(Order::CityCode)};

        for (const OrderLine &line : lineReader.read(orderNumber)) {
            const RouteLineFigures figures(line.line, codes, state.options.otpTaxMode);
            if (state.options.salesmanInventory)
                items.takeTruckStock(line.item, figures);
            const auto &tax = figures.taxAmounts();
            tracking.run({hostCustomer,
                          line.itemNumber,
                          figures.lineQuantity(),
                          figures.orderedQuantity(),
                          warehouse,
                          date,
                          hostInvoice,
                          line.deliveryCode,
                          line.creditReturnToStock,
                          QVariant::fromValue(figures.trackingPrice()),
                          QVariant::fromValue(figures.trackingCost()),
                          QVariant::fromValue(figures.trackingNetCost()),
                          line.taxable,
                          QVariant::fromValue(tax[0]),
                          QVariant::fromValue(tax[1]),
                          QVariant::fromValue(tax[2]),
                          figures.taxInfo(),
                          codes.state,
                          codes.county,
                          codes.city,
                          line.salesCategory,
                          line.otpLevel});
            items.addHistory(line.item, figures);
            if (!state.options.salesmanInventory)
                items.takeWarehouseStock(line.item, figures);
        }
        deleteLines.bind({orderNumber});
        deleteLines.run();
    }
    items.write();
}

} // namespace tarvonel
