#pragma once

#include <QString>
#include <array>

namespace tarvonel {

// The host's option variables, with the defaults start-up sets before loading them.
// Flags move only one way within a run (see OptionsLoader).
struct Options {
    bool allowCredits = false;                    // 1000 ALLOWCREDITS=
    std::array<bool, 13> hostOverride{};          // [1..12] 1001..1012 HOSTOVERRIDEnn=; [0] unused
    bool allowFree = false;                       // 1013
    bool allowNoCharge = true;                    // 1014
    bool allowBelowCost = true;                   // 1015 ALLOW<BASECOST=
    bool viewProfit = false;                      // 1016
    bool viewCost = true;                         // 1017
    bool priceCalcExpanded = false;               // 1018
    bool pricingPlus = true;                      // 1019
    bool overrideOtherFields = false;             // 1020
    bool sendOverride = false;                    // 1021 (table only)
    bool unitVerify = false;                      // 1022
    QString quickSortDefault = "A";               // 1023
    QString orderCreationSortBy;                  // 1024
    bool showRunningTotal = false;                // 1025 RUNNINGTOTAL=
    bool descriptionEdit = false;                 // 1026
    bool altNumbers = false;                      // 1027
    bool noVendorDisplay = false;                 // 1028
    bool chooseSalesmanAtStart = false;           // 1029 SALESMANSELECT=
    bool roundUp = false;                         // 1030
    bool upchargeIsGp = false;                    // 1031 UPCHARGE_IS_GP%=
    qint32 customerStartNumber = 0;               // 1033
    bool allowInactive = false;                   // 1035
    bool salesmanInventory = false;               // 1036
    bool restrictSalesmanLoad = false;            // 1039
    qint32 historyDays = 60;                      // 1040
    QString priceQuoteReport = "priceQuote";      // 1041
    bool searchCaseUpc = false;                   // 1042
    bool searchRetailUpc = false;                 // 1043
    bool editQtyInGrid = false;                   // 1046
    bool addToExistingLine = false;               // 1047
    QString salesmanLoadFlags = QString(30, '1'); // 1048
    QString settingsPassword;                     // 1049
    bool autoScanQty = false;                     // 1050
    qint16 otpTaxMode = 0;                        // 213
    bool useSalesTaxSelect = false;               // 5093
    bool routeMode = false;                       // ROUTEDELIVERY= (file only)
    // Read but without effect in the program.
    QString invoiceReport; // 1032

    Options()
    {
        hostOverride.fill(true);
        hostOverride[0] = false; // no sales category 0
    }
    bool operator==(const Options &other) const = default;

    // Every option zero, False or empty: their state when the program starts, before the
    // start-up sets the defaults (a start-up that ends early leaves them so).
    static Options unset()
    {
        Options o;
        o.hostOverride.fill(false);
        o.allowNoCharge = o.allowBelowCost = o.viewCost = o.pricingPlus = false;
        o.quickSortDefault.clear();
        o.historyDays = 0;
        o.priceQuoteReport.clear();
        o.salesmanLoadFlags.clear();
        return o;
    }
};

} // namespace tarvonel
