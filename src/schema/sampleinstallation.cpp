/*
 * Creates a sample installation on disk: the folder tree, a control database, a scratch database,
 * a host database filled by writeSampleData, a local database copied from the host one, and the
 * plain-text options, counter, settings and PNG picture files beside them. build() runs its
 * private steps in a fixed order, and refuseExisting goes first so that an existing database stops
 * the run before anything is written. A small hand-made PNG encoder produces the logo and the deal
 * pictures without any image library. buildUpgraded() then runs the program's own upgrades and
 * fills in the tables and fields that those upgrades add, through addUpgradedData.
 */
#include "schema/sampleinstallation.h"

#include "platform/apperror.h"
#include "platform/db/database.h"
#include "schema/baseschema.h"
#include "schema/sampledata.h"
#include "shared/controldatabase.h"
#include "shared/localupgrade.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>
#include <tuple>

namespace tarvonel::schema {

using db::Database;
using db::Transaction;

namespace {

// Counter files get these values as seven-character records; the local order counter starts at
// 1000 and the local invoice counter at 0, while the host counters start at the sample's number
// limits.
constexpr qint64 LocalOrderCounter = 1000;
constexpr qint64 LocalInvoiceCounter = 0;
constexpr qint64 CustomerStartNumber = 80000;

// ---------------------------------------------------------------------------------------
// Minimal PNG writer (true colour, no filtering) for the logo and the deal pictures.
// ---------------------------------------------------------------------------------------

quint32 crc32(const QByteArray &data)
{
    // The lookup table is a function-local static, so it is built once, on the first call, and
    // then shared by every chunk.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // The register starts at all ones and is inverted at the end; the PNG format expects this form
    // of the checksum for each chunk trailer.
    quint32 c = 0xFFFFFFFFu;
    for (char ch : data)
        c = table[(c ^ quint8(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Writes the most significant byte first, as PNG requires; for example, 240 becomes the bytes 00
// 00 00 F0.
void appendBigEndian(QByteArray &out, quint32 value)
{
    out.append(char(value >> 24)).append(char(value >> 16)).append(char(value >> 8)).append(char(value));
}

// type must point at four characters, because exactly four are read. The length field counts only
// data, while the checksum covers the type and the data together.
void appendChunk(QByteArray &out, const char *type, const QByteArray &data)
{
    appendBigEndian(out, quint32(data.size()));
    const QByteArray body = QByteArray(type, 4) + data;
    out.append(body);
    appendBigEndian(out, crc32(body));
}

using Pixel = std::function<quint32(int x, int y)>; // 0xRRGGBB

// Every row is one filter byte followed by width*3 bytes of RGB, so a 240x96 image has
// (240*3+1)*96 = 69216 raw bytes before compression.
QByteArray pngImage(int width, int height, const Pixel &pixel)
{
    QByteArray raw;
    raw.reserve((width * 3 + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.append(char(0)); // filter: none
        for (int x = 0; x < width; ++x) {
            const quint32 rgb = pixel(x, y);
            raw.append(char(rgb >> 16)).append(char(rgb >> 8)).append(char(rgb));
        }
    }
    QByteArray header;
    appendBigEndian(header, quint32(width));
    appendBigEndian(header, quint32(height));
    // Sets bit depth 8, colour type 2 (truecolour without alpha), and the standard compression
    // method, no filter method and no interlacing.
    header.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    // qCompress puts a four-byte length ahead of the zlib stream; PNG needs the bare zlib stream,
    // so those four bytes are cut off.
    appendChunk(png, "IDAT", qCompress(raw, 9).mid(4)); // the zlib stream without Qt's length prefix
    appendChunk(png, "IEND", {});
    return png;
}

QByteArray logoImage()
{
    // Draws a 4-pixel gold frame, a gold band on rows 60 to 67, and above the band a checkerboard
    // of 12-pixel cells in two blues. For example, x=13 and y=5 gives wave (1+0)%2 = 1, which is
    // the darker blue.
    return pngImage(240, 96, [](int x, int y) -> quint32 {
        if (x < 4 || y < 4 || x >= 236 || y >= 92)
            return 0xC8A040; // gold frame
        if (y >= 60 && y < 68)
            return 0xC8A040; // gold band
        const int wave = (x / 12 + y / 12) % 2;
        return y < 60 ? (wave ? 0x1F3A64 : 0x23426F) : 0x1F3A64; // harbour blue
    });
}

QByteArray dealImage(quint32 background, quint32 stripe)
{
    // Draws a 6-pixel white border and diagonal stripes 20 pixels wide that run along x+y, with
    // one band in three taking the stripe colour. For example, x+y=65 gives 65/20 = 3, and 3%3 =
    // 0, so that pixel is stripe; x+y=45 gives 2, so it is background.
    return pngImage(320, 200, [=](int x, int y) -> quint32 {
        if (x < 6 || y < 6 || x >= 314 || y >= 194)
            return 0xFFFFFF;
        return ((x + y) / 20) % 3 == 0 ? stripe : background;
    });
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // The file is truncated and overwritten if it exists. An open failure and a short write both
    // end in the same PermissionDenied error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw AppError(AppError::PermissionDenied, "Permission denied", path);
}

QByteArray counterRecord(qint64 value)
{
    // The number is padded with spaces on the right to seven characters, and longer numbers are
    // cut to seven. For example, 1000 becomes "1000   " and 470000 becomes "470000 ".
    return QString::number(value).leftJustified(7, QLatin1Char(' '), true).toLatin1();
}

// ---------------------------------------------------------------------------------------
// Data of the upgraded schema
// ---------------------------------------------------------------------------------------

void setWhereNull(Database &db, const QString &table, const QString &field, const QString &valueSql)
{
    // Missing tables or fields are skipped without an error, so the same calls work on databases
    // whose upgrade added less.
    if (!db.hasTable(table) || !db.hasField(table, field))
        return;
    const QString f = Database::quoteIdentifier(field);
    // valueSql is inserted as raw SQL, so it can be a constant or an expression over the row's
    // other columns. Rows that already have a value are left as they are.
    db.execute(
        QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %2 IS NULL").arg(Database::quoteIdentifier(table), f, valueSql));
}

} // namespace

// ---------------------------------------------------------------------------------------
// SampleInstallation
// ---------------------------------------------------------------------------------------

SampleInstallation::SampleInstallation(const QString &root, const QDate &today, quint32 seed)
    : m_root(QDir(root).absolutePath())
    , m_today(today)
    , m_seed(seed)
{
}

QString SampleInstallation::programPath() const
{
    return m_root + "/program/";
}
QString SampleInstallation::dataPath() const
{
    return m_root + "/data/";
}
QString SampleInstallation::hostPath() const
{
    return m_root + "/host/";
}
QString SampleInstallation::outputPath() const
{
    return m_root + "/output/";
}
QString SampleInstallation::controlDatabasePath() const
{
    return programPath() + "kvctl_remote.mdb";
}
QString SampleInstallation::tempDatabasePath() const
{
    return programPath() + "temp.mdb";
}
QString SampleInstallation::localDatabasePath() const
{
    return dataPath() + "morvex_remote.mdb";
}
QString SampleInstallation::hostDatabasePath() const
{
    return hostPath() + "morvex.mdb";
}

void SampleInstallation::build()
{
    // Runs before any folder or file is created, so a refusal leaves the disk as it was.
    refuseExisting();
    createFolders();
    buildControlDatabase();
    buildTempDatabase();
    buildDataDatabases();
    writeFiles();
}

void SampleInstallation::buildUpgraded(Prompts &prompts)
{
    build();
    // The control database is patched first, then each data database is upgraded and receives its
    // added rows. addUpgradedData comes after LocalUpgrade on purpose, because it fills tables and
    // fields that the upgrade creates.
    ControlDatabase(controlDatabasePath()).patchCheckLocal(prompts);
    for (const QString &path : {localDatabasePath(), hostDatabasePath()}) {
        LocalUpgrade(path, prompts).run();
        Database db = Database::open(path);
        addUpgradedData(db);
    }
}

void SampleInstallation::refuseExisting() const
{
    // Only the four database files are checked. The folders and the text files may already exist;
    // mkpath succeeds on existing folders, and writeFile overwrites files.
    for (const QString &path : {controlDatabasePath(), tempDatabasePath(), localDatabasePath(), hostDatabasePath()})
        if (QFile::exists(path))
            throw AppError(AppError::FileAlreadyExists, "File already exists", path);
}

void SampleInstallation::createFolders() const
{
    for (const QString &path :
         {programPath(), dataPath() + "Counters", dataPath() + "deals", hostPath() + "Counters", outputPath()})
        if (!QDir().mkpath(path))
            throw AppError(AppError::PathNotFound, "Path not found", path);
}

void SampleInstallation::buildControlDatabase() const
{
    Database db = Database::create(controlDatabasePath());
    Transaction transaction(db);
    // Invoice_Code gets the salesperson number as text, "7" for the sample, and the row is
    // committed together with the schema.
    db.executeScript(controlSchemaSql());
    // No dial-up number: orders go to the output folder or by FTP.
    insertValues(db, "LocalControl",
                 {"DataPath", "RemotePath", "Transfer_App", "Invoice_Code", "password", "POS_Flag", "dialupPhoneNumber",
                  "ModemPort", "InvoicePrinter", "PicklistPrinter", "Registration_Number", "wandPort", "invoice_flag",
                  "deviceName", "connect_Host", "connect_Remote"},
                 {dataPath(), hostPath(), outputPath(), QString::number(SalespersonNumber), "", false, QVariant(), "",
                  "", 0, 30, "", false, "/dev/ttyUSB0", "HOST", "REMOTE"});
    transaction.commit();
}

void SampleInstallation::buildTempDatabase() const
{
    // No transaction is opened here; the scratch database receives its schema and no rows.
    Database db = Database::create(tempDatabasePath());
    db.executeScript(tempSchemaSql());
}

void SampleInstallation::buildDataDatabases() const
{
    // The host database is built once; the workstation's local database starts as its copy
    // (as after a full update from the host).
    {
        // The inner block ends before the copy, so the host database is committed and its Database
        // object is gone when its file is copied.
        Database db = Database::create(hostDatabasePath());
        Transaction transaction(db);
        db.executeScript(hostSchemaSql());
        writeSampleData(db, m_today, m_seed);
        transaction.commit();
    }
    // QFile::copy fails when the target exists; refuseExisting has already checked for the local
    // database.
    if (!QFile::copy(hostDatabasePath(), localDatabasePath()))
        throw AppError(AppError::PermissionDenied, "Permission denied", localDatabasePath());
}

void SampleInstallation::writeFiles() const
{
    const QByteArray options = "RUNNINGTOTAL=Y,ALLOWCREDITS=Y,ALLOWFREE=Y,ALLOWNOCHARGE=Y\r\n"
                               "VIEWCOST=Y,PRICINGPLUS=Y,QUICKSORTDEFAULT=A\r\n"
                               "CUSTOMERSTARTNUMBER=" +
                               QByteArray::number(CustomerStartNumber) + "\r\n";
    writeFile(dataPath() + "remote_options.txt", options);
    // The host copy gets ROUTEDELIVERY=Y only when setRouteSales(true) was called before build();
    // the workstation's own file never gets it.
    writeFile(hostPath() + "remote_options.txt", m_routeSales ? options + "ROUTEDELIVERY=Y\r\n" : options);

    writeFile(dataPath() + "Counters/LASTNUMBER_ORDER.INF", counterRecord(LocalOrderCounter));
    writeFile(dataPath() + "Counters/LASTNUMBER_INVOICE.INF", counterRecord(LocalInvoiceCounter));
    writeFile(hostPath() + "Counters/LASTNUMBER_INVOICE.INF", counterRecord(SampleInvoiceNumbersBelow));
    writeFile(hostPath() + "Counters/LASTNUMBER_AR.INF", counterRecord(SampleReceivableNumbersBelow));

    // This settings file is written only to the data folder; the host folder gets no copy.
    writeFile(dataPath() + "settings.txt", " 1 \r\n 4 \r\n 0 \r\n 0 \r\n/media/scanner\r\n");

    writeFile(dataPath() + "logo.png", logoImage());
    writeFile(dataPath() + "deals/deal1.png", dealImage(0xB22222, 0xFFD700));
    writeFile(dataPath() + "deals/deal2.png", dealImage(0x006400, 0xF5F5DC));
    writeFile(dataPath() + "deals/deal3.png", dealImage(0x1E3A8A, 0x87CEEB));
}

void SampleInstallation::addUpgradedData(Database &db)
{
    Transaction transaction(db);

    if (db.hasTable("TaxRates_OTP")) {
        // Deleting first replaces the rows, so a second call leaves the same rows rather than
        // duplicates.
        db.execute("DELETE FROM TaxRates_OTP");
        const QStringList columns = {"Tax_Type",      "Tax_Code_State",  "Tax_Code_County",
                                     "Tax_Code_City", "Tax_Description", "OTP_Number",
                                     "OTP_Rate",      "OTP_Option",      "OTP_Pct"};
        const auto otp = [&](const QVariantList &values) { insertValues(db, "TaxRates_OTP", columns, values); };
        // Class 6 (cigarettes) per 200 sticks; 1 cigars and 5 loose tobacco as a share of the
        // wholesale cost; 2 smokeless per ounce (New York, Vermont) or on cost (Massachusetts);
        // 999 the default of every other class.
        struct StateRates {
            int code;
            const char *name;
            double cigarettes;
            double share;
            double smokeless;
            int smokelessOption;
        };
        const QList<StateRates> states = {
            {1, "NY", 43.50, 0.75, 2.00, 1}, {2, "VT", 61.60, 0.92, 3.08, 1}, {3, "MA", 70.20, 0.40, 2.10, 3}};
        for (const StateRates &s : states) {
            const QString name = QString::fromLatin1(s.name);
            // Each state code gets five rows. OTP_Pct is true where OTP_Option is 3, that is,
            // where the rate is a share of cost. For example, Vermont smokeless becomes {0, 2, 0,
            // 0, "VT SMOKELESS", 2, 3.08, 1, false}.
            otp({0, s.code, 0, 0, name + " CIGARETTE", 6, s.cigarettes, 0, false});
            otp({0, s.code, 0, 0, name + " CIGARS", 1, s.share, 3, true});
            otp({0, s.code, 0, 0, name + " SMOKELESS", 2, s.smokeless, s.smokelessOption, s.smokelessOption == 3});
            otp({0, s.code, 0, 0, name + " LOOSE TOBACCO", 5, s.share, 3, true});
            otp({0, s.code, 0, 0, name + " OTHER TOBACCO", 999, s.share, 3, true});
        }
        // A city-level row: Tax_Type 2 with Tax_Code_City 1 under state code 1, adding a per-200
        // cigarette rate on top of the state's own.
        otp({2, 1, 0, 1, "NYC CIGARETTE", 6, 15.00, 0, false});
    }

    if (db.hasTable("Options_Other")) {
        // These rows are replaced in the same way as the OTP rates. Option values are stored as
        // text, including the customer start number and the 30 "1" characters of the load flags.
        db.execute("DELETE FROM Options_Other");
        const QList<std::tuple<int, const char *, QString>> rows = {
            {1000, "ALLOW CREDITS", "Y"},
            {1001, "HOST OVERRIDE 01", "Y"},
            {1002, "HOST OVERRIDE 02", "Y"},
            {1003, "HOST OVERRIDE 03", "Y"},
            {1004, "HOST OVERRIDE 04", "Y"},
            {1005, "HOST OVERRIDE 05", "N"},
            {1006, "HOST OVERRIDE 06", "N"},
            {1007, "HOST OVERRIDE 07", "N"},
            {1008, "HOST OVERRIDE 08", "N"},
            {1009, "HOST OVERRIDE 09", "N"},
            {1010, "HOST OVERRIDE 10", "N"},
            {1011, "HOST OVERRIDE 11", "N"},
            {1012, "HOST OVERRIDE 12", "N"},
            {1013, "ALLOW FREE GOODS", "Y"},
            {1014, "ALLOW NO CHARGE", "Y"},
            {1015, "ALLOW BELOW COST", "N"},
            {1016, "VIEW PROFIT", "Y"},
            {1017, "VIEW COST", "Y"},
            {1018, "PRICE CALC EXPANDED", "Y"},
            {1019, "PRICING PLUS", "Y"},
            {1020, "OVERRIDE OTHER FIELDS", "N"},
            {1021, "SEND OVERRIDE", "Y"},
            {1022, "UNIT VERIFY", "N"},
            {1023, "QUICK SORT DEFAULT", "A"},
            {1025, "RUNNING TOTAL", "Y"},
            {1026, "DESCRIPTION EDIT", "N"},
            {1027, "ALT NUMBERS", "Y"},
            {1028, "NO VENDOR DISPLAY", "N"},
            {1029, "SALESMAN SELECT", "N"},
            {1030, "ROUND UP", "N"},
            {1031, "UPCHARGE IS GP%", "N"},
            {1033, "CUSTOMER START NUMBER", QString::number(CustomerStartNumber)},
            {1035, "ALLOW INACTIVE", "N"},
            {1036, "SALESMAN INVENTORY", "N"},
            {1039, "RESTRICT SALESMAN LOAD", "N"},
            {1040, "HISTORY DAYS", "60"},
            {1042, "SEARCH CASE UPC", "Y"},
            {1043, "SEARCH RETAIL UPC", "Y"},
            {1046, "EDIT QTY IN GRID", "N"},
            {1047, "ADD TO EXISTING LINE", "Y"},
            {1048, "SALESMAN LOAD FLAGS", QString(30, QLatin1Char('1'))},
            {1049, "SETTINGS PASSWORD", ""},
            {1050, "AUTO SCAN QTY", "N"},
            {1100, "FTP SITE", ""},
            {1101, "FTP REMOTE USER", ""},
            {1103, "FTP DEFAULT SEND", "N"},
            {213, "OTP TAX MODE", "2"},
            {5093, "USE SALES TAX SELECT", "N"},
        };
        for (const auto &[id, description, value] : rows)
            insertValues(db, "Options_Other", {"ID_Number", "Description", "Option_Value"},
                         {id, QString::fromLatin1(description), value});
    }

    // Fields the upgrade appended hold Null in the rows that existed; give them what the host
    // system would have stored.
    setWhereNull(db, "Inventory", "Price5", "0");
    setWhereNull(db, "Inventory", "Price6", "0");
    setWhereNull(db, "Inventory", "Price7", "0");
    setWhereNull(db, "Inventory", "MSA_Description", "Description");
    setWhereNull(db, "Inventory", "Manufacturer", "primary_vendor");
    setWhereNull(db, "Inventory", "Invoice_Cost", "BaseCost");
    // A row with Taxable nonzero gets 'T' and all other rows get 'S'; the later CASE expressions
    // follow the same pattern.
    setWhereNull(db, "Inventory", "Taxable_Status", "CASE WHEN Taxable <> 0 THEN 'T' ELSE 'S' END");
    // An item counts as breakable when it has a unit upcharge or a unit price; for example,
    // Unit_Price 0 with Unit_Upcharge 0.25 gives 1.
    setWhereNull(db, "Inventory", "Breakable", "CASE WHEN Unit_Upcharge <> 0 OR Unit_Price <> 0 THEN 1 ELSE 0 END");
    setWhereNull(db, "Inventory", "I_SalesTaxSelect", "CASE WHEN Taxable <> 0 THEN 'A' ELSE 'N' END");
    setWhereNull(db, "Inventory", "I_NeverDiscount", "CASE WHEN Sales_Category = 1 THEN 1 ELSE 0 END");
    setWhereNull(db, "Inventory", "BumpToMinimum", "0");
    setWhereNull(db, "Inventory", "AvgCost", "BaseCost");
    setWhereNull(db, "Inventory", "NACS", "0");
    // Only rows with I_Field02 = 2 get UnitOunces times Pack; for example, 1.2 ounces in a pack of
    // 5 gives 6. All other rows get 0.
    setWhereNull(db, "Inventory", "SpecialTaxUnits", "CASE WHEN I_Field02 = 2 THEN UnitOunces * Pack ELSE 0 END");
    setWhereNull(db, "Customer", "C_SalesTaxSelect", "CASE WHEN C_Status = 'TAX' THEN 'A' ELSE 'N' END");
    // The state is read from the last three characters of the description. " VT" maps to code 2, "
    // MA" to 3, and anything else to 1, which matches the state codes of the OTP rows above.
    const QString stateOfCounty = "CASE substr(TaxDescription, -3) WHEN ' VT' THEN 2 WHEN ' MA' THEN 3 ELSE 1 END";
    setWhereNull(db, "TaxRates_County", "StateTaxCode", stateOfCounty);
    // Every city row is put under state code 1.
    setWhereNull(db, "TaxRates_City", "StateTaxCode", "1");

    transaction.commit();
}

} // namespace tarvonel::schema
