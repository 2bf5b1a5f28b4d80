-- The host's base schema: every table of the host database morvex.mdb and of the local
-- data database morvex_remote.mdb that the program expects to find. Both files are made from
-- this one script (the host-only route-upload tables are harmless in the local file, the
-- order tables harmless in the host file). Tables and fields that the program's start-up
-- upgrade creates or appends (Options_Other, Invoices_Changed, TaxRates_OTP, the later
-- Inventory, Customer, Order_Detail and tax-rate fields) are left out: the program makes them.
--
-- Declared types keep the host's field type names so that the table definitions report them:
-- TEXT(n), LONGTEXT (memo), LONG, SMALLINT (16-bit), BYTE, CURRENCY, SINGLE, DOUBLE,
-- DATETIME, BIT (stored 0/1), COUNTER. Dates are ISO text "YYYY-MM-DD HH:MM:SS". Text
-- compares without regard to case. An index N of table T is stored as "T__N".

------------------------------------------------------------------------------------------
-- Distributor, settings, salespeople, categories, classes, vendors
------------------------------------------------------------------------------------------

CREATE TABLE Distributor (
    D_Name TEXT(50) COLLATE NOCASE,
    D_Addr1 TEXT(50) COLLATE NOCASE,
    D_Addr2 TEXT(50) COLLATE NOCASE,
    D_City TEXT(30) COLLATE NOCASE,
    D_State TEXT(2) COLLATE NOCASE,
    D_Zip TEXT(10) COLLATE NOCASE,
    D_Phone TEXT(14) COLLATE NOCASE,
    D_Logo TEXT(100) COLLATE NOCASE
);

CREATE TABLE Settings (
    Pricing_Option TEXT(10) COLLATE NOCASE,
    Invoice_Copies SMALLINT DEFAULT 1,
    Bundle_Flag BIT DEFAULT 0,
    Cascade_Pricing BIT DEFAULT 0,
    Flag01 BIT DEFAULT 0,
    Flag02 BIT DEFAULT 0,
    Flag03 BIT DEFAULT 0,
    Flag04 BIT DEFAULT 0,
    Flag05 BIT DEFAULT 0,
    Number01 SMALLINT DEFAULT 0,
    Number02 SMALLINT DEFAULT 0,
    Text01 TEXT(10) COLLATE NOCASE,
    Text02 TEXT(50) COLLATE NOCASE,
    Text03 TEXT(50) COLLATE NOCASE,
    Text04 TEXT(50) COLLATE NOCASE,
    Text05 TEXT(50) COLLATE NOCASE,
    Text06 TEXT(60) COLLATE NOCASE,
    taxFreeGoods_State SMALLINT DEFAULT 0,
    taxFreeGoods_County SMALLINT DEFAULT 0,
    taxFreeGoods_City BIT DEFAULT 0
);

CREATE TABLE Salesman (
    S_Number LONG,
    S_Desc TEXT(30) COLLATE NOCASE
);
CREATE UNIQUE INDEX "Salesman__PrimaryKey" ON Salesman(S_Number);

CREATE TABLE Salesman_Sales_History (
    s_number LONG,
    sales_category SMALLINT,
    commision_rate DOUBLE DEFAULT 0,
    Sales_MTD CURRENCY DEFAULT 0,
    Sales_YTD CURRENCY DEFAULT 0
);
CREATE UNIQUE INDEX "Salesman_Sales_History__PrimaryKey" ON Salesman_Sales_History(s_number, sales_category);

CREATE TABLE Sales_Categories (
    Sales_Category SMALLINT,
    Category_Desc TEXT(30) COLLATE NOCASE,
    category_taxrate DOUBLE DEFAULT 0
);
CREATE UNIQUE INDEX "Sales_Categories__PrimaryKey" ON Sales_Categories(Sales_Category);

CREATE TABLE Price_Classes (
    Price_Class SMALLINT,
    Class_Desc TEXT(30) COLLATE NOCASE
);
CREATE UNIQUE INDEX "Price_Classes__PrimaryKey" ON Price_Classes(Price_Class);

CREATE TABLE Vendor (
    Primary_Vendor LONG,
    V_Description TEXT(40) COLLATE NOCASE,
    V_Phone TEXT(14) COLLATE NOCASE
);
CREATE UNIQUE INDEX "Vendor__PrimaryKey" ON Vendor(Primary_Vendor);

CREATE TABLE Invoice_Terms (
    Terms_Code TEXT(10) COLLATE NOCASE,
    Terms_Desc TEXT(30) COLLATE NOCASE,
    Days_Til_Due SMALLINT DEFAULT 0
);

CREATE TABLE Delivery_Charge (
    Charge_Code LONG,
    Charge_Desc TEXT(30) COLLATE NOCASE,
    Minimum_Order CURRENCY DEFAULT 0,
    Charge_Amount CURRENCY DEFAULT 0
);

------------------------------------------------------------------------------------------
-- Customers
------------------------------------------------------------------------------------------

