/*
 * Turns the option confirmed in the custom pricing dialog into a Result. The Result starts from
 * the current values, so fields an option does not set keep them. Each branch then sets calcSelect
 * and the status text.
 */
#include "orders/custompricingchoice.h"

#include "platform/valueconversions.h"

#include <cmath>

namespace tarvonel {

const QString CustomPricingChoice::RefusalTitle = QStringLiteral("Invalid Entry");

CustomPricingChoice::Result CustomPricingChoice::choose(Option option, int levelIndex, const QString &levelText,
                                                        const QString &costPlusText, qint32 currentSelect,
                                                        double currentCostPlus, qint32 currentListLevel)
{
    Result r;
    // Only the cost-plus branch can refuse; every other branch returns accepted.
    r.accepted = true;
    r.calcSelect = currentSelect;
    r.calcCostPlus = currentCostPlus;
    r.calcListLevel = currentListLevel;
    switch (option) {
    case Option::CostPlus: {
        if (!conv::isNumeric(costPlusText)) {
            r.accepted = false;
            r.refusal = QStringLiteral("Non-Numeric Cost Plus %");
            return r;
        }
        // The sign is dropped: "-15" gives a margin of 15 and the status "Cost + 15 %".
        const double margin = std::fabs(conv::toDouble(costPlusText));
        // A margin on the selling price of all of it or more prices nothing sensibly.
        if (margin >= 100) {
            r.accepted = false;
            r.refusal = QStringLiteral("Cost Plus % must be less than 100");
            return r;
        }
        r.calcSelect = 1;
        r.calcCostPlus = margin;
        r.status = QStringLiteral("Cost + ") + conv::toText(margin) + QStringLiteral(" %");
        return r;
    }
    case Option::PriceLevel:
        r.calcSelect = 2;
        // The level is stored counted from 1: index 1 gives calcListLevel 2.
        r.calcListLevel = levelIndex + 1;
        r.status = levelText;
        return r;
    case Option::LastPriceCharged:
        r.calcSelect = 3;
        r.status = QStringLiteral("Last Price");
        return r;
    // No rule keeps all the current values and changes only the status.
    case Option::None:
        r.status = QStringLiteral("N/A");
        return r;
    }
    // Reached only for a value outside the enum.
    return r;
}

} // namespace tarvonel
