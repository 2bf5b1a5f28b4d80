#pragma once

#include "orders/quickselectchoices.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;

namespace tarvonel {

struct UiContext;

// The record selection ("Record Selection"): a sales category, a price class and, for the order
// screen, a vendor and whether the customer's history is shown. OK keeps the selection for the
// opener to read; Cancel leaves none.
class QuickSelect : public QDialog {
    Q_OBJECT
public:
    // Who asks: the order screen takes a vendor and the history choices, the product list neither.
    enum class OpenedFrom { ProductList, OrderScreen };

    // Reads the three lists from the local data database; each starts on its first entry.
    QuickSelect(UiContext &context, OpenedFrom openedFrom, QWidget *parent = nullptr);
    ~QuickSelect() override;

    // The opener may show the history and vendor frames (both start hidden).
    void showHistoryFrame(bool visible);
    void showVendorFrame(bool visible);

    // The selection made with OK; none after Cancel or while the window is open.
    const std::optional<QuickSelection> &selection() const { return m_selection; }

    static constexpr int DesignWidth = 6000;
    static constexpr int DesignHeight = 3060;

private:
    void okClicked();
    void showHistoryToggled();

    UiContext &m_context;
    OpenedFrom m_openedFrom;
    QuickSelectChoices m_choices;
    std::optional<QuickSelection> m_selection;
    QComboBox *m_categoryList = nullptr; // Combo1
    QComboBox *m_classList = nullptr;    // Combo2
    QComboBox *m_vendorList = nullptr;   // Combo3
    QFrame *m_vendorFrame = nullptr;     // Frame2
    QFrame *m_historyFrame = nullptr;    // Frame1
    QCheckBox *m_showHistory = nullptr;  // Check1
    QCheckBox *m_onlyHistory = nullptr;  // Check2
};

} // namespace tarvonel
