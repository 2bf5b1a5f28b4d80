/*
 * Fills the shared state's options and FTP settings from two sources. One is the remote options
 * file, a list of delimited KEY=value items matched by key prefix. The other is the Options_Other
 * table of the local database, where each row's ID_Number selects an option. The caller resets
 * with setDefaults and setFtpDefaults, then applies a source. Each item or row changes only what
 * it names, and most flags move only away from their default, so a later source can add to an
 * earlier one but not undo it. A sort-order value needs the column names of Order_Detail; they are
 * read once and kept in m_orderDetailColumns.
 */
#include "shared/optionsloader.h"

#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/files/filenames.h"
#include "platform/valueconversions.h"
#include "shared/delimitedreader.h"
#include "shared/sharedstate.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <cmath>
#include <limits>

namespace tarvonel {

namespace {

const QString OptionsFileName = QStringLiteral("remote_options.txt");

// A whole number from numeric text (halves to the even neighbour); nothing when the text is
// not numeric or the number does not fit between min and max.
std::optional<qint64> wholeNumber(const QString &text, qint64 min, qint64 max)
{
    const QVariant value(text);
    if (!conv::isNumeric(value))
        return std::nullopt;
    // Values outside min..max are dropped rather than clamped, so the option keeps its previous
    // value. The comparison also rejects infinities.
    const double d = std::nearbyint(conv::toDouble(value));
    if (!std::isfinite(d) || d < double(min) || d > double(max))
        return std::nullopt;
    return qint64(d);
}

// A report file name: the value when it is not blank, less a trailing ".RPT".
std::optional<QString> reportName(const QString &value)
{
    if (value.trimmed().isEmpty())
        return std::nullopt;
    QString name = value;
    // The suffix is matched in any case: "Invoice.rpt" gives "Invoice". A blank value gives
    // nothing, so the previous report name stays.
    if (name.toUpper().endsWith(QLatin1String(".RPT")))
        name.chop(4);
    return name;
}

} // namespace

void OptionsLoader::setFtpDefaults()
{
    m_state.ftpSite.clear();
    m_state.ftpUser.clear();
    m_state.ftpPassword.clear();
    // The alternate site falls back to the installation's value; the other FTP fields start empty.
    m_state.altFtpSite = m_state.installation.altFtpSite;
    m_state.ftpDefaultSend = false;
}

void OptionsLoader::setDefaults()
{
    m_state.options = Options();
}

void OptionsLoader::setFtpUser(const QString &user)
{
    m_state.ftpUser = user;
    // The password is the installation prefix followed by the user name. A table row 1102 applied
    // afterwards replaces it.
    m_state.ftpPassword = m_state.installation.ftpPasswordPrefix + user;
}

bool OptionsLoader::isValidSortOrder(const QString &value, const QStringList &columns)
{
    // Each comma-separated term is one identifier with an optional ASC or DESC, in any case.
    // "Item, Line_No DESC" passes if both are columns; "Item;x", "Item-1" and a trailing comma
    // leaving an empty term fail.
    static const QRegularExpression term(QStringLiteral(R"(^\s*([A-Za-z_][A-Za-z0-9_]*)(?:\s+(ASC|DESC))?\s*$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (value.trimmed().isEmpty())
        return false;
    for (const QString &part : value.split(',')) {
        const QRegularExpressionMatch m = term.match(part);
        if (!m.hasMatch() || !columns.contains(m.captured(1), Qt::CaseInsensitive))
            return false;
    }
    return true;
}

void OptionsLoader::readOrderDetailColumns(db::Database &db)
{
    QStringList names;
    for (const db::FieldDef &f : db.fields(QStringLiteral("Order_Detail")))
        names << f.name;
    // Once set, the cache is reused by every later sort value of this loader, even one from a
    // different source.
    m_orderDetailColumns = names;
}

void OptionsLoader::setOrderCreationSortBy(const QString &value)
{
    // The value becomes part of an ORDER BY clause: it is taken only when it names existing
    // columns of Order_Detail; anything else (or no way to read the columns) keeps the
    // previous sort order.
    if (!m_orderDetailColumns) {
        // When reading fails, the cache stays empty and only this value is dropped; the next sort
        // value tries to read the columns again.
        try {
            if (m_columnsSource) {
                readOrderDetailColumns(*m_columnsSource);
            } else {
                // A read-only connection of its own is opened only when loadOptionsDB has not
                // provided one.
                db::Database local = db::Database::open(m_state.localDatabasePath, db::Database::Mode::ReadOnly);
                readOrderDetailColumns(local);
            }
        } catch (const AppError &) {
            return;
        }
    }
    if (isValidSortOrder(value, *m_orderDetailColumns))
        m_state.options.orderCreationSortBy = value;
}

QString OptionsLoader::optionsFilePath(const QString &dataPath)
{
    return FileNames::resolve(dataPath, OptionsFileName);
}

bool OptionsLoader::loadOptions()
{
    const QString path = optionsFilePath(m_state.dataPath);
    // False only when there is no file. Items are applied in file order, so for FTPSITE= or
    // FTPUSER= the last item wins.
    if (!QFileInfo(path).isFile())
        return false;
    for (const QString &item : readFileItems(path))
        applyFileItem(item);
    return true;
}

QStringList OptionsLoader::readFileItems(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {};
    DelimitedReader reader = DelimitedReader::fromFile(path);
    QStringList items;
    QString item;
    while (reader.next(item))
        items << item;
    return items;
}

void OptionsLoader::applyFileItem(const QString &item)
{
    Options &o = m_state.options;

    // An item matches a key when it is longer than the key and begins with it (letter case
    // ignored). No key is the beginning of another, so at most one key matches.
    auto matches = [&](const QString &key) {
        // Requiring more than the key means an item such as "VIEWCOST=" with nothing after it is
        // ignored, and first() always has a character to read.
        return item.size() > key.size() && item.startsWith(key, Qt::CaseInsensitive);
    };
    auto rest = [&](const QString &key) { return item.mid(key.size()); };
    // Only the first letter of the value counts, upper-cased, so "y" and "Yes" both mean Y.
    auto first = [&](const QString &key) { return item.at(key.size()).toUpper(); };

    struct FlagKey {
        const char *key;
        bool *flag;
        bool setOnY; // true: "Y" sets; false: "N" clears
    };
    // Keys that set on Y are those whose flag defaults to False, and keys that clear on N are
    // those whose flag defaults to True. Any other letter leaves the flag as it is.
    const FlagKey flags[] = {
        {"ALLOWCREDITS=", &o.allowCredits, true},
        {"ALLOWFREE=", &o.allowFree, true},
        {"ALLOWNOCHARGE=", &o.allowNoCharge, false},
        {"ALLOW<BASECOST=", &o.allowBelowCost, false},
        {"VIEWPROFIT=", &o.viewProfit, true},
        {"VIEWCOST=", &o.viewCost, false},
        {"PRICECALCEXPANDED=", &o.priceCalcExpanded, true},
        {"PRICINGPLUS=", &o.pricingPlus, false},
        {"OVERRIDEOTHERFIELDS=", &o.overrideOtherFields, true},
        {"UNITVERIFY=", &o.unitVerify, true},
        {"RUNNINGTOTAL=", &o.showRunningTotal, true},
        {"DESCRIPTIONEDIT=", &o.descriptionEdit, true},
        {"ALTNUMBERS=", &o.altNumbers, true},
        {"NOVENDORDISPLAY=", &o.noVendorDisplay, true},
        {"SALESMANSELECT=", &o.chooseSalesmanAtStart, true},
        {"ROUNDUP=", &o.roundUp, true},
        {"UPCHARGE_IS_GP%=", &o.upchargeIsGp, true},
        {"ALLOWINACTIVE=", &o.allowInactive, true},
        {"SALESMANINVENTORY=", &o.salesmanInventory, true},
        {"ROUTEDELIVERY=", &o.routeMode, true},
    };
    for (const FlagKey &f : flags) {
        const QString key = QLatin1String(f.key);
        if (!matches(key))
            continue;
        if (f.setOnY && first(key) == 'Y')
            *f.flag = true;
        else if (!f.setOnY && first(key) == 'N')
            *f.flag = false;
        // The item is consumed even when its letter changes nothing, so no later key is tried.
        return;
    }

    // The one key that moves its flag both ways.
    const QString host01 = QStringLiteral("HOSTOVERRIDE01*=");
    // The key includes the asterisk; row 1001 carries it in the value ("*N") instead.
    if (matches(host01)) {
        if (first(host01) == 'N')
            o.hostOverride[1] = false;
        else if (first(host01) == 'Y')
            o.hostOverride[1] = true;
        return;
    }
    for (int category = 2; category <= 12; ++category) {
        // Builds "HOSTOVERRIDE02=" through "HOSTOVERRIDE12="; these keys only clear their
        // category.
        const QString key = QStringLiteral("HOSTOVERRIDE%1=").arg(category, 2, 10, QLatin1Char('0'));
        if (matches(key)) {
            if (first(key) == 'N')
                o.hostOverride[category] = false;
            return;
        }
    }

    const QString quickSort = QStringLiteral("QUICKSORTDEFAULT=");
    const QString sortBy = QStringLiteral("ORDERCREATIONSORTBY=");
    const QString startNumber = QStringLiteral("CUSTOMERSTARTNUMBER=");
    const QString ftpSite = QStringLiteral("FTPSITE=");
    const QString ftpUser = QStringLiteral("FTPUSER=");
    if (matches(quickSort)) {
        // The quick sort only moves to "S"; any other letter keeps the current value.
        if (first(quickSort) == 'S')
            o.quickSortDefault = QStringLiteral("S");
    } else if (matches(sortBy)) {
        // The value is passed untrimmed; the term pattern allows blanks around each term.
        setOrderCreationSortBy(rest(sortBy));
    } else if (matches(startNumber)) {
        if (auto n = wholeNumber(rest(startNumber).trimmed(), std::numeric_limits<qint32>::min(),
                                 std::numeric_limits<qint32>::max()))
            o.customerStartNumber = qint32(*n);
    } else if (matches(ftpSite)) {
        // Taken verbatim, blanks and case included.
        m_state.ftpSite = rest(ftpSite);
    } else if (matches(ftpUser)) {
        setFtpUser(rest(ftpUser));
    }
    // "INVOICENAME=", "OTPDISPLAY=" and unknown items change nothing.
}

void OptionsLoader::loadOptionsDB()
{
    db::Database local = db::Database::open(m_state.localDatabasePath);
    loadOptionsDB(local);
}

void OptionsLoader::loadOptionsDB(db::Database &db)
{
    // A few dozen rows read once from first to last, in stored order.
    db::Recordset rows = db.openSnapshot(QStringLiteral("SELECT * FROM Options_Other ORDER BY rowid"));
    // A sort order among the rows reads the columns from this connection; without them no
    // sort order is taken, the other rows still are.
    db::Database *const before = m_columnsSource;
    // During the loop, setOrderCreationSortBy reads the columns through this connection instead of
    // opening another. The guard restores the previous pointer even when an AppError leaves the
    // loop, so the pointer never outlives this call.
    m_columnsSource = &db;
    const auto restore = qScopeGuard([&] { m_columnsSource = before; });
    for (; !rows.eof(); rows.moveNext()) {
        const QVariant id = rows.value(QStringLiteral("ID_Number"));
        // Rows whose ID is Null or not numeric are skipped; the other rows are still applied.
        if (id.isNull() || !conv::isNumeric(id))
            continue;
        applyTableRow(conv::toLong(id), rows.value(QStringLiteral("Option_Value")));
    }
}

void OptionsLoader::applyTableRow(qint64 id, const QVariant &value)
{
    // A Null value matches no rule; the option keeps its value.
    if (!value.isValid() || value.isNull())
        return;
    Options &o = m_state.options;
    const QString raw = value.toString();
    // Only the FTP rows (1100 and up) keep their case. A report row "priceQuote.rpt" becomes
    // "PRICEQUOTE", and the settings password is upper-cased too.
    const QString v = id < 1100 ? raw.toUpper() : raw; // rows below 1100 are upper-cased
    const QString u = v.toUpper();                     // every test ignores letter case

    auto sets = [&](bool &flag) {
        if (u == QLatin1String("Y"))
            flag = true;
    };
    auto clears = [&](bool &flag) {
        if (u == QLatin1String("N"))
            flag = false;
    };

    if (id >= 1002 && id <= 1012) {
        // ID 1007 maps to hostOverride[7]. These rows only clear, and only on "N".
        clears(o.hostOverride[id - 1000]);
        return;
    }

    switch (id) {
    case 1000:
        sets(o.allowCredits);
        break;
    case 1001:
        // Unlike the file key, this row never sets category 1, and it needs the exact value "*N".
        if (u == QLatin1String("*N"))
            o.hostOverride[1] = false;
        break;
    case 1013:
        sets(o.allowFree);
        break;
    case 1014:
        clears(o.allowNoCharge);
        break;
    case 1015:
        clears(o.allowBelowCost);
        break;
    case 1016:
        sets(o.viewProfit);
        break;
    case 1017:
        clears(o.viewCost);
        break;
    case 1018:
        sets(o.priceCalcExpanded);
        break;
    case 1019:
        clears(o.pricingPlus);
        break;
    case 1020:
        sets(o.overrideOtherFields);
        break;
    case 1021:
        sets(o.sendOverride);
        break;
    case 1022:
        sets(o.unitVerify);
        break;
    case 1023:
        if (u == QLatin1String("S"))
            o.quickSortDefault = QStringLiteral("S");
        break;
    case 1024:
        // The sort value arrives upper-cased; the column test ignores case, so it is still
        // accepted.
        if (!v.trimmed().isEmpty())
            setOrderCreationSortBy(v.trimmed());
        break;
    case 1025:
        sets(o.showRunningTotal);
        break;
    case 1026:
        sets(o.descriptionEdit);
        break;
    case 1027:
        sets(o.altNumbers);
        break;
    case 1028:
        sets(o.noVendorDisplay);
        break;
    case 1029:
        sets(o.chooseSalesmanAtStart);
        break;
    case 1030:
        sets(o.roundUp);
        break;
    case 1031:
        sets(o.upchargeIsGp);
        break;
    case 1032:
        if (auto name = reportName(v))
            o.invoiceReport = *name;
        break;
    case 1033:
        if (auto n = wholeNumber(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()))
            o.customerStartNumber = qint32(*n);
        break;
    case 1035:
        sets(o.allowInactive);
        break;
    case 1036:
        sets(o.salesmanInventory);
        break;
    case 1039:
        sets(o.restrictSalesmanLoad);
        break;
    case 1040:
        if (auto n = wholeNumber(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()))
            o.historyDays = qint32(*n);
        break;
    case 1041:
        if (auto name = reportName(v))
            o.priceQuoteReport = *name;
        break;
    case 1042:
        sets(o.searchCaseUpc);
        break;
    case 1043:
        sets(o.searchRetailUpc);
        break;
    case 1046:
        sets(o.editQtyInGrid);
        break;
    case 1047:
        sets(o.addToExistingLine);
        break;
    case 1048:
        // A value shorter than 30 characters keeps the previous flags; a longer one is cut to 30.
        if (v.trimmed().size() >= 30)
            o.salesmanLoadFlags = v.trimmed().left(30);
        break;
    case 1049:
        // Any value replaces the password, even a blank one, which gives an empty password. At
        // most five characters are kept.
        o.settingsPassword = v.trimmed().left(5);
        break;
    case 1050:
        sets(o.autoScanQty);
        break;
    case 1100:
        m_state.ftpSite = v;
        break;
    case 1101:
        setFtpUser(v);
        break;
    case 1102:
        m_state.ftpPassword = v;
        break;
    case 1103:
        // A Y here turns on both default sending and the send override; any other value changes
        // neither.
        if (u == QLatin1String("Y")) {
            m_state.ftpDefaultSend = true;
            o.sendOverride = true;
        }
        break;
    case 1130:
        m_state.altFtpSite = v;
        break;
    case 213:
        // Row 213 is limited to the 16-bit range of otpTaxMode; a value outside it is dropped.
        if (auto n = wholeNumber(v, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()))
            o.otpTaxMode = qint16(*n);
        break;
    case 5093:
        sets(o.useSalesTaxSelect);
        break;
    default:
        // 1034, 1037, 1038, 1044, 1045 are read by the host's own programs; others are unknown.
        break;
    }
}

} // namespace tarvonel
