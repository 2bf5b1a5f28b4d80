#pragma once

#include "customers/lazyrowsmodel.h"
#include "customers/priceformula.h"

namespace tarvonel {

// The product list's grid: the Inventory items of a price-class range and a sales-category
// range, optionally only those whose description begins with a search text, by sort number or
// by description, with their price levels, costs, retail price and the "Calc Price" of the
// price formula. Read-only; rows are read only when shown.
class ProductListModel : public LazyRowsModel {
    Q_OBJECT
public:
    struct Selection {
        qint32 classLow = 1;
        qint32 classHigh = 999;
        qint32 categoryLow = 1;
        qint32 categoryHigh = 12;
        // The description's beginning, matched as typed: blanks count, no character is a wildcard,
        // letter case does not matter. "" lists every item of the ranges.
        QString search;
        bool bySequence = true; // else by description
    };

    explicit ProductListModel(db::Database &db, QObject *parent = nullptr);

    // The statement of the selected items' row ids in their order, with its parameters.
    static QString keySql(const Selection &selection, QVariantList &params);
    // The statement of a block of rows, "%1" where the row ids' "?" marks go.
    static QString rowSql();
    // Reads the keys of the selected items in their order.
    void refreshData(const Selection &selection);
    // The formula of the "Calc Price" column.
    void setFormula(const PriceFormula &formula);
    const PriceFormula &formula() const { return m_formula; }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    PriceFormula m_formula;
};

} // namespace tarvonel