-- The update from the host copies the fields that stand before C_StoreID; fields after it
-- keep their defaults in the local file.
CREATE TABLE Customer (
    C_Number LONG,
    C_Name TEXT(30) COLLATE NOCASE,
    C_CoName TEXT(25) COLLATE NOCASE,
    C_Address TEXT(25) COLLATE NOCASE,
    C_City TEXT(25) COLLATE NOCASE,
    C_State TEXT(2) COLLATE NOCASE,
    C_Zip TEXT(10) COLLATE NOCASE,
    C_Phone TEXT(12) COLLATE NOCASE,
    C_Fax TEXT(12) COLLATE NOCASE,
    C_SalesTaxNumber TEXT(20) COLLATE NOCASE,
    C_CigtLicenseNumber TEXT(20) COLLATE NOCASE,
    Credit_Limit CURRENCY DEFAULT 0,
    C_Memo LONGTEXT COLLATE NOCASE,
    C_Salesman LONG DEFAULT 0,
    C_Truck TEXT(6) COLLATE NOCASE,
    C_Stop SMALLINT DEFAULT 0,
    C_Truck02 TEXT(6) COLLATE NOCASE,
    C_Stop02 SMALLINT DEFAULT 0,
    C_Truck03 TEXT(6) COLLATE NOCASE,
    C_Stop03 SMALLINT DEFAULT 0,
    C_Truck04 TEXT(6) COLLATE NOCASE,
    C_Stop04 SMALLINT DEFAULT 0,
    C_Truck05 TEXT(6) COLLATE NOCASE,
    C_Stop05 SMALLINT DEFAULT 0,
    C_SalesTaxCode LONG DEFAULT 0,
    C_Field01 LONG DEFAULT 0,
    C_Field02 LONG DEFAULT 0,
    C_Field03 TEXT(6) COLLATE NOCASE,
    C_Field04 BIT DEFAULT 0,
    C_Field05 BIT DEFAULT 0,
    C_Terms TEXT(20) COLLATE NOCASE,
    C_DaysTilDue SMALLINT DEFAULT 0,
    C_Class BYTE DEFAULT 0,
    C_Status TEXT(3) COLLATE NOCASE,
    C_StatementCode TEXT(2) COLLATE NOCASE,
    C_StatementAccount LONG DEFAULT 0,
    C_ClassOfTrade TEXT(5) COLLATE NOCASE,
    C_PricingAccount LONG DEFAULT 0,
    C_InvoiceFormat SMALLINT DEFAULT 0,
    C_AuthorizedOnly BIT DEFAULT 0,
    C_CaseDiscount BIT DEFAULT 0,
    C_Inactive BIT DEFAULT 0,
    C_Password TEXT(12) COLLATE NOCASE,
    C_StoreID TEXT(10) COLLATE NOCASE,
    c_retailcode LONG DEFAULT 0
);
CREATE UNIQUE INDEX "Customer__C_Number" ON Customer(C_Number);
CREATE INDEX "Customer__C_Name" ON Customer(C_Name);
CREATE INDEX "Customer__C_Salesman" ON Customer(C_Salesman);

CREATE TABLE Cust_ShipTo (
    C_Number LONG,
    C_Name TEXT(30) COLLATE NOCASE,
    C_CoName TEXT(25) COLLATE NOCASE,
    C_Address TEXT(25) COLLATE NOCASE,
    C_City TEXT(25) COLLATE NOCASE,
    C_State TEXT(2) COLLATE NOCASE,
    C_Zip TEXT(10) COLLATE NOCASE
);
CREATE INDEX "Cust_ShipTo__C_Number" ON Cust_ShipTo(C_Number);

CREATE TABLE Cust_Pricing (
    C_Number LONG,
    Price_Class SMALLINT,
    Price_Level SMALLINT DEFAULT 1,
    Price_Adjustment CURRENCY DEFAULT 0,
    Price_Adj_Pct BIT DEFAULT 0,
    Retail_Level SMALLINT DEFAULT 1,
    RetailAmount CURRENCY DEFAULT 0
);
CREATE UNIQUE INDEX "Cust_Pricing__PrimaryKey" ON Cust_Pricing(C_Number, Price_Class);

CREATE TABLE Cust_Authorized (
    C_Number LONG,
    Item_Number LONG,
    Item_Price CURRENCY DEFAULT 0,
    Is_Percent BIT DEFAULT 0,
    Item_UPC DOUBLE DEFAULT 0,
    Item_Retail CURRENCY DEFAULT 0
);
CREATE UNIQUE INDEX "Cust_Authorized__PrimaryKey" ON Cust_Authorized(C_Number, Item_Number);

-- Open receivables; the host's table of the same name also takes the route upload's rows.
CREATE TABLE Cust_Receivables (
    P_Number LONG,
    C_Number LONG,
    Invoice_Number LONG DEFAULT 0,
    AR_Type TEXT(1) COLLATE NOCASE,
    AR_Ref TEXT(15) COLLATE NOCASE,
    Amount CURRENCY DEFAULT 0,
    Applied CURRENCY DEFAULT 0,
    AR_Date DATETIME
);
CREATE INDEX "Cust_Receivables__C_Number" ON Cust_Receivables(C_Number);
CREATE INDEX "Cust_Receivables__P_Number" ON Cust_Receivables(P_Number);
CREATE INDEX "Cust_Receivables__Invoice_Number" ON Cust_Receivables(Invoice_Number);

-- The key keeps repeated copies from the host out.
CREATE TABLE Cust_Sales_History (
    C_Number LONG,
    Sales_Category SMALLINT,
    Sales_MTD CURRENCY DEFAULT 0,
    Sales_YTD CURRENCY DEFAULT 0,
    Cost_MTD CURRENCY DEFAULT 0,
    Cost_YTD CURRENCY DEFAULT 0,
    Sales_LastYear CURRENCY DEFAULT 0
);
CREATE UNIQUE INDEX "Cust_Sales_History__PrimaryKey" ON Cust_Sales_History(C_Number, Sales_Category);

