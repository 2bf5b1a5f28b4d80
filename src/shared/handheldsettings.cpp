/*
 * Loads and saves the scanner settings kept in SharedState. loadHandheldSettings resets the five
 * fields, then reads settings.txt through DelimitedReader in the order port, speed position, trim,
 * type, drive; handheldSettingsText builds the bytes in that same order, and saveHandheldSettings
 * writes them through WholeFileWriter and reports through Prompts. Reading and writing must keep
 * the same order of the four numbers.
 */
#include "shared/handheldsettings.h"

#include "platform/apperror.h"
#include "platform/files/filenames.h"
#include "platform/files/wholefilewriter.h"
#include "platform/prompts.h"
#include "platform/valueconversions.h"
#include "shared/delimitedreader.h"
#include "shared/sharedstate.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <limits>
#include <optional>

namespace tarvonel {

namespace {

const QString SettingsFile = QStringLiteral("settings.txt");

std::optional<qint32> wholeNumber(const QString &text)
{
    const QVariant value(text.trimmed());
    if (!conv::isNumeric(value))
        return std::nullopt;
    // Rounded to nearest (halves to even by default), so 2.5 gives 2 and 3.5 gives 4; out-of-range
    // values give nullopt, so the cast cannot overflow.
    const double d = std::nearbyint(conv::toDouble(value));
    if (d < double(std::numeric_limits<qint32>::min()) || d > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(d);
}

// A number as the file holds it: the sign's place (a blank or "-"), the digits, one blank.
QByteArray numberLine(qint32 value)
{
    // Widened to 64 bits so the absolute value of the qint32 minimum does not overflow. Example:
    // -5 gives "-5 \r\n", 12 gives " 12 \r\n".
    const QByteArray digits = QByteArray::number(qAbs(qint64(value)));
    return (value < 0 ? "-" : " ") + digits + " \r\n";
}

} // namespace

void loadHandheldSettings(SharedState &state)
{
    // Set before the file test so a missing file or an early stop still leaves every field with a
    // value.
    state.handheldComPort = 1;
    state.handheldSpeedIndex = 4;
    state.handheldUpcTrim = 0;
    state.handheldType = 0;
    state.handheldDrive = DefaultHandheldDrive;

    const QString path = FileNames::resolve(state.dataPath, SettingsFile);
    if (!QFileInfo(path).isFile())
        return;
    try {
        DelimitedReader reader = DelimitedReader::fromFile(path);
        QString item;
        // The first missing or non-numeric item ends the read, and the fields after it keep their
        // defaults.
        for (qint32 *number :
             {&state.handheldComPort, &state.handheldSpeedIndex, &state.handheldUpcTrim, &state.handheldType}) {
            if (!reader.next(item))
                return;
            // A line " 12 " arrives as "12 " (leading blank skipped), and the trim makes it 12.
            const std::optional<qint32> value = wholeNumber(item);
            if (!value)
                return;
            *number = *value;
        }
        // The drive line is optional; without it the default stays.
        if (reader.next(item))
            state.handheldDrive = item.trimmed();
    } catch (const AppError &) {
        // An unreadable file leaves the values read so far.
    }
}

QByteArray handheldSettingsText(const SharedState &state)
{
    QByteArray text;
    for (qint32 number : {state.handheldComPort, state.handheldSpeedIndex, state.handheldUpcTrim, state.handheldType})
        text += numberLine(number);
    // A folder holding a comma is written in quotes so that it reads back whole.
    const QByteArray drive = state.handheldDrive.toUtf8();
    text += (drive.contains(',') ? '"' + drive + '"' : drive) + "\r\n";
    return text;
}

bool saveHandheldSettings(const SharedState &state, Prompts &prompts)
{
    const QString title = QStringLiteral("Save Settings");
    try {
        // Checked first so a missing data folder reports path not found rather than a write error.
        if (!QFileInfo(state.dataPath).isDir())
            throw AppError(AppError::PathNotFound, QStringLiteral("Path not found"), state.dataPath);
        const QString path = FileNames::resolve(state.dataPath, SettingsFile);
        WholeFileWriter file(path);
        file.write(handheldSettingsText(state));
        file.commit();
    } catch (const AppError &e) {
        prompts.message(QStringLiteral("%1 %2").arg(e.number()).arg(e.description()), title, Prompts::Buttons::Ok,
                        Prompts::Icon::None);
        return false;
    }
    prompts.message(QStringLiteral("Settings were successfully saved"), title, Prompts::Buttons::Ok,
                    Prompts::Icon::None);
    return true;
}

} // namespace tarvonel
