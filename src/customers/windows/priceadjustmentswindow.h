#pragma once

#include "customers/priceadjustmentsmodel.h"
#include "platform/db/database.h"

#include <QDialog>
#include <QList>

class QLabel;
class QListWidget;
class QTableView;
class QWidget;

namespace tarvonel {

struct UiContext;

// The customer price adjustments window ("Customer Price Adjustments"): the customer's
// price-class rules beside the list of all price classes, and the opener of the contract items.
// Reads only.
class PriceAdjustmentsWindow : public QDialog {
    Q_OBJECT
public:
    // customerNumber and customerName: as the customer information screen shows them.
    PriceAdjustmentsWindow(UiContext &context, const QString &customerNumber, const QString &customerName,
                           QWidget *parent = nullptr);

    PriceAdjustmentsModel &model() { return m_model; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeHeadings();
    void clearSelectionsClicked();
    void contractPricingClicked();

    UiContext &m_context;
    QString m_customerNumber;
    QString m_customerName;
    db::Database m_db; // the local data database, read only: the rules and the class list
    PriceAdjustmentsModel m_model;
    QTableView *m_grid = nullptr;       // DBGrid1
    QListWidget *m_classList = nullptr; // List1
    QWidget *m_headings = nullptr;      // the labels naming the grid's columns
    struct Heading {
        QLabel *label;
        int firstColumn;
        int lastColumn;
        int line; // 0 upper, 1 lower
    };
    QList<Heading> m_headingLabels;
};

} // namespace tarvonel