-- Invoice lines per customer: the local copy takes the first twelve fields from the host;
-- the route upload writes the rest on the host.
CREATE TABLE Item_Tracking (
    C_Number LONG,
    Promo_Number LONG DEFAULT 0,
    Item_Number LONG,
    Quantity_Shipped DOUBLE DEFAULT 0,
    Quantity_Ordered DOUBLE DEFAULT 0,
    Invoice_Date DATETIME,
    Invoice_Number LONG DEFAULT 0,
    Delivery_Code TEXT(1) COLLATE NOCASE,
    Credit_ReturnToStock BIT DEFAULT 0,
    Price CURRENCY DEFAULT 0,
    WarehouseID LONG DEFAULT 0,
    Cost CURRENCY DEFAULT 0,
    NetCost CURRENCY DEFAULT 0,
    Taxable BIT DEFAULT 0,
    Tax_State CURRENCY DEFAULT 0,
    Tax_County CURRENCY DEFAULT 0,
    Tax_City CURRENCY DEFAULT 0,
    Tax_Info LONG DEFAULT 0,
    OTP_State_Code LONG DEFAULT 0,
    OTP_County_Code LONG DEFAULT 0,
    OTP_City_Code LONG DEFAULT 0,
    Sales_Cat SMALLINT DEFAULT 0,
    OTP_Level SMALLINT DEFAULT 0
);
CREATE INDEX "Item_Tracking__C_Number" ON Item_Tracking(C_Number);
CREATE INDEX "Item_Tracking__Item_Number" ON Item_Tracking(Item_Number);
CREATE INDEX "Item_Tracking__Invoice_Date" ON Item_Tracking(Invoice_Date);
CREATE INDEX "Item_Tracking__Invoice_Number" ON Item_Tracking(Invoice_Number);

------------------------------------------------------------------------------------------
-- Items
------------------------------------------------------------------------------------------

-- UPC fields hold codes of 12 and more digits as numbers. OT_Number and NACS_ID are fields
-- of older host databases; the program removes them from the local file at start-up.
CREATE TABLE Inventory (
    Item_Number LONG,
    Description TEXT(40) COLLATE NOCASE,
    Size TEXT(10) COLLATE NOCASE,
    Pack LONG DEFAULT 1,
    upc_number DOUBLE DEFAULT 0,
    caseUPC DOUBLE DEFAULT 0,
    retailUPC DOUBLE DEFAULT 0,
    AltDesc TEXT(20) COLLATE NOCASE,
    Item_Message TEXT(50) COLLATE NOCASE,
    Sales_Category SMALLINT DEFAULT 0,
    Price_Class SMALLINT DEFAULT 0,
    Price_Subclass TEXT(10) COLLATE NOCASE DEFAULT '',
    Section TEXT(10) COLLATE NOCASE,
    Sequence LONG DEFAULT 0,
    HeadingFlag BIT DEFAULT 0,
    i_inactive BIT DEFAULT 0,
    Taxable BIT DEFAULT 0,
    BaseCost CURRENCY DEFAULT 0,
    NetCost CURRENCY DEFAULT 0,
    Price1 CURRENCY,
    Price2 CURRENCY,
    Price3 CURRENCY,
    Price4 CURRENCY,
    Retail1 CURRENCY DEFAULT 0,
    Retail2 CURRENCY DEFAULT 0,
    Retail3 CURRENCY DEFAULT 0,
    Unit_Price CURRENCY DEFAULT 0,
    Unit_Upcharge DOUBLE DEFAULT 0,
    CaseCount DOUBLE DEFAULT 0,
    CaseDiscount_Pct DOUBLE DEFAULT 0,
    DepositAmount CURRENCY DEFAULT 0,
    Cig_Promo_Code SMALLINT DEFAULT 0,
    Cig_Pack SMALLINT DEFAULT 0,
    Cig_Sticks DOUBLE DEFAULT 0,
    Cig_Total SMALLINT DEFAULT 0,
    I_Field01 LONG DEFAULT 0,
    I_Field02 SMALLINT DEFAULT 0,
    UnitOunces DOUBLE DEFAULT 0,
    inventory_onhand DOUBLE DEFAULT 0,
    inventory_UnitsOnHand DOUBLE DEFAULT 0,
    Reorder_Level TEXT(10) COLLATE NOCASE,
    primary_vendor LONG DEFAULT 0,
    vendor_itemnumber LONG DEFAULT 0,
    vendor_itemnumberalpha TEXT(20) COLLATE NOCASE,
    OT_Number LONG DEFAULT 0,
    NACS_ID TEXT(10) COLLATE NOCASE
);
CREATE UNIQUE INDEX "Inventory__Item_Number" ON Inventory(Item_Number);
CREATE INDEX "Inventory__upc_number" ON Inventory(upc_number);
CREATE INDEX "Inventory__caseUPC" ON Inventory(caseUPC);
CREATE INDEX "Inventory__retailUPC" ON Inventory(retailUPC);
CREATE INDEX "Inventory__AltDesc" ON Inventory(AltDesc);
CREATE INDEX "Inventory__Description" ON Inventory(Description);

CREATE TABLE Inventory_ExpandPrice (
    Item_Number LONG,
    Price10 CURRENCY,
    Price11 CURRENCY,
    Price12 CURRENCY,
    Price13 CURRENCY,
    Price14 CURRENCY,
    Price15 CURRENCY,
    Price16 CURRENCY,
    Price17 CURRENCY,
    Price18 CURRENCY,
    Price19 CURRENCY
);
CREATE UNIQUE INDEX "Inventory_ExpandPrice__Item_Number" ON Inventory_ExpandPrice(Item_Number);

CREATE TABLE Inventory_Components (
    Item_Number LONG,
    Component_Number LONG,
    Quantity DOUBLE DEFAULT 0,
    Use_In_Pricing BIT DEFAULT 0,
    apply_subclass_discount BIT DEFAULT 0
);
CREATE INDEX "Inventory_Components__Item_Number" ON Inventory_Components(Item_Number);

CREATE TABLE Inventory_OpenPromo (
    Item_Number LONG,
    Promo_Category SMALLINT DEFAULT 0,
    OpenPromotion TEXT(50) COLLATE NOCASE
);

