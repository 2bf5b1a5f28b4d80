#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace tarvonel {

// Which menu items, buttons and frames of the order screen can be used in each state of the
// screen: no order open, a new order or a recalled order open (transmitted or not), in or out of
// route-sales mode, with or without printing, with or without expanded pricing. A pure function
// of those inputs, keyed by the controls' names.
class OrderMenuAvailability {
public:
    enum class Order { None, New, Recalled };
    struct Mode {
        Order order = Order::None;
        bool transmitted = false; // a recalled order whose status (Invoice_Number) is not 0
        bool routeMode = false;
        bool printingDisabled = false;
        bool priceCalcExpanded = false;
        bool hideShortcuts = false; // "Hide Shortcut Select" is checked
    };
    struct State {
        bool enabled = true;
        bool visible = true;
        std::optional<bool> checked; // set only where the state decides the check mark
        bool operator==(const State &) const = default;
    };

    static QMap<QString, State> compute(const Mode &mode);
    // The names compute() decides, sorted.
    static QStringList names();
};

} // namespace tarvonel
