#include "app/startup.h"

#include "app/installationsettings.h"
#include "exchange/deliveryjournal.h"
#include "exchange/pendingroutework.h"
#include "exchange/routeday.h"
#include "exchange/sendholds.h"
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/files/counterfile.h"
#include "platform/files/filenames.h"
#include "platform/services.h"
#include "platform/valueconversions.h"
#include "shared/controldatabase.h"
#include "shared/handheldsettings.h"
#include "shared/localupgrade.h"
#include "shared/optionsloader.h"
#include "shared/sharedstate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace tarvonel {

using db::Database;
using db::Recordset;

namespace {

const char *const DataPathMessage =
    "Data Path is not correct. Click 'Edit | Options'; set a valid data path; exit and restart the application.";

// Conversions of LocalControl fields: a Null or non-numeric value is an error that ends the start-up.
QVariant required(const QVariantMap &row, const QString &field)
{
    QVariant v = ControlDatabase::value(row, field);
    if (v.isNull())
        throw AppError(AppError::InvalidUseOfNull, "Invalid use of Null", "LocalControl." + field);
    return v;
}

qint32 requiredLong(const QVariantMap &row, const QString &field)
{
    QVariant v = required(row, field);
    if (!conv::isNumeric(v))
        throw AppError(AppError::TypeMismatch, "Type mismatch", "LocalControl." + field);
    const double d = conv::toDouble(v);
    if (d > 2147483647.0 || d < -2147483648.0)
        throw AppError(AppError::Overflow, "Overflow", "LocalControl." + field);
    return qint32(qRound64(d));
}

bool requiredBool(const QVariantMap &row, const QString &field)
{
    QVariant v = required(row, field);
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.compare("True", Qt::CaseInsensitive) == 0 || t.compare("Yes", Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare("False", Qt::CaseInsensitive) == 0 || t.compare("No", Qt::CaseInsensitive) == 0)
            return false;
        if (!conv::isNumeric(v))
            throw AppError(AppError::TypeMismatch, "Type mismatch", "LocalControl." + field);
    }
    return conv::toBool(v);
}