CREATE TABLE Inventory_Promotion (
    Item_Number LONG,
    Promotion TEXT(50) COLLATE NOCASE
);
CREATE INDEX "Inventory_Promotion__Item_Number" ON Inventory_Promotion(Item_Number);

CREATE TABLE Inventory_QtyDiscounts (
    Item_Number LONG,
    BreakQty DOUBLE DEFAULT 0,
    BreakDiscount DOUBLE DEFAULT 0
);
CREATE INDEX "Inventory_QtyDiscounts__Item_Number" ON Inventory_QtyDiscounts(Item_Number);

-- Pricing seeks a special on the index I_Number.
CREATE TABLE Inventory_Specials (
    Item_Number LONG,
    Start_Date DATETIME,
    End_Date DATETIME,
    Units_Limit DOUBLE DEFAULT 0,
    Unlimited BIT DEFAULT 0,
    Special_Message TEXT(50) COLLATE NOCASE,
    Subtract_From_List BIT DEFAULT 0,
    Price CURRENCY DEFAULT 0,
    ImageName TEXT(100) COLLATE NOCASE
);
CREATE INDEX "Inventory_Specials__I_Number" ON Inventory_Specials(Item_Number);

CREATE TABLE Inventory_Subclass (
    Price_Subclass TEXT(10) COLLATE NOCASE,
    Cutoff_Date DATETIME,
    UnlimitedFlag BIT DEFAULT 0,
    Subclass_description TEXT(40) COLLATE NOCASE,
    Discount01 CURRENCY DEFAULT 0,
    Discount02 CURRENCY DEFAULT 0,
    Discount03 CURRENCY DEFAULT 0,
    Discount04 CURRENCY DEFAULT 0,
    Discount05 CURRENCY DEFAULT 0,
    Discount06 CURRENCY DEFAULT 0,
    Discount07 CURRENCY DEFAULT 0,
    Discount08 CURRENCY DEFAULT 0,
    Discount09 CURRENCY DEFAULT 0,
    Discount00 CURRENCY DEFAULT 0,
    Off_price CURRENCY DEFAULT 0,
    Apply_to_promo BIT DEFAULT 0
);
CREATE INDEX "Inventory_Subclass__Price_Subclass" ON Inventory_Subclass(Price_Subclass);

CREATE TABLE Inventory_xRef (
    Item_Number LONG,
    XRef_Code TEXT(20) COLLATE NOCASE,
    XRef_Desc TEXT(40) COLLATE NOCASE
);
CREATE INDEX "Inventory_xRef__Item_Number" ON Inventory_xRef(Item_Number);

CREATE TABLE InputScreens (
    Screen_Number SMALLINT,
    Line_Number SMALLINT,
    Item_Number LONG
);
CREATE INDEX "InputScreens__Screen_Number" ON InputScreens(Screen_Number);

CREATE TABLE InputScreenDesc (
    Screen_Number SMALLINT,
    Screen_Desc TEXT(30) COLLATE NOCASE
);

------------------------------------------------------------------------------------------
-- Tax rates
------------------------------------------------------------------------------------------

-- Rates by tax code: sales tax as a fraction, cigarette tax per 200 sticks, other-tobacco
-- taxes per level ("OtherTaxRate" & two-digit level; level 5 is the Tobacco fields).
CREATE TABLE TaxRates (
    TaxCode LONG,
    TaxDescription TEXT(30) COLLATE NOCASE,
    TaxRate DOUBLE DEFAULT 0,
    CigTaxRate CURRENCY DEFAULT 0,
    TobaccoTaxRate DOUBLE DEFAULT 0,
    TobaccoTaxPct BIT DEFAULT 0,
    TobaccoTaxOption LONG DEFAULT 0,
    OtherTaxRate01 DOUBLE DEFAULT 0,
    Other01Pct BIT DEFAULT 0,
    Other01Option LONG DEFAULT 0,
    OtherTaxRate02 DOUBLE DEFAULT 0,
    Other02Pct BIT DEFAULT 0,
    Other02Option LONG DEFAULT 0,
    OtherTaxRate03 DOUBLE DEFAULT 0,
    Other03Pct BIT DEFAULT 0,
    Other03Option LONG DEFAULT 0,
    OtherTaxRate04 DOUBLE DEFAULT 0,
    Other04Pct BIT DEFAULT 0,
    Other04Option LONG DEFAULT 0,
    OtherTaxRate06 DOUBLE DEFAULT 0,
    Other06Pct BIT DEFAULT 0,
    Other06Option LONG DEFAULT 0,
    OtherTaxRate07 DOUBLE DEFAULT 0,
    Other07Pct BIT DEFAULT 0,
    Other07Option LONG DEFAULT 0,
    OtherTaxRate08 DOUBLE DEFAULT 0,
    Other08Pct BIT DEFAULT 0,
    Other08Option LONG DEFAULT 0,
    OtherTaxRate09 DOUBLE DEFAULT 0,
    Other09Pct BIT DEFAULT 0,
    Other09Option LONG DEFAULT 0
);
CREATE UNIQUE INDEX "TaxRates__TaxCode" ON TaxRates(TaxCode);

