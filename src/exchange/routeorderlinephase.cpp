#include "exchange/routeorderlinephase.h"

#include "exchange/progressreport.h"
#include "exchange/routelinefigures.h"
#include "exchange/routeuploadsession.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"
#include "platform/prompts.h"
#include "platform/valueconversions.h"
#include "shared/sharedstate.h"

namespace tarvonel {

namespace {

const QStringList TrackingColumns = {
    "C_Number",       "Item_Number", "Quantity_Shipped", "Quantity_Ordered", "WarehouseID",     "Invoice_Date",
    "Invoice_Number", "Delivery_Code", "Credit_ReturnToStock", "Price",      "Cost",            "NetCost",
    "Taxable",        "Tax_State",   "Tax_County",       "Tax_City",         "Tax_Info",        "OTP_State_Code",
    "OTP_County_Code", "OTP_City_Code", "Sales_Cat",     "OTP_Level"};

// The statements of the phase, prepared once for all its lines (bound to nulls until a line binds them).
class LineWriter {
public:
    explicit LineWriter(RouteUploadSession &session)
        : m_session(session),
          m_db(session.db()),
          m_salesman(session.state().salesmanNumber),
          m_tracking(m_db, "item_tracking", TrackingColumns),
          m_truckInsert(m_db, "inventory_salesman", {"Item_Number", "S_Number", "OnHand", "OnHandUnits"}),
          m_truckUpdate(*m_db.connection(),
                        "UPDATE main.inventory_salesman SET OnHand = IFNULL(OnHand, 0) - ?, "
                        "OnHandUnits = IFNULL(OnHandUnits, 0) - ? WHERE rowid = (SELECT rowid FROM "
                        "main.inventory_salesman WHERE S_Number = ? AND Item_Number = ? ORDER BY rowid LIMIT 1)",
                        QVariantList(4)),
          m_history(*m_db.connection(),
                    "UPDATE main.inventory_history SET "
                    "Week01 = IFNULL(Week01, 0) + ?, Units_Ytd = IFNULL(Units_Ytd, 0) + ?, "
                    "Sales_MTD = IFNULL(Sales_MTD, 0) + ?, Sales_YTD = IFNULL(Sales_YTD, 0) + ?, "
                    "Cost_MTD = IFNULL(Cost_MTD, 0) + ?, Cost_YTD = IFNULL(Cost_YTD, 0) + ?, "
                    "Month_Sales = IFNULL(Month_Sales, 0) + ?, Month_Returns = IFNULL(Month_Returns, 0) + ?, "
                    "Units_Week01 = IFNULL(Units_Week01, 0) + ?, Broken_Units_WTD = IFNULL(Broken_Units_WTD, 0) + ?, "
                    "Broken_Units_MTD = IFNULL(Broken_Units_MTD, 0) + ?, "
                    "Broken_Units_YTD = IFNULL(Broken_Units_YTD, 0) + ? WHERE rowid = (SELECT rowid FROM "
                    "main.inventory_history WHERE item_number = ? ORDER BY rowid LIMIT 1)",
                    QVariantList(13)),
          m_warehouseRead(*m_db.connection(),
                          "SELECT rowid, Inventory_Onhand, Inventory_UnitsOnHand, Pack FROM main.Inventory "
                          "WHERE Item_Number = ? ORDER BY rowid LIMIT 1",
                          QVariantList(1)),
          m_warehouseUpdate(*m_db.connection(),
                            "UPDATE main.Inventory SET Inventory_Onhand = ?, Inventory_UnitsOnHand = ? WHERE rowid = ?",
                            QVariantList(3))
    {
    }

    void track(const QVariantList &values) { m_tracking.run(values); }

    // The truck's stock of the item, less the line; a row of its own when the truck has none yet.
    void takeTruckStock(qint64 item, const RouteLineFigures &figures)
    {
        const RouteLineFigures::Stock taken = figures.truckTaken();
        m_truckUpdate.bind({taken.onHand, taken.unitsOnHand, m_salesman, item});
        if (m_truckUpdate.run() == 0)
            m_truckInsert.run({item, m_salesman, 0 - taken.onHand, 0 - taken.unitsOnHand});
    }

    void addHistory(qint64 item, const RouteLineFigures &figures)
    {
        const RouteLineFigures::History h = figures.history();
        m_history.bind({h.week01, h.unitsYtd, h.salesMtd, h.salesMtd, h.costMtd, h.costMtd, h.monthSales,
                        h.monthReturns, h.brokenUnits, h.brokenUnits, h.brokenUnits, h.brokenUnits, item});
        if (m_history.run() == 0)
            m_session.prompts().message("History record not found.", "Item Number: " + QString::number(item));
    }

