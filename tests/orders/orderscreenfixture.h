#pragma once

#include "orders/categorytables.h"
#include "orders/windows/orderentrywindow.h"
#include "orders/windows/orderlookup.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/files/counterfile.h"
#include "shared/localupgrade.h"
#include "support/fixtures.h"
#include "support/testservices.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace tarvonel::test {

// A local data database brought up to date by the start-up upgrade, with the rows the order
// screen needs, a few customers, and the order counter at 1000; the shared state points at it.
//
// Customers:
//   101 ACME MARKET      salesperson 1, truck 12, stop 3, tax code 1, county 2, city 5, C/O J. SMITH,
//                        alternate number ALT-7, phone 518-555-0101
//   102 O'BRIEN'S DELI   salesperson 5 (no Salesman row), tax code 9 (no TaxRates row), county
//                        and city Null, alternate number O'B-2, phone 518'555-0102
//   103 ZED GAS          inactive, phone 5550103
class OrderScreenFixture : public ::testing::Test {
protected:
    // The sample installation's local database and order counter (made by make_sample) in the
    // fixture's data folder, for the screenshots; the files are made writable.
    void useSample(const QString &sampleRoot)
    {
        const QString data = sampleRoot + "/data/";
        ASSERT_TRUE(QFileInfo::exists(data + "morvex_remote.mdb")) << data.toStdString();
        copyWritable(data + "morvex_remote.mdb", folders.localDatabasePath());
        copyWritable(CounterFile::localOrderPath(data), CounterFile::localOrderPath(folders.dataPath()));
        LocalUpgrade(folders.localDatabasePath(), t.prompts).run();
    }

    static void copyWritable(const QString &from, const QString &to)
    {
        QFile::remove(to);
        ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    }

    void SetUp() override
    {
        ASSERT_TRUE(folders.isValid());
        {
            db::Database local = createLocalDatabase(folders.localDatabasePath());
            insertRequiredRows(local);
            insertRows(local, "Salesman", {{{"S_Number", 7}, {"S_Desc", "  ROUTE SEVEN  "}}});
            insertRows(local, "TaxRates", {{{"TaxCode", 2}, {"TaxDescription", "County"}, {"TaxRate", 0.0825}}});
            insertRows(local, "Customer",
                       {{{"C_Number", 101},
                         {"C_Name", "ACME MARKET"},
                         {"C_CoName", "J. SMITH"},
                         {"C_Address", "12 ELM ST"},
                         {"C_City", "ALBANY"},
                         {"C_State", "NY"},
                         {"C_Phone", "518-555-0101"},
                         {"C_Salesman", 1},
                         {"C_Truck", "12"},
                         {"C_Stop", 3},
                         {"C_SalesTaxCode", 1},
                         {"C_Field01", 2},
                         {"C_Field02", 5},
                         {"C_Password", "ALT-7"}},
                        {{"C_Number", 102},
                         {"C_Name", "O'BRIEN'S DELI"},
                         {"C_Address", "9 MAIN ST"},
                         {"C_City", "TROY"},
                         {"C_State", "NY"},
                         {"C_Phone", "518'555-0102"},
                         {"C_Salesman", 5},
                         {"C_Truck", "4"},
                         {"C_Stop", 11},
                         {"C_SalesTaxCode", 9},
                         {"C_Field01", QVariant()},
                         {"C_Field02", QVariant()},
                         {"C_Password", "O'B-2"}},
                        {{"C_Number", 103},
                         {"C_Name", "ZED GAS"},
                         {"C_Address", "1 RT 9"},
                         {"C_City", "COHOES"},
                         {"C_State", "NY"},
                         {"C_Phone", "5550103"},
                         {"C_Salesman", 1},
                         {"C_SalesTaxCode", 1},
                         {"C_Inactive", true}}});
        }
        LocalUpgrade(folders.localDatabasePath(), t.prompts).run();
        t.prompts.clear();
        QDir().mkpath(folders.dataPath() + "Counters");
        CounterFile::create(CounterFile::localOrderPath(folders.dataPath()), 1000);

        t.state.options = Options();
        t.state.dataPath = folders.dataPath();
        t.state.localDatabasePath = folders.localDatabasePath();
        t.state.salesmanNumber = 7;
    }

    void TearDown() override { EXPECT_TRUE(t.modal.unused().isEmpty()) << t.modal.unused().join(", ").toStdString(); }

    db::Database local() { return db::Database::open(folders.localDatabasePath()); }

    // The order screen, loaded; counter retries without pauses.
    std::unique_ptr<OrderEntryWindow> openScreen()
    {
        auto screen = std::make_unique<OrderEntryWindow>(t.context(), tables);
        EXPECT_TRUE(screen->load());
        screen->order().setCounterPause(std::chrono::milliseconds(0));
        return screen;
    }

    // The next showing of the customer lookup runs `inLookup`, whose clicks close it.
    void expectLookup(const std::function<void(OrderLookup &)> &inLookup)
    {
        t.modal.expect("OrderLookup", [inLookup](QDialog &dialog) {
            inLookup(static_cast<OrderLookup &>(dialog));
            return dialog.isVisible() ? int(QDialog::Rejected) : ScriptedModalRunner::Closed;
        });
    }

    // New Order through its menu item.
    static void newOrder(OrderEntryWindow &screen) { child<QAction>(screen, "mnuNew")->trigger(); }

    static void pressKey(QWidget &window, Qt::Key key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&window, &press);
    }

    // Highlights the customer of that name in the list.
    static void highlight(OrderLookup &lookup, const QString &name)
    {
        auto *list = child<QListView>(lookup, "DBList1");
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            if (index.data().toString() == name) {
                list->setCurrentIndex(index);
                return;
            }
        }
        ADD_FAILURE() << "no customer " << name.toStdString() << " in the list";
    }

    // Typed mode (F5), the text typed, OK.
    static void typeCustomer(OrderLookup &lookup, const QString &text)
    {
        if (lookup.aLookup())
            pressKey(lookup, Qt::Key_F5);
        child<QLineEdit>(lookup, "Text1")->setText(text);
        click(lookup, "Command1");
    }

    // Every field of a header row as text (Null as "<null>").
    QMap<QString, QString> headerRow(qint32 orderNumber)
    {
        db::Database db = local();
        db::Recordset row = db.openRecordset("SELECT * FROM Order_Header WHERE Order_Number = ?", {orderNumber}, true);
        QMap<QString, QString> out;
        if (row.eof())
            return out;
        for (const QString &field : row.fieldNames())
            out[field] = row.value(field).isNull() ? QStringLiteral("<null>") : row.value(field).toString();
        return out;
    }

    qint64 headerCount() { return local().scalar("SELECT COUNT(*) FROM Order_Header").toLongLong(); }

    FixtureFolders folders;
    TestServices t;
    CategoryTables tables;
};

} // namespace tarvonel::test
