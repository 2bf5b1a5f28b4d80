#pragma once

#include "orders/orderlinesmodel.h"
#include "orderscreenfixture.h"
#include "platform/apperror.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Texts in failure messages as text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace tarvonel::test {

// The order screen with a new order (1001) of customer 101 open, and helpers to store its lines
// and read them back, and to answer the line-number prompt.
class OrderEditFixture : public OrderScreenFixture {
protected:
    static constexpr qint32 Order = 1001;

    // The screen with order 1001 of customer 101 open.
    std::unique_ptr<OrderEntryWindow> openOrder()
    {
        auto screen = openScreen();
        expectLookup([](OrderLookup &lookup) { typeCustomer(lookup, "101"); });
        newOrder(*screen);
        EXPECT_EQ(screen->order().currentOrder(), Order);
        t.modal.shown.clear();
        return screen;
    }

    // Stores a line of the order; fields not given keep the table's defaults.
    void insertLine(qint32 order, qint32 line, const QVariantMap &fields)
    {
        db::Database db = local();
        QVariantMap row = fields;
        row["Order_Number"] = order;
        row["Line_Number"] = line;
        insertRow(db, "Order_Detail", row);
    }

    // Every field of a stored line (Null as an invalid QVariant); empty when there is none.
    QVariantMap lineRow(qint32 order, qint32 line)
    {
        db::Database db = local();
        db::Recordset row = db.openRecordset("SELECT * FROM Order_Detail WHERE Order_Number = ? AND Line_Number = ?",
                                             {order, line}, true);
        QVariantMap out;
        if (row.eof())
            return out;
        for (const QString &field : row.fieldNames())
            out[field] = row.value(field);
        return out;
    }

    QList<qint64> lineNumbers(qint32 order)
    {
        db::Database db = local();
        db::Recordset rows = db.openRecordset(
            "SELECT Line_Number FROM Order_Detail WHERE Order_Number = ? ORDER BY Line_Number", {order}, true);
        QList<qint64> out;
        for (; !rows.eof(); rows.moveNext())
            out << rows.value(0).toLongLong();
        return out;
    }

    // The order's stored TaxRate, also in the header row held in edit.
    static void setHeaderTaxRate(OrderEntryWindow &screen, double rate)
    {
        screen.order().headerForTests().setValue("TaxRate", rate);
        screen.order().headerForTests().update();
        screen.order().headerForTests().edit();
    }

    // The next line-number prompt gets `text` and OK (or Cancel when text is null).
    void answerLineNumber(const QString &text)
    {
        t.modal.expect("MyInputBox", [text](QDialog &box) {
            if (text.isNull()) {
                click(box, "Command2");
            } else {
                child<QLineEdit>(box, "Text1")->setText(text);
                click(box, "Command1");
            }
            return ScriptedModalRunner::Closed;
        });
    }

    static QLineEdit *box(QDialog &dialog, const char *name) { return child<QLineEdit>(dialog, name); }
};

} // namespace tarvonel::test
