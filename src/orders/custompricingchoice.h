#pragma once

#include <QString>

namespace tarvonel {

// The custom pricing rule confirmed in its dialog: the rule (cost plus a margin, a price level,
// the last price charged), its margin or level, and the status text the order screen shows.
class CustomPricingChoice {
public:
    enum class Option { None, PriceLevel, CostPlus, LastPriceCharged };

    struct Result {
        bool accepted = false;    // false: the margin was refused and the dialog stays open
        QString refusal;          // the message of a refused margin
        qint32 calcSelect = 0;    // 1 cost plus, 2 price level, 3 last price charged
        double calcCostPlus = 0;  // the margin in percent, positive, below 100
        qint32 calcListLevel = 0; // 1 to 4
        QString status;           // "Cost + 10 %", "Level 02", "Last Price", "N/A"
    };

    static const QString RefusalTitle; // "Invalid Entry"

    // The rule for the selected option. levelIndex is the position of the chosen level (0 to 3)
    // and levelText its entry; costPlusText the typed margin. A rule not chosen keeps the current
    // values (current*).
    static Result choose(Option option, int levelIndex, const QString &levelText, const QString &costPlusText,
                         qint32 currentSelect, double currentCostPlus, qint32 currentListLevel);
};

} // namespace tarvonel
