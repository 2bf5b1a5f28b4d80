#pragma once

#include "orders/orderlistmodel.h"

#include <QDialog>

class QPushButton;
class QTableView;

namespace tarvonel {

struct UiContext;

// Setting several transmitted orders back to "not transmitted" ("Change Status for Multiple
// Orders"): the transmitted orders, newest first; OK sets the chosen ones back, all at once, and
// the list is read again. The window stays open until Cancel.
class ChangeMultipleOrdersWindow : public QDialog {
    Q_OBJECT
public:
    ChangeMultipleOrdersWindow(UiContext &context, db::Database &db, QWidget *parent = nullptr);

    OrderListModel &model() { return m_model; }
    QTableView *grid() const { return m_grid; }

private:
    void refresh();
    void okClicked();

    UiContext &m_context;
    db::Database &m_db;
    OrderListModel m_model;
    QTableView *m_grid = nullptr;      // DBGrid1
    QPushButton *m_okButton = nullptr; // Command1
};

} // namespace tarvonel
