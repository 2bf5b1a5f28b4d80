#pragma once

#include "app/salesmanlist.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace tarvonel {

struct UiContext;

// The salesperson prompt ("Salesman Selection"): the chosen salesperson's number becomes
// salesmanNumber for the rest of the run and is shown on the main menu's salesperson label.
// It closes only with "OK".
class SalesmanSelectWindow : public QDialog {
    Q_OBJECT
public:
    // Loads the list from the local data database; a missing table is an error for the caller.
    // salesmanLabel: the main menu's Label5 (may be null).
    SalesmanSelectWindow(UiContext &context, QLabel *salesmanLabel, QWidget *parent = nullptr);

    // There is no cancel: Esc does nothing.
    void reject() override {}

private:
    void okClicked();

    UiContext &m_context;
    QLabel *m_salesmanLabel;
    QList<SalesmanList::Entry> m_entries;
    QComboBox *m_salesmanList = nullptr; // Combo1
    QPushButton *m_okButton = nullptr;   // Command1
};

} // namespace tarvonel