-- The start-up upgrade drops and re-makes the index TaxCode of these two tables, which must
-- therefore exist.
CREATE TABLE TaxRates_County (
    TaxCode LONG,
    TaxDescription TEXT(30) COLLATE NOCASE,
    TaxRate DOUBLE DEFAULT 0,
    CigTaxRate CURRENCY DEFAULT 0,
    TobaccoTaxRate DOUBLE DEFAULT 0,
    TobaccoTaxPct BIT DEFAULT 0,
    TobaccoTaxOption LONG DEFAULT 0,
    OtherTaxRate01 DOUBLE DEFAULT 0,
    Other01Pct BIT DEFAULT 0,
    Other01Option LONG DEFAULT 0,
    OtherTaxRate02 DOUBLE DEFAULT 0,
    Other02Pct BIT DEFAULT 0,
    Other02Option LONG DEFAULT 0,
    OtherTaxRate03 DOUBLE DEFAULT 0,
    Other03Pct BIT DEFAULT 0,
    Other03Option LONG DEFAULT 0,
    OtherTaxRate04 DOUBLE DEFAULT 0,
    Other04Pct BIT DEFAULT 0,
    Other04Option LONG DEFAULT 0,
    OtherTaxRate06 DOUBLE DEFAULT 0,
    Other06Pct BIT DEFAULT 0,
    Other06Option LONG DEFAULT 0,
    OtherTaxRate07 DOUBLE DEFAULT 0,
    Other07Pct BIT DEFAULT 0,
    Other07Option LONG DEFAULT 0,
    OtherTaxRate08 DOUBLE DEFAULT 0,
    Other08Pct BIT DEFAULT 0,
    Other08Option LONG DEFAULT 0,
    OtherTaxRate09 DOUBLE DEFAULT 0,
    Other09Pct BIT DEFAULT 0,
    Other09Option LONG DEFAULT 0
);
CREATE INDEX "TaxRates_County__TaxCode" ON TaxRates_County(TaxCode);

CREATE TABLE TaxRates_City (
    TaxCode LONG,
    TaxDescription TEXT(30) COLLATE NOCASE,
    TaxRate DOUBLE DEFAULT 0,
    CigTaxRate CURRENCY DEFAULT 0,
    TobaccoTaxRate DOUBLE DEFAULT 0,
    TobaccoTaxPct BIT DEFAULT 0,
    TobaccoTaxOption LONG DEFAULT 0,
    OtherTaxRate01 DOUBLE DEFAULT 0,
    Other01Pct BIT DEFAULT 0,
    Other01Option LONG DEFAULT 0,
    OtherTaxRate02 DOUBLE DEFAULT 0,
    Other02Pct BIT DEFAULT 0,
    Other02Option LONG DEFAULT 0,
    OtherTaxRate03 DOUBLE DEFAULT 0,
    Other03Pct BIT DEFAULT 0,
    Other03Option LONG DEFAULT 0,
    OtherTaxRate04 DOUBLE DEFAULT 0,
    Other04Pct BIT DEFAULT 0,
    Other04Option LONG DEFAULT 0,
    OtherTaxRate06 DOUBLE DEFAULT 0,
    Other06Pct BIT DEFAULT 0,
    Other06Option LONG DEFAULT 0,
    OtherTaxRate07 DOUBLE DEFAULT 0,
    Other07Pct BIT DEFAULT 0,
    Other07Option LONG DEFAULT 0,
    OtherTaxRate08 DOUBLE DEFAULT 0,
    Other08Pct BIT DEFAULT 0,
    Other08Option LONG DEFAULT 0,
    OtherTaxRate09 DOUBLE DEFAULT 0,
    Other09Pct BIT DEFAULT 0,
    Other09Option LONG DEFAULT 0
);
CREATE INDEX "TaxRates_City__TaxCode" ON TaxRates_City(TaxCode);

CREATE TABLE NYS_SalesTax (
    Desc10 TEXT(30) COLLATE NOCASE,
    Desc20 TEXT(30) COLLATE NOCASE,
    Desc25 TEXT(30) COLLATE NOCASE,
    Tax10 DOUBLE DEFAULT 0,
    Tax20 DOUBLE DEFAULT 0,
    Tax25 DOUBLE DEFAULT 0
);

------------------------------------------------------------------------------------------
-- Orders and invoices of the workstation
------------------------------------------------------------------------------------------

-- One row per order and per field payment (Wand_Order set). Fields a new header does not
-- name keep these defaults; Invoice_Number 0 is "not sent".
CREATE TABLE Order_Header (
    Order_Number LONG,
    C_Number LONG,
    S_Number LONG DEFAULT 0,
    S_Name TEXT(30) COLLATE NOCASE,
    C_Truck TEXT(6) COLLATE NOCASE,
    C_Stop SMALLINT DEFAULT 0,
    Order_Date DATETIME,
    TaxCode LONG DEFAULT 0,
    countyCode LONG DEFAULT 0,
    cityCode LONG DEFAULT 0,
    TaxRate DOUBLE DEFAULT 0,
    CashFlag BIT DEFAULT 0,
    Invoice_Number LONG DEFAULT 0,
    Wand_Order BIT DEFAULT 0,
    Message TEXT(50) COLLATE NOCASE,
    Reference TEXT(10) COLLATE NOCASE,
    Total_Pieces DOUBLE DEFAULT 0,
    Bundles SMALLINT DEFAULT 0
);
CREATE UNIQUE INDEX "Order_Header__PrimaryKey" ON Order_Header(Order_Number);
CREATE INDEX "Order_Header__C_Number" ON Order_Header(C_Number);

