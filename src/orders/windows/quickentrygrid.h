#pragma once

#include "orders/quickentrycriteria.h"
#include "orders/quickentrytable.h"

#include <QDialog>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;

namespace tarvonel {

class ItemHistoryModel;
class QuickEntryModel;
class QuickEntryView;
class OrderEntryWindow;
struct UiContext;

// A quick-entry grid ("Create Order"): the selected items in a grid whose only editable column
// takes a quantity and an optional code per item; "&Process Quantities Entered" adds every typed
// row to the open order. The plain grid (QuickEntryWindow) keeps its rows in temp.mdb and shows the item
// number; the grid with history (QuickEntryHistoryWindow) keeps them in the local data database and shows the
// customer's history of the current item and its vendor.
class QuickEntryGrid : public QDialog {
    Q_OBJECT
public:
    ~QuickEntryGrid() override;

    // Prepares the window before it is shown: caption, scratch table opened and emptied. A missing temp.mdb or
    // scratch table is an error, and the window is not to be shown.
    void load();

    QuickEntryModel &model() { return *m_model; }
    QuickEntryTable &table() { return *m_table; }
    QuickEntryView &grid() { return *m_grid; }

    // Post: every typed row into the open order, then the window closes.
    void processQuantitiesClicked();
    // Cancel: asks when quantities were typed; nothing is posted.
    void cancelClicked();
    void alphaSortTriggered();
    void sortTriggered();
    // The item sheet of the current row.
    void displayPDF();

public slots:
    void reject() override;

protected:
    // `criteria` selects the items the grid is filled with when it is first shown.
    QuickEntryGrid(const char *name, UiContext &context, OrderEntryWindow &orderEntry, QuickEntryTable::Place place,
                   const QuickEntryCriteria &criteria, QWidget *parent);
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool withHistory() const { return m_place == QuickEntryTable::Place::LocalDatabase; }
    void buildWindow();
    void fillOrResort();
    void applyDefaultSort();
    void setSort(bool alphabetic);
    void rowColChange(const QModelIndex &current);
    void showUnitEntryRefused();

    UiContext &m_context;
    OrderEntryWindow &m_orderEntry;
    QuickEntryTable::Place m_place;
    QuickEntryCriteria m_criteria;
    bool m_firstTime = true; // the grid is filled when it is first shown
    std::unique_ptr<QuickEntryTable> m_table;
    std::unique_ptr<QuickEntryModel> m_model;
    std::unique_ptr<ItemHistoryModel> m_history;

    QuickEntryView *m_grid = nullptr;      // DBGrid1
    QTableView *m_historyGrid = nullptr;   // DBGrid2
    QGroupBox *m_historyFrame = nullptr;   // Frame1
    QLabel *m_vendorLabel = nullptr;       // Label2
    QLabel *m_unitLabel = nullptr;         // Label1
    QLabel *m_pdfMarker = nullptr;         // Image1, the item-sheet marker
    QLabel *m_pdfCaption = nullptr;        // Label3, its caption "F9"
    QPushButton *m_updateButton = nullptr; // cmdUpdate
    QPushButton *m_unloadButton = nullptr; // cmdUnload
    QAction *m_alphaItem = nullptr;        // mnuAlpha
    QAction *m_sortItem = nullptr;         // mnuSort
    QAction *m_pdfItem = nullptr;          // mnuPDF
};

} // namespace tarvonel
