/*
 * Reads and writes the order and invoice counter files of the data folder, and turns each file
 * error into a message titled with that file's name. It parses the settings window's boxes into
 * counter values and reads the highest order and invoice numbers from the local database for
 * comparison. Counter ids index m_files, with 0 for orders and 1 for invoices.
 */
#include "app/counterssettings.h"

#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/files/counterfile.h"
#include "platform/prompts.h"
#include "platform/valueconversions.h"

#include <QFileInfo>

namespace tarvonel {

CountersSettings::CountersSettings(const QString &dataPath, QString localDatabasePath, Prompts &prompts)
    : m_files{CounterFile::localOrderPath(dataPath), CounterFile::localInvoicePath(dataPath)}
    , m_localDatabasePath(std::move(localDatabasePath))
    , m_prompts(prompts)
{
}

void CountersSettings::reportFileError(int id, const QString &description)
{
    // The title takes only the last part of the counter file's path.
    m_prompts.message(description, "Error Accessing File " + QFileInfo(m_files[id]).fileName());
}

std::optional<qint32> CountersSettings::getCounter(int id)
{
    try {
        return CounterFile::read(m_files[id]);
    } catch (const AppError &e) {
        reportFileError(id, e.description());
        return std::nullopt;
    }
}

bool CountersSettings::setCounter(int id, qint64 value)
{
    try {
        CounterFile::write(m_files[id], value);
        return true;
    } catch (const AppError &e) {
        reportFileError(id, e.description());
        return false;
    }
}

std::optional<qint64> CountersSettings::parseValue(const QString &text)
{
    // The text must pass conv::isNumeric first. Text that does convert but makes conv::toLong
    // throw is also treated as no number.
    const QVariant value(text);
    if (!conv::isNumeric(value))
        return std::nullopt;
    try {
        return conv::toLong(value);
    } catch (const AppError &) {
        return std::nullopt; // too large for any counter
    }
}

bool CountersSettings::setValues(const std::array<QString, 2> &texts)
{
    bool allStored = true;
    // Each row is tried even when the other fails. The message numbers the rows id + 1, so the
    // order row is counter 1 and the invoice row is counter 2.
    for (int id : {Order, Invoice}) {
        const std::optional<qint64> value = parseValue(texts[id]);
        if (!value) {
            m_prompts.message(QStringLiteral("Nonnumeric Data. Counter %1 Was Not Set").arg(id + 1),
                              "Error Setting Counter");
            allStored = false;
        } else if (!setCounter(id, *value)) {
            allStored = false;
        }
    }
    if (allStored)
        m_prompts.message("Values Were Updated.", "Set Counter");
    return allStored;
}

qint64 CountersSettings::highestOrderNumber() const
{
    // Each call opens its own read-only connection, and any error from opening or querying reaches
    // the caller.
    db::Database local = db::Database::open(m_localDatabasePath, db::Database::Mode::ReadOnly);
    return conv::toLong(local.scalar("SELECT MAX(Order_Number) FROM Order_Header"));
}

qint64 CountersSettings::highestInvoiceNumber() const
{
    db::Database local = db::Database::open(m_localDatabasePath, db::Database::Mode::ReadOnly);
    return conv::toLong(local.scalar("SELECT MAX(Invoice_Number) FROM Invoices"));
}

} // namespace tarvonel