-- One row per order line. Every amount defaults to 0 so that the sum of the line's taxes is
-- never Null; Delivery_Code stays Null unless a code is given.
CREATE TABLE Order_Detail (
    Order_Number LONG,
    Line_Number LONG,
    Item_Number LONG DEFAULT 0,
    Description TEXT(40) COLLATE NOCASE,
    Size TEXT(10) COLLATE NOCASE,
    UPC_Number TEXT(14) COLLATE NOCASE,
    Pack LONG DEFAULT 0,
    Cig_Pack SMALLINT DEFAULT 0,
    Cig_Sticks DOUBLE DEFAULT 0,
    Cig_SticksLive DOUBLE DEFAULT 0,
    Cig_Total SMALLINT DEFAULT 0,
    Quantity_Ordered DOUBLE DEFAULT 0,
    Quantity_Shipped DOUBLE DEFAULT 0,
    Delivery_Code TEXT(1) COLLATE NOCASE,
    Price CURRENCY DEFAULT 0,
    Price_Reference CURRENCY DEFAULT 0,
    Cost CURRENCY DEFAULT 0,
    NetCost CURRENCY DEFAULT 0,
    Retail CURRENCY DEFAULT 0,
    DepositAmount CURRENCY DEFAULT 0,
    Taxable BIT DEFAULT 0,
    Sales_Tax CURRENCY DEFAULT 0,
    Sales_Category SMALLINT DEFAULT 0,
    Price_Class SMALLINT DEFAULT 0,
    Price_Subclass TEXT(10) COLLATE NOCASE,
    Primary_Vendor LONG DEFAULT 0,
    Section TEXT(10) COLLATE NOCASE,
    Promo_Code SMALLINT DEFAULT 0,
    Promotion TEXT(50) COLLATE NOCASE,
    Promo_Number LONG DEFAULT 0,
    Item_Message TEXT(50) COLLATE NOCASE,
    Location LONG DEFAULT 0,
    OTP_Level SMALLINT DEFAULT 0,
    Cigarette_Tax_State CURRENCY DEFAULT 0,
    Cigarette_Tax_County CURRENCY DEFAULT 0,
    Cigarette_Tax_City CURRENCY DEFAULT 0,
    Other_Tax01_State CURRENCY DEFAULT 0,
    Other_Tax01_County CURRENCY DEFAULT 0,
    Other_Tax01_City CURRENCY DEFAULT 0,
    Other_Tax02_State CURRENCY DEFAULT 0,
    Other_Tax02_County CURRENCY DEFAULT 0,
    Other_Tax02_City CURRENCY DEFAULT 0,
    Other_Tax03_State CURRENCY DEFAULT 0,
    Other_Tax03_County CURRENCY DEFAULT 0,
    Other_Tax03_City CURRENCY DEFAULT 0,
    Other_Tax04_State CURRENCY DEFAULT 0,
    Other_Tax04_County CURRENCY DEFAULT 0,
    Other_Tax04_City CURRENCY DEFAULT 0,
    Other_Tax05_State CURRENCY DEFAULT 0,
    Other_Tax05_County CURRENCY DEFAULT 0,
    Other_Tax05_City CURRENCY DEFAULT 0,
    OffInvoice_Amount CURRENCY DEFAULT 0,
    OffInvoice_Cost CURRENCY DEFAULT 0,
    Credit_ReturnToStock BIT DEFAULT 0,
    TaxAddedToPrice BYTE DEFAULT 0,
    TaxAddedToCost BYTE DEFAULT 0
);
CREATE UNIQUE INDEX "Order_Detail__PrimaryKey" ON Order_Detail(Order_Number, Line_Number);

