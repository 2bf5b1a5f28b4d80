#pragma once

#include "app/salesmanlist.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QPushButton;

namespace tarvonel {

struct UiContext;

// The salesperson prompt ("Salesman Selection"): the chosen salesperson's number becomes
// salesmanNumber for the rest of the run, and the prompt answers with the salesperson chosen.
// It closes only with "OK".
class SalesmanSelectWindow : public QDialog {
    Q_OBJECT
public:
    // Loads the list from the local data database; a missing table is an error for the caller.
    explicit SalesmanSelectWindow(UiContext &context, QWidget *parent = nullptr);

    // The salesperson OK chose; none before OK, and none when the list had no one to choose.
    const std::optional<SalesmanList::Entry> &chosen() const { return m_chosen; }

    // There is no cancel: Esc does nothing.
    void reject() override {}

private:
    void okClicked();

    UiContext &m_context;
    std::optional<SalesmanList::Entry> m_chosen;
    QList<SalesmanList::Entry> m_entries;
    QComboBox *m_salesmanList = nullptr; // Combo1
    QPushButton *m_okButton = nullptr;   // Command1
};

} // namespace tarvonel
