-- The control database kvctl_remote.mdb of the program folder: one row of workstation
-- settings. Desktop_Mode and Portrait_Factor are not here: the program appends them itself
-- the first time it opens an older control database.
CREATE TABLE LocalControl (
    DataPath TEXT(255) COLLATE NOCASE,
    RemotePath TEXT(255) COLLATE NOCASE,
    Transfer_App TEXT(255) COLLATE NOCASE,
    Invoice_Code TEXT(6) COLLATE NOCASE,
    password TEXT(5) COLLATE NOCASE,
    POS_Flag BIT DEFAULT 0,
    dialupPhoneNumber TEXT(25) COLLATE NOCASE,
    ModemPort TEXT(10) COLLATE NOCASE,
    InvoicePrinter TEXT(50) COLLATE NOCASE,
    PicklistPrinter SMALLINT DEFAULT 0,
    Registration_Number LONG DEFAULT 0,
    wandPort TEXT(10) COLLATE NOCASE,
    invoice_flag BIT DEFAULT 0,
    deviceName TEXT(100) COLLATE NOCASE,
    connect_Host TEXT(6) COLLATE NOCASE,
    connect_Remote TEXT(6) COLLATE NOCASE
);
