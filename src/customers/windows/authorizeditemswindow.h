#pragma once

#include "customers/contractitemsmodel.h"
#include "platform/db/database.h"

#include <QDialog>

class QRadioButton;
class QTableView;

namespace tarvonel {

struct UiContext;

// The contract items window ("Authorized Items:  " and the customer's name): the customer's
// contract items in the items' sequence or description order. Reads only.
class AuthorizedItemsWindow : public QDialog {
    Q_OBJECT
public:
    // customerNumber and customerName: as the customer information screen shows them.
    AuthorizedItemsWindow(UiContext &context, const QString &customerNumber, const QString &customerName,
                          QWidget *parent = nullptr);

    ContractItemsModel &model() { return m_model; }

private:
    void requery(ContractItemsModel::Order order);

    UiContext &m_context;
    QString m_customerNumber;
    db::Database m_db; // the local data database, read only
    ContractItemsModel m_model;
    QTableView *m_grid = nullptr;             // DBGrid1
    QRadioButton *m_sequenceOption = nullptr; // Option1
    QRadioButton *m_alphaOption = nullptr;    // Option2
};

} // namespace tarvonel