-- One row per recording of an order's invoice (route-sales mode). Invoice_Number is the
-- counter the database assigns (a Counter field: never reused, also after all rows are deleted).
CREATE TABLE Invoices (
    Invoice_Number INTEGER PRIMARY KEY AUTOINCREMENT,
    reference TEXT(20) COLLATE NOCASE,
    Invoice_Order_Number LONG DEFAULT 0,
    Invoice_Date DATETIME,
    Invoice_Type SMALLINT DEFAULT 0,
    C_Number LONG DEFAULT 0,
    S_Number LONG DEFAULT 0,
    SalesTax_Code LONG DEFAULT 0,
    CountyTax_Code LONG DEFAULT 0,
    CityTax_Code LONG DEFAULT 0,
    Sales01 CURRENCY DEFAULT 0,
    Cost01 CURRENCY DEFAULT 0,
    Retail01 CURRENCY DEFAULT 0,
    Taxes01 CURRENCY DEFAULT 0,
    Sales02 CURRENCY DEFAULT 0,
    Cost02 CURRENCY DEFAULT 0,
    Retail02 CURRENCY DEFAULT 0,
    Taxes02 CURRENCY DEFAULT 0,
    Sales03 CURRENCY DEFAULT 0,
    Cost03 CURRENCY DEFAULT 0,
    Retail03 CURRENCY DEFAULT 0,
    Taxes03 CURRENCY DEFAULT 0,
    Sales04 CURRENCY DEFAULT 0,
    Cost04 CURRENCY DEFAULT 0,
    Retail04 CURRENCY DEFAULT 0,
    Taxes04 CURRENCY DEFAULT 0,
    Sales05 CURRENCY DEFAULT 0,
    Cost05 CURRENCY DEFAULT 0,
    Retail05 CURRENCY DEFAULT 0,
    Taxes05 CURRENCY DEFAULT 0,
    Sales06 CURRENCY DEFAULT 0,
    Cost06 CURRENCY DEFAULT 0,
    Retail06 CURRENCY DEFAULT 0,
    Taxes06 CURRENCY DEFAULT 0,
    Sales07 CURRENCY DEFAULT 0,
    Cost07 CURRENCY DEFAULT 0,
    Retail07 CURRENCY DEFAULT 0,
    Taxes07 CURRENCY DEFAULT 0,
    Sales08 CURRENCY DEFAULT 0,
    Cost08 CURRENCY DEFAULT 0,
    Retail08 CURRENCY DEFAULT 0,
    Taxes08 CURRENCY DEFAULT 0,
    Sales09 CURRENCY DEFAULT 0,
    Cost09 CURRENCY DEFAULT 0,
    Retail09 CURRENCY DEFAULT 0,
    Taxes09 CURRENCY DEFAULT 0,
    Sales10 CURRENCY DEFAULT 0,
    Cost10 CURRENCY DEFAULT 0,
    Retail10 CURRENCY DEFAULT 0,
    Taxes10 CURRENCY DEFAULT 0,
    Sales11 CURRENCY DEFAULT 0,
    Cost11 CURRENCY DEFAULT 0,
    Retail11 CURRENCY DEFAULT 0,
    Taxes11 CURRENCY DEFAULT 0,
    Sales12 CURRENCY DEFAULT 0,
    Cost12 CURRENCY DEFAULT 0,
    Retail12 CURRENCY DEFAULT 0,
    Taxes12 CURRENCY DEFAULT 0,
    Sales_Taxable CURRENCY DEFAULT 0,
    Sales_NonTaxable CURRENCY DEFAULT 0,
    Invoice_SalesTax CURRENCY DEFAULT 0,
    Invoice_Deposit CURRENCY DEFAULT 0,
    Invoice_CigDiscount CURRENCY DEFAULT 0,
    Invoice_Total CURRENCY DEFAULT 0,
    Cartons00 DOUBLE DEFAULT 0,
    Cartons01 DOUBLE DEFAULT 0,
    Cartons02 DOUBLE DEFAULT 0,
    Cartons03 DOUBLE DEFAULT 0,
    Cartons04 DOUBLE DEFAULT 0,
    Cartons05 DOUBLE DEFAULT 0,
    Cartons06 DOUBLE DEFAULT 0,
    Cartons07 DOUBLE DEFAULT 0,
    Cartons08 DOUBLE DEFAULT 0,
    Cartons09 DOUBLE DEFAULT 0,
    Cartons_PreviousDelivery DOUBLE DEFAULT 0,
    Cig_Sticks DOUBLE DEFAULT 0,
    Cig_SticksLive DOUBLE DEFAULT 0,
    Cig10 DOUBLE DEFAULT 0,
    Cig20 DOUBLE DEFAULT 0,
    Cig25 DOUBLE DEFAULT 0,
    Cig10tax DOUBLE DEFAULT 0,
    Cig20tax DOUBLE DEFAULT 0,
    Cig25tax DOUBLE DEFAULT 0,
    Invoice_ChangedTo LONG DEFAULT 0,
    Invoice_Deleted BIT DEFAULT 0,
    CountyTax CURRENCY DEFAULT 0,
    CityTax CURRENCY DEFAULT 0,
    stax_state CURRENCY DEFAULT 0,
    stax_county CURRENCY DEFAULT 0,
    stax_city CURRENCY DEFAULT 0,
    commission_paid CURRENCY DEFAULT 0,
    ar_c_number LONG DEFAULT 0,
    delivery_charge CURRENCY DEFAULT 0,
    other_charge CURRENCY DEFAULT 0,
    total_weight DOUBLE DEFAULT 0,
    total_cartons DOUBLE DEFAULT 0,
    total_shippers DOUBLE DEFAULT 0,
    route_number LONG DEFAULT 0
);
CREATE INDEX "Invoices__Invoice_Order_Number" ON Invoices(Invoice_Order_Number);

-- Receivables locks by customer.
CREATE TABLE AR_Lock (
    c_number LONG
);

------------------------------------------------------------------------------------------
-- Host tables written by the route upload
------------------------------------------------------------------------------------------

