#pragma once

#include "pricing/contractitem.h"
#include "pricing/pricelevelrule.h"

#include <optional>
#include <vector>

namespace tarvonel {

namespace db {
class Database;
}

// The customer's price-level rules and contract items, loaded once when an order is opened
// (with the pricing account's beside them under pricingPlus) and looked up for every line.
class CustomerPriceLists {
public:
    // Loads rstCustPricing and, with pricingPlus, rstCustPricingPlus. Without pricingPlus a
    // customer with a pricing account is priced by the account's levels only.
    void getCustPricing(db::Database &db, qint64 currentCustomer, qint64 pricingAccount, bool pricingPlus);
    // Loads rstCustAuthorized and, with pricingPlus, rstCustAuthorizedPlus (the account's contract
    // items apply only with pricingPlus).
    void getCustAuthorized(db::Database &db, qint64 currentCustomer, qint64 pricingAccount, bool pricingPlus);
    // Both, in the order the order screen calls them.
    void load(db::Database &db, qint64 currentCustomer, qint64 pricingAccount, bool pricingPlus);
    void clear();

    // The rule of the price class: first the customer's rows, then, with pricingPlus and a
    // pricing account other than 0, the account's.
    std::optional<PriceLevelRule> findPriceRule(qint32 priceClass, qint64 pricingAccount, bool pricingPlus) const;
    // The contract row of the item: first the customer's rows, then, with pricingPlus, the account's.
    std::optional<ContractItem> findContract(qint64 itemNumber, bool pricingPlus) const;

    const std::vector<PriceLevelRule> &custPricing() const { return m_custPricing; }
    const std::vector<PriceLevelRule> &custPricingPlus() const { return m_custPricingPlus; }
    const std::vector<ContractItem> &custAuthorized() const { return m_custAuthorized; }
    const std::vector<ContractItem> &custAuthorizedPlus() const { return m_custAuthorizedPlus; }

private:
    static std::vector<PriceLevelRule> readPricing(db::Database &db, qint64 customer);
    static std::vector<ContractItem> readAuthorized(db::Database &db, qint64 customer);

    std::vector<PriceLevelRule> m_custPricing;
    std::vector<PriceLevelRule> m_custPricingPlus;
    std::vector<ContractItem> m_custAuthorized;
    std::vector<ContractItem> m_custAuthorizedPlus;
};

} // namespace tarvonel
