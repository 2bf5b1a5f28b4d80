#pragma once

#include "orders/quickselectchoices.h"
#include "platform/currency.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

namespace tarvonel {

class OpenOrder;
class OrderContext;
class OrderPricing;

// The customer product list's data: which Inventory items a selection lists, the price of each for
// the open order's customer (with its other-tobacco taxes) and the order quantities typed, kept by
// the list itself: the item rows are only read (their Price5..Price7 are price levels and
// Reorder_Level is the host's, for every customer).
class CustomerProductList {
public:
    // What the list shows: sales categories cat1..cat2, price classes class1..class2, one vendor
    // (-1: all) and a description prefix ("" or "*": none), by sort number or by description.
    struct Selection {
        qint32 cat1 = 0;
        qint32 cat2 = 0;
        qint32 class1 = 0;
        qint32 class2 = 0;
        qint32 vendor = -1;
        QString description;
        bool bySortNumber = true;
        bool operator==(const Selection &) const = default;
    };

    // The selection controls: the rows chosen in the category, class and vendor lists (the
    // category and class lists start with a "Select ..." row, then "All ..."; the vendor list starts
    // with "All Vendors") and the typed description.
    struct Controls {
        int categoryRow = 0;
        int classRow = 0;
        int vendorRow = 0;
        QString description = QStringLiteral("*");
        bool operator==(const Controls &) const = default;
    };

    // The outcome of reading the controls: no valid selection (the message is to be shown), or the
    // selection and the rows the category and class lists move to.
    struct Selections {
        bool valid = false;
        Controls controls;
        Selection selection;
    };

    // A row whose order quantity is to be added, in the order the list shows.
    struct TypedRow {
        qint64 rowId = 0;
        qint64 itemNumber = 0;
        QString description;
        QString quantity;
    };

    // What one item costs the customer: the price, its other-tobacco taxes, and both together.
    struct Priced {
        Currency price;
        Currency tax;
        Currency withTax;
        bool operator==(const Priced &) const = default;
    };

    static const QString SelectCategoryText;
    static const QString SelectClassText;
    static const QString NoSelectionText;
    static const QString NoSelectionTitle;

    CustomerProductList(OrderContext &context, OpenOrder &order, OrderPricing &pricing);

    // Reads the category, class and vendor lists from the local data database.
    void loadChoices();
    QStringList categoryTexts() const;
    QStringList classTexts() const;
    QStringList vendorTexts() const;

    // The selection the controls make. Each category and class row selects the number it shows,
    // wherever it stands in the list; a "Select ..." row moves to "All ...". Without a category, a
    // class or a description (a vendor alone is not enough) there is no valid selection.
    Selections getSelections(const Controls &controls, bool bySortNumber) const;

    // The listed rows' key query (row ids of Inventory in the shown order) and its parameters:
    // heading rows are never listed, the description prefix is matched literally.
    static QString keySql(const Selection &selection, QVariantList &params);
    // The item fields shown of a block of rows by row id ("%1" stands for the "?" marks of the
    // block); the prices and quantities come from the list.
    static QString rowSql();

    // Prices every item of the selection for the open order's customer and keeps each one's
    // price, tax and price with tax, with an order quantity of 0; what the previous refresh kept
    // is dropped. progress is told each item number before it is priced. Returns the rows priced.
    int priceCalc(const Selection &selection, const std::function<void(qint64)> &progress = {});
    // What the last refresh priced a row at (zero for a row it did not price).
    Priced priced(qint64 rowId) const;
    // The order quantity of a row as typed: "0" after a refresh, "" when cleared.
    QString orderQuantity(qint64 rowId) const;
    // The price of the item at the item source's current row, priced only to be shown: no special's
    // units are taken, nothing is asked, and the line codes are cleared first. Other-tobacco taxes
    // are added under tax mode 2 for the levels the open order has codes for.
    Priced getOrderPrice();

    // Keeps a typed order quantity for a row. It takes what the item file's Reorder_Level could
    // hold: only numbers when that column is numeric, at most its size when it is text. Empty
    // clears it. False when refused (nothing kept).
    bool setOrderQuantity(qint64 rowId, const QString &typed);
    // The rows of the selection whose order quantity is neither empty nor zero, in the shown order.
    QList<TypedRow> typedRows(const Selection &selection);
    // An added row's quantity goes back to 0, so a second Add Items after an error adds it no more.
    void clearOrderQuantity(qint64 rowId);

private:
    // SELECT fields of the selection's rows, in the shown order.
    static QString selectSql(const QString &fields, const Selection &selection, QVariantList &params);

    // The list's own figures of one row.
    struct Row {
        Priced priced;
        QString quantity;
    };

    OrderContext &m_context;
    OpenOrder &m_order;
    OrderPricing &m_pricing;
    QuickSelectChoices m_choices;
    QHash<qint64, Row> m_rows;            // by Inventory row id
    std::optional<bool> m_quantityIsText; // Reorder_Level's declared type, read once
    int m_quantitySize = 0;
};

} // namespace tarvonel