-- One row per uploaded invoice, under the host's invoice number.
CREATE TABLE Invoices_Updated (
    Invoice_Number LONG,
    reference TEXT(20) COLLATE NOCASE,
    Invoice_Order_Number LONG DEFAULT 0,
    Invoice_Date DATETIME,
    Invoice_Type SMALLINT DEFAULT 0,
    C_Number LONG DEFAULT 0,
    S_Number LONG DEFAULT 0,
    SalesTax_Code LONG DEFAULT 0,
    CountyTax_Code LONG DEFAULT 0,
    CityTax_Code LONG DEFAULT 0,
    Sales01 CURRENCY DEFAULT 0,
    Cost01 CURRENCY DEFAULT 0,
    Retail01 CURRENCY DEFAULT 0,
    Taxes01 CURRENCY DEFAULT 0,
    Sales02 CURRENCY DEFAULT 0,
    Cost02 CURRENCY DEFAULT 0,
    Retail02 CURRENCY DEFAULT 0,
    Taxes02 CURRENCY DEFAULT 0,
    Sales03 CURRENCY DEFAULT 0,
    Cost03 CURRENCY DEFAULT 0,
    Retail03 CURRENCY DEFAULT 0,
    Taxes03 CURRENCY DEFAULT 0,
    Sales04 CURRENCY DEFAULT 0,
    Cost04 CURRENCY DEFAULT 0,
    Retail04 CURRENCY DEFAULT 0,
    Taxes04 CURRENCY DEFAULT 0,
    Sales05 CURRENCY DEFAULT 0,
    Cost05 CURRENCY DEFAULT 0,
    Retail05 CURRENCY DEFAULT 0,
    Taxes05 CURRENCY DEFAULT 0,
    Sales06 CURRENCY DEFAULT 0,
    Cost06 CURRENCY DEFAULT 0,
    Retail06 CURRENCY DEFAULT 0,
    Taxes06 CURRENCY DEFAULT 0,
    Sales07 CURRENCY DEFAULT 0,
    Cost07 CURRENCY DEFAULT 0,
    Retail07 CURRENCY DEFAULT 0,
    Taxes07 CURRENCY DEFAULT 0,
    Sales08 CURRENCY DEFAULT 0,
    Cost08 CURRENCY DEFAULT 0,
    Retail08 CURRENCY DEFAULT 0,
    Taxes08 CURRENCY DEFAULT 0,
    Sales09 CURRENCY DEFAULT 0,
    Cost09 CURRENCY DEFAULT 0,
    Retail09 CURRENCY DEFAULT 0,
    Taxes09 CURRENCY DEFAULT 0,
    Sales10 CURRENCY DEFAULT 0,
    Cost10 CURRENCY DEFAULT 0,
    Retail10 CURRENCY DEFAULT 0,
    Taxes10 CURRENCY DEFAULT 0,
    Sales11 CURRENCY DEFAULT 0,
    Cost11 CURRENCY DEFAULT 0,
    Retail11 CURRENCY DEFAULT 0,
    Taxes11 CURRENCY DEFAULT 0,
    Sales12 CURRENCY DEFAULT 0,
    Cost12 CURRENCY DEFAULT 0,
    Retail12 CURRENCY DEFAULT 0,
    Taxes12 CURRENCY DEFAULT 0,
    Sales_Taxable CURRENCY DEFAULT 0,
    Sales_NonTaxable CURRENCY DEFAULT 0,
    Invoice_SalesTax CURRENCY DEFAULT 0,
    Invoice_Deposit CURRENCY DEFAULT 0,
    Invoice_CigDiscount CURRENCY DEFAULT 0,
    Invoice_Total CURRENCY DEFAULT 0,
    Cartons00 DOUBLE DEFAULT 0,
    Cartons01 DOUBLE DEFAULT 0,
    Cartons02 DOUBLE DEFAULT 0,
    Cartons03 DOUBLE DEFAULT 0,
    Cartons04 DOUBLE DEFAULT 0,
    Cartons05 DOUBLE DEFAULT 0,
    Cartons06 DOUBLE DEFAULT 0,
    Cartons07 DOUBLE DEFAULT 0,
    Cartons08 DOUBLE DEFAULT 0,
    Cartons09 DOUBLE DEFAULT 0,
    Cartons_PreviousDelivery DOUBLE DEFAULT 0,
    Cig_Sticks DOUBLE DEFAULT 0,
    Cig_SticksLive DOUBLE DEFAULT 0,
    Cig10 DOUBLE DEFAULT 0,
    Cig20 DOUBLE DEFAULT 0,
    Cig25 DOUBLE DEFAULT 0,
    Cig10tax DOUBLE DEFAULT 0,
    Cig20tax DOUBLE DEFAULT 0,
    Cig25tax DOUBLE DEFAULT 0,
    Invoice_ChangedTo LONG DEFAULT 0,
    Invoice_Deleted BIT DEFAULT 0,
    CountyTax CURRENCY DEFAULT 0,
    CityTax CURRENCY DEFAULT 0,
    stax_state CURRENCY DEFAULT 0,
    stax_county CURRENCY DEFAULT 0,
    stax_city CURRENCY DEFAULT 0,
    commission_paid CURRENCY DEFAULT 0,
    ar_c_number LONG DEFAULT 0,
    delivery_charge CURRENCY DEFAULT 0,
    other_charge CURRENCY DEFAULT 0,
    total_weight DOUBLE DEFAULT 0,
    total_cartons DOUBLE DEFAULT 0,
    total_shippers DOUBLE DEFAULT 0,
    route_number LONG DEFAULT 0
);
CREATE INDEX "Invoices_Updated__Invoice_Number" ON Invoices_Updated(Invoice_Number);
CREATE INDEX "Invoices_Updated__reference" ON Invoices_Updated(reference);

CREATE TABLE AR_Updated (
    P_Number LONG,
    C_Number LONG,
    AR_Date DATETIME,
    batch TEXT(1) COLLATE NOCASE,
    AR_Ref TEXT(15) COLLATE NOCASE,
    Amount CURRENCY DEFAULT 0,
    AR_Type TEXT(1) COLLATE NOCASE,
    Invoice_Number LONG DEFAULT 0,
    Applied CURRENCY DEFAULT 0
);
CREATE INDEX "AR_Updated__P_Number" ON AR_Updated(P_Number);

CREATE TABLE AR_Details (
    C_Number LONG,
    P_Number LONG,
    P_Ref TEXT(15) COLLATE NOCASE,
    P_Date DATETIME,
    P_Amount CURRENCY DEFAULT 0,
    Applied_To_InvoiceDate DATETIME,
    Applied_To_Invoice LONG DEFAULT 0,
    Applied_Amount CURRENCY DEFAULT 0,
    Posting_Date DATETIME,
    Control_Date DATETIME,
    Control_Time DATETIME,
    Status BIT DEFAULT 0
);
CREATE INDEX "AR_Details__P_Number" ON AR_Details(P_Number);

-- Sales history per item; money counters are kept unrounded.
CREATE TABLE inventory_history (
    item_number LONG,
    Week01 DOUBLE DEFAULT 0,
    Units_Week01 DOUBLE DEFAULT 0,
    Units_Ytd DOUBLE DEFAULT 0,
    Sales_MTD DOUBLE DEFAULT 0,
    Sales_YTD DOUBLE DEFAULT 0,
    Cost_MTD DOUBLE DEFAULT 0,
    Cost_YTD DOUBLE DEFAULT 0,
    Month_Sales DOUBLE DEFAULT 0,
    Month_Returns DOUBLE DEFAULT 0,
    Broken_Units_WTD DOUBLE DEFAULT 0,
    Broken_Units_MTD DOUBLE DEFAULT 0,
    Broken_Units_YTD DOUBLE DEFAULT 0
);
CREATE UNIQUE INDEX "inventory_history__item_number" ON inventory_history(item_number);

-- Truck stock per salesperson and item.
CREATE TABLE inventory_salesman (
    S_Number LONG,
    Item_Number LONG,
    OnHand DOUBLE DEFAULT 0,
    OnHandUnits DOUBLE DEFAULT 0
);
CREATE UNIQUE INDEX "inventory_salesman__PrimaryKey" ON inventory_salesman(S_Number, Item_Number);
