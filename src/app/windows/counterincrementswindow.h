#pragma once

#include "app/counterssettings.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

namespace tarvonel {

struct UiContext;

// The counter settings window ("Increments / Counters"): shows the last order and invoice
// numbers of the local counter files and sets them. "Exit" is the only way out.
class CounterIncrementsWindow : public QDialog {
    Q_OBJECT
public:
    explicit CounterIncrementsWindow(UiContext &context, QWidget *parent = nullptr);

    void reject() override {}

private:
    void getValues();
    void getCounter(int myID);
    void setValues();
    void confirmOrder();
    void confirmInvoice();

    UiContext &m_context;
    CountersSettings m_counters;
    std::array<QLineEdit *, 2> m_counterBoxes{};     // Text1(0) order, Text1(1) invoice
    std::array<QPushButton *, 2> m_confirmButtons{}; // Command1(0), Command1(1)
    QPushButton *m_setValuesButton = nullptr;        // Command2
    QPushButton *m_exitButton = nullptr;             // Command3
};

} // namespace tarvonel