    void takeWarehouseStock(qint64 item, const RouteLineFigures &figures)
    {
        if (figures.isEarlierDelivery())
            return;
        m_warehouseRead.bind({item});
        if (!m_warehouseRead.step())
            return;
        const QVariant row = m_warehouseRead.value(0);
        const RouteLineFigures::Stock before{conv::toDouble(m_warehouseRead.value(1)),
                                             conv::toDouble(m_warehouseRead.value(2))};
        const RouteLineFigures::Stock after = figures.warehouseAfter(before, conv::toDouble(m_warehouseRead.value(3)));
        m_warehouseRead.bind({QVariant()});   // done reading before the row changes
        m_warehouseUpdate.bind({after.onHand, after.unitsOnHand, row});
        m_warehouseUpdate.run();
    }

private:
    RouteUploadSession &m_session;
    db::Database &m_db;
    const qint32 m_salesman;
    HostInsert m_tracking;
    HostInsert m_truckInsert;
    db::Statement m_truckUpdate;
    db::Statement m_history;
    db::Statement m_warehouseRead;
    db::Statement m_warehouseUpdate;
};

} // namespace

void RouteOrderLinePhase::run(RouteUploadSession &session)
{
    session.progress().show("Updating Order Detail ...");
    db::Database &db = session.db();
    const SharedState &state = session.state();
    LineWriter writer(session);

    db::Recordset orders = db.openRecordset(
        "SELECT * FROM local.Order_Header WHERE Wand_Order = 0 AND Invoice_Number <> 0 ORDER BY rowid", {}, true);
    for (; !orders.eof(); orders.moveNext()) {
        const qint64 orderNumber = conv::toLong(orders.value("Order_Number"));
        const qint32 hostCustomer = session.hostCustomerNumber(conv::toLong(orders.value("C_Number")));
        const qint64 localInvoice = conv::toLong(orders.value("Invoice_Number"));
        const qint32 hostInvoice = session.getNewInvoiceNumber(localInvoice);
        const QVariant warehouse = orders.value("S_Number");
        QVariant invoiceDate = db.scalar("SELECT Invoice_Date FROM local.Invoices WHERE Invoice_Number = ? "
                                         "ORDER BY rowid LIMIT 1",
                                         {localInvoice});
        if (!invoiceDate.isValid())
            invoiceDate = orders.value("Order_Date");
        const RouteLineFigures::TaxCodes codes{orders.value("TaxCode"), orders.value("countyCode"),
                                               orders.value("cityCode")};

        db::Recordset lines =
            db.openRecordset("SELECT * FROM local.Order_Detail WHERE Order_Number = ? ORDER BY rowid", {orderNumber}, true);
        for (; !lines.eof(); lines.moveNext()) {
            const qint64 item = conv::toLong(lines.value("Item_Number"));
            const RouteLineFigures figures(RouteLineFigures::Line::fromRecord(lines), codes, state.options.otpTaxMode);
            if (state.options.salesmanInventory)
                writer.takeTruckStock(item, figures);
            const auto &tax = figures.taxAmounts();
            writer.track({hostCustomer,
                          lines.value("Item_Number"),
                          figures.lineQuantity(),
                          figures.orderedQuantity(),
                          warehouse,
                          invoiceDate,
                          hostInvoice,
                          lines.value("Delivery_Code"),
                          lines.value("Credit_ReturnToStock"),
                          QVariant::fromValue(figures.trackingPrice()),
                          QVariant::fromValue(figures.trackingCost()),
                          QVariant::fromValue(figures.trackingNetCost()),
                          lines.value("Taxable"),
                          QVariant::fromValue(tax[0]),
                          QVariant::fromValue(tax[1]),
                          QVariant::fromValue(tax[2]),
                          figures.taxInfo(),
                          codes.state,
                          codes.county,
                          codes.city,
                          lines.value("Sales_Category"),
                          lines.value("OTP_Level")});
            writer.addHistory(item, figures);
            if (!state.options.salesmanInventory)
                writer.takeWarehouseStock(item, figures);
        }
        lines.close();
        db.execute("DELETE FROM local.Order_Detail WHERE Order_Number = ?", {orderNumber});
    }
}

} // namespace tarvonel