// The message text followed by the file, field or table the error concerns, on a line of its
// own, when the error names one that the text does not already show. A statement is not shown.
QString withConcern(const QString &text, const AppError &e)
{
    const QString concern = e.context().trimmed();
    static const QRegularExpression statement(QStringLiteral("^(SELECT|INSERT|UPDATE|DELETE|CREATE|ALTER|DROP)\\s"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (concern.isEmpty() || statement.match(concern).hasMatch() || text.contains(concern))
        return text;
    return text + QStringLiteral("\r\n\r\n") + concern;
}

} // namespace

QString withTrailingSlash(const QString &folder)
{
    const QString trimmed = folder.trimmed();
    return trimmed.endsWith('/') ? trimmed : trimmed + "/";
}

StartupResult Startup::run(const QString &programFolder, const StartupHooks &hooks)
{
    SharedState &s = m_state;
    StartupResult result;

    // Step 1: the FTP variables, before anything can fail.
    s.programPath = withTrailingSlash(programFolder);
    s.installation = loadInstallationSettings(s.programPath);
    OptionsLoader(s).setFtpDefaults();

    try {
        s.printingDisabled = false;
        s.ordersListOpen = false;
        s.handheldType = 2;

        QDir::setCurrent(s.programPath);
        s.versionText = QStringLiteral("Version %1.%2.%3")
                            .arg(TARVONEL_VERSION_MAJOR)
                            .arg(TARVONEL_VERSION_MINOR)
                            .arg(TARVONEL_VERSION_PATCH);

        readControl(result, hooks);
        // The printer check is left to the first window that prints (PrinterCheck::ensure).

        // The upgrade is the first to open the local database: a wrong data folder shows up here.
        LocalUpgrade upgrade(s.localDatabasePath, m_services.prompts);
        upgrade.run();
        CounterFile::counterCheck(s.dataPath, s.localDatabasePath, m_services.prompts);

        // The upgrade's connection serves the reads that follow: each opening reads the whole
        // schema again.
        Database local = upgrade.takeDatabase();
        if (!local.isOpen())
            local = Database::open(s.localDatabasePath);
        // Orders of a file delivered by a send whose marking failed or was cut off are marked
        // now, before any order can be changed or sent again; what cannot be marked yet stays
        // in the journal for the next send. What it found is said once, as a send says it, after
        // the holds have ended.
        QString delivered;
        {
            SendHolds holds(s.dataPath);
            delivered = DeliveryJournal(s.dataPath).replay(local, holds).text();
        }
        if (!delivered.isEmpty())
            m_services.prompts.message(delivered, QStringLiteral("Send Orders"));
        readDistributorAndSettings(local, result);
        OptionsLoader options(s);
        options.readColumnsFrom(local);
        options.setDefaults();
        options.loadOptions(); // nothing when the file is missing
        options.loadOptionsDB(local);

        // Every start is outside route-sales mode, unless the local data holds route work not yet
        // uploaded, or a route day begun by today's update from the host while the options just
        // loaded still turn route delivery on (the office may have switched it off since). Then
        // the mode is taken up again as the update from the host left it, so that the day goes
        // on and only the route upload takes its work.
        if (PendingRouteWork::found(local) ||
            (s.options.routeMode && RouteDay::isOpen(local, m_services.clock.today()))) {
            s.options.routeMode = true;
        } else {
            s.options.routeMode = false;
            s.options.salesmanInventory = false;
        }
        result.addTempEnabled = false;
        if (s.ftpSite.isEmpty())
            result.ftpEnabled = false;
        if (s.ftpDefaultSend)
            result.ftpChecked = true;

        if (!s.posMode)
            readCommissionRates(local);

        // A "QEM" pricing option only switched two controls that this window does not have.

        if (s.options.chooseSalesmanAtStart && s.salesmanNumber >= 1 && s.salesmanNumber <= 30 && hooks.chooseSalesman)
            hooks.chooseSalesman();

        updateDatabase(local);
        local.close();
        loadHandheldSettings(s);
        result.completed = true;
    } catch (const AppError &e) {
        // The message names what failed: the file, field or table the error concerns.
        if (e.number() == AppError::FileNotFound)
            m_services.prompts.message(withConcern(DataPathMessage, e), QStringLiteral("Error: %1").arg(e.number()));
        else
            m_services.prompts.showError(e.number(), withConcern(e.description(), e));
    } catch (const std::exception &e) {
        m_services.prompts.showError(AppError::Generic, QString::fromLocal8Bit(e.what()));
    }
    return result;
}

void Startup::readControl(StartupResult &result, const StartupHooks &hooks)
{
    SharedState &s = m_state;
    s.desktopMode = false;
    double resizeFactor = 70;

    s.controlDatabasePath = s.programPath + "kvctl_remote.mdb";
    ControlDatabase control(s.controlDatabasePath);
    const QVariantMap row = control.patchCheckLocalAndReadRow(m_services.prompts);

    s.dataPath = withTrailingSlash(required(row, "DataPath").toString());
    s.transferCommand.clear();
    s.remotePath = withTrailingSlash(required(row, "RemotePath").toString());
    const QString transfer = conv::toText(ControlDatabase::value(row, "Transfer_App")).trimmed();
    s.outputPath = transfer.isEmpty() ? s.remotePath : withTrailingSlash(transfer);

    const QVariant portrait = ControlDatabase::value(row, "Portrait_Factor");
    if (!portrait.isNull()) {
        resizeFactor = requiredLong(row, "Portrait_Factor");
        if (resizeFactor == 0)
            resizeFactor = 70;
    }
    s.desktopMode = requiredBool(row, "Desktop_Mode");
    s.portraitFactor = resizeFactor / 100.0;

    if (hooks.resizeMainMenu)
        hooks.resizeMainMenu();

    s.localDatabasePath = s.dataPath + "morvex_remote.mdb";
    s.hostDatabasePath = s.remotePath + "morvex.mdb";
    s.updateDatabasePath.clear();
    s.helpFile = s.dataPath + "laptop.hlp";

    s.salesmanNumber = requiredLong(row, "Invoice_Code");

    const QString own = s.dataPath + "morvex_update" + conv::zeroPad(QVariant(s.salesmanNumber), 2) + ".mdb";
    const QString common = s.dataPath + "morvex_update00.mdb";
    if (QFileInfo::exists(own))
        s.updateDatabasePath = own;
    else if (QFileInfo::exists(common))
        s.updateDatabasePath = common;
    result.updateDownEnabled = !s.updateDatabasePath.isEmpty();

    s.posMode = requiredBool(row, "POS_Flag");
    s.exportMode = conv::toText(ControlDatabase::value(row, "dialupPhoneNumber")).trimmed().isEmpty();
    s.pcType = requiredLong(row, "PicklistPrinter");
    const qint32 seconds = requiredLong(row, "Registration_Number");
    s.transferTimeout = (seconds == 15 || seconds == 30 || seconds == 45 || seconds == 60) ? seconds * 1000 : 15000;
    s.posFlagValue = ControlDatabase::value(row, "POS_Flag");
    s.checkDigitMode = conv::toBool(ControlDatabase::value(row, "invoice_flag")) ? 1 : 0;
}

void Startup::readDistributorAndSettings(Database &local, StartupResult &result)
{
    SharedState &s = m_state;
    {
        result.header = DistributorHeader::read(local);
        result.headerRead = true;
        // The logo is a file inside the data folder; a name that leads elsewhere shows none.
        const QString logo = conv::toText(result.header.logo).replace('\\', '/');
        if (!logo.isEmpty()) {
            const QString path = FileNames::resolve(s.dataPath, logo);
            if (QFileInfo(path).isFile() && FileNames::isInside(s.dataPath, path))
                result.logoPath = path;
        }
    }
    Recordset settings = local.openSnapshot("SELECT * FROM Settings");
    if (settings.eof())
        throw AppError(AppError::NoCurrentRecord, "No current record.", "Settings");
    if (conv::toBool(settings.value("Flag05")))
        s.checkDigitMode = 2;
}

void Startup::readCommissionRates(Database &local)
{
    Recordset rates = local.openSnapshot(
        "SELECT * FROM Salesman_Sales_History WHERE s_number = ? ORDER BY sales_category", {m_state.salesmanNumber});
    for (; !rates.eof(); rates.moveNext()) {
        const qint64 category = conv::toLong(rates.value("sales_category"));
        if (category < 0 || category > 12)
            throw AppError(AppError::SubscriptOutOfRange, "Subscript out of range", "Salesman_Sales_History");
        m_state.commissionRates[category] = conv::toDouble(rates.value("commision_rate"));
    }
}

void Startup::updateDatabase()
{
    Database local = Database::open(m_state.localDatabasePath);
    updateDatabase(local);
}

void Startup::updateDatabase(Database &local)
{
    // SQLite keeps no validation rules, so there is none to clear; the fields must exist all the same.
    for (const char *table : {"Customer", "Order_Header"}) {
        if (!local.hasTable(table))
            throw AppError(AppError::TableNotFound, QStringLiteral("Could not find table '%1'.").arg(table), table);
        const bool found =
            local
                .scalar(QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name = 'C_Number' COLLATE NOCASE"),
                        {QString::fromLatin1(table)})
                .isValid();
        if (!found)
            throw AppError(AppError::ItemNotFound, "Item not found in this collection.",
                           QStringLiteral("%1.C_Number").arg(table));
    }
}

} // namespace tarvonel
