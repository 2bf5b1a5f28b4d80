#pragma once

#include "orders/customerlookup.h"

#include <QAbstractListModel>
#include <optional>

namespace tarvonel {

// The customer lookup's list as a list model: one row per customer showing C_Name, with the
// customer's number as its bound value (NumberRole).
class CustomerListModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int NumberRole = Qt::UserRole + 1;

    explicit CustomerListModel(CustomerLookup &lookup, QObject *parent = nullptr)
        : QAbstractListModel(parent)
        , m_lookup(lookup)
    {
    }

    // Reads the customers again (CustomerLookup::getData) and resets the view.
    void reload(bool activeOnly);

    // Makes the customer at `index` the lookup's current one and returns its whole Customer row;
    // nothing when the index holds no customer or the customer is gone.
    std::optional<db::Recordset> highlight(const QModelIndex &index);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    CustomerLookup &m_lookup;
};

} // namespace tarvonel
