-- Inventory_Tmp: the scratch table of the quick-entry grids. It lives in temp.mdb of the
-- program folder and, with the same layout, in the local data database. Each column has the
-- type of the Inventory column it is filled from; Qty2 holds what is typed in the grid
-- (a quantity and an optional code letter).
CREATE TABLE Inventory_Tmp (
    Item_Number LONG,
    Upc_Number DOUBLE,
    Description TEXT(40) COLLATE NOCASE,
    Pack LONG,
    Size TEXT(10) COLLATE NOCASE,
    CaseCount DOUBLE,
    Sequence LONG,
    Inventory_Onhand DOUBLE,
    Vendor_ItemNumberAlpha TEXT(20) COLLATE NOCASE,
    Inventory_Counted DOUBLE,
    Qty CURRENCY,
    Qty2 TEXT(10) COLLATE NOCASE
);
CREATE INDEX "Inventory_Tmp__Item_Number" ON Inventory_Tmp(Item_Number);
