#pragma once

#include "exchange/orderheadertablemodel.h"
#include "platform/db/database.h"

#include <QDialog>

class QTableView;

namespace tarvonel {

struct UiContext;

// "Stray Order Deletes": every order in a grid; the selected ones are deleted with their lines.
class StrayDeleteWindow : public QDialog {
    Q_OBJECT
public:
    explicit StrayDeleteWindow(UiContext &context, QWidget *parent = nullptr);

protected:
    void reject() override;

private:
    void selectAllClicked();
    void deleteClicked();

    UiContext &m_context;
    db::Database m_local;
    OrderHeaderTableModel *m_model = nullptr;
    QTableView *m_grid = nullptr; // DBGrid1
};

} // namespace tarvonel
