#include "exchange/routeorderlinephase.h"

#include "exchange/progressreport.h"
#include "exchange/routelinefigures.h"
#include "exchange/routeuploadsession.h"
#include "platform/db/recordset.h"
#include "platform/prompts.h"
#include "shared/module1.h"
#include "shared/sharedstate.h"

namespace tarvonel {

void RouteOrderLinePhase::run(RouteUploadSession &session)
{
    session.progress().show("Updating Order Detail ...");
    db::Database &db = session.db();
    const SharedState &state = session.state();

    db::Recordset orders = db.openRecordset(
        "SELECT * FROM local.Order_Header WHERE Wand_Order = 0 AND Invoice_Number <> 0 ORDER BY rowid", {}, true);
    for (; !orders.eof(); orders.moveNext()) {
        const qint64 orderNumber = Module1::toLong(orders.value("Order_Number"));
        const qint32 hostCustomer = session.hostCustomerNumber(Module1::toLong(orders.value("C_Number")));
        const qint64 localInvoice = Module1::toLong(orders.value("Invoice_Number"));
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
            const qint64 item = Module1::toLong(lines.value("Item_Number"));
            const RouteLineFigures figures(RouteLineFigures::Line::fromRecord(lines), codes, state.options.otpTaxMode);
            if (state.options.salesmanInventory)
                takeTruckStock(session, item, figures);
            const auto &tax = figures.taxAmounts();
            session.insertHost("item_tracking",
                               {{"C_Number", hostCustomer},
                                {"Item_Number", lines.value("Item_Number")},
                                {"Quantity_Shipped", figures.lineQuantity()},
                                {"Quantity_Ordered", figures.orderedQuantity()},
                                {"WarehouseID", warehouse},
                                {"Invoice_Date", invoiceDate},
                                {"Invoice_Number", hostInvoice},
                                {"Delivery_Code", lines.value("Delivery_Code")},
                                {"Credit_ReturnToStock", lines.value("Credit_ReturnToStock")},
                                {"Price", QVariant::fromValue(figures.trackingPrice())},
                                {"Cost", QVariant::fromValue(figures.trackingCost())},
                                {"NetCost", QVariant::fromValue(figures.trackingNetCost())},
                                {"Taxable", lines.value("Taxable")},
                                {"Tax_State", QVariant::fromValue(tax[0])},
                                {"Tax_County", QVariant::fromValue(tax[1])},
                                {"Tax_City", QVariant::fromValue(tax[2])},
                                {"Tax_Info", figures.taxInfo()},
                                {"OTP_State_Code", codes.state},
                                {"OTP_County_Code", codes.county},
                                {"OTP_City_Code", codes.city},
                                {"Sales_Cat", lines.value("Sales_Category")},
                                {"OTP_Level", lines.value("OTP_Level")}});
            addHistory(session, item, figures);
            if (!state.options.salesmanInventory)
                takeWarehouseStock(session, item, figures);
        }
        lines.close();
        db.execute("DELETE FROM local.Order_Detail WHERE Order_Number = ?", {orderNumber});
    }
}

void RouteOrderLinePhase::takeTruckStock(RouteUploadSession &session, qint64 item, const RouteLineFigures &figures)
{
    db::Database &db = session.db();
    const qint32 salesman = session.state().salesmanNumber;
    const RouteLineFigures::Stock taken = figures.truckTaken();
    const QVariant row = db.scalar("SELECT rowid FROM main.inventory_salesman WHERE S_Number = ? AND Item_Number = ? "
                                   "ORDER BY rowid LIMIT 1",
                                   {salesman, item});
    if (!row.isValid()) {
        session.insertHost("inventory_salesman", {{"Item_Number", item},
                                                  {"S_Number", salesman},
                                                  {"OnHand", 0 - taken.onHand},
                                                  {"OnHandUnits", 0 - taken.unitsOnHand}});
        return;
    }
    db.execute("UPDATE main.inventory_salesman SET OnHand = IFNULL(OnHand, 0) - ?, "
               "OnHandUnits = IFNULL(OnHandUnits, 0) - ? WHERE rowid = ?",
               {taken.onHand, taken.unitsOnHand, row});
}

void RouteOrderLinePhase::addHistory(RouteUploadSession &session, qint64 item, const RouteLineFigures &figures)
{
    db::Database &db = session.db();
    const QVariant row =
        db.scalar("SELECT rowid FROM main.inventory_history WHERE item_number = ? ORDER BY rowid LIMIT 1", {item});
    if (!row.isValid()) {
        session.prompts().message("History record not found.", "Item Number: " + QString::number(item));
        return;
    }
    const RouteLineFigures::History h = figures.history();
    db.execute("UPDATE main.inventory_history SET "
               "Week01 = IFNULL(Week01, 0) + ?, Units_Ytd = IFNULL(Units_Ytd, 0) + ?, "
               "Sales_MTD = IFNULL(Sales_MTD, 0) + ?, Sales_YTD = IFNULL(Sales_YTD, 0) + ?, "
               "Cost_MTD = IFNULL(Cost_MTD, 0) + ?, Cost_YTD = IFNULL(Cost_YTD, 0) + ?, "
               "Month_Sales = IFNULL(Month_Sales, 0) + ?, Month_Returns = IFNULL(Month_Returns, 0) + ?, "
               "Units_Week01 = IFNULL(Units_Week01, 0) + ?, Broken_Units_WTD = IFNULL(Broken_Units_WTD, 0) + ?, "
               "Broken_Units_MTD = IFNULL(Broken_Units_MTD, 0) + ?, Broken_Units_YTD = IFNULL(Broken_Units_YTD, 0) + ? "
               "WHERE rowid = ?",
               {h.week01, h.unitsYtd, h.salesMtd, h.salesMtd, h.costMtd, h.costMtd, h.monthSales, h.monthReturns,
                h.brokenUnits, h.brokenUnits, h.brokenUnits, h.brokenUnits, row});
}

void RouteOrderLinePhase::takeWarehouseStock(RouteUploadSession &session, qint64 item, const RouteLineFigures &figures)
{
    if (figures.isEarlierDelivery())
        return;
    db::Database &db = session.db();
    db::Recordset rs = db.openRecordset(
        "SELECT rowid AS row_id, Inventory_Onhand, Inventory_UnitsOnHand, Pack FROM main.Inventory "
        "WHERE Item_Number = ? ORDER BY rowid LIMIT 1",
        {item}, true);
    if (rs.eof())
        return;
    const RouteLineFigures::Stock before{Module1::toDouble(rs.value("Inventory_Onhand")),
                                         Module1::toDouble(rs.value("Inventory_UnitsOnHand"))};
    const RouteLineFigures::Stock after = figures.warehouseAfter(before, Module1::toDouble(rs.value("Pack")));
    db.execute("UPDATE main.Inventory SET Inventory_Onhand = ?, Inventory_UnitsOnHand = ? WHERE rowid = ?",
               {after.onHand, after.unitsOnHand, rs.value("row_id")});
}

} // namespace tarvonel
