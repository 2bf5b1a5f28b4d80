#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace tarvonel {

namespace db {
class Database;
}

// Reads a handheld scanner's export file and hands every scanned item to the open order: each
// line is five characters, the scanned code and the marker `\r` (a backslash and the letter r),
// and stands for one unit. Keeps the log of the lines that were not used and the two counts.
class ScannerImport {
public:
    struct Summary {
        int processed = 0;
        int notProcessed = 0;
    };
    // Adds one unit of the item to the open order; true when a line was stored.
    using AddItem = std::function<bool(qint64 itemNumber)>;
    // Told about a line without the marker (the window shows its message).
    using InvalidLine = std::function<void(const QString &line)>;

    // db: the local data database, for the item lookups. upcTrim: the scanner's trim setting
    // (1 cuts a code of more than 10 characters to the 10 before its check digit).
    ScannerImport(db::Database &db, qint32 upcTrim) : m_db(db), m_upcTrim(upcTrim) {}

    // Reads the file at path line by line and adds every item found, one unit each. The log
    // starts empty and ends with the counts. A file that cannot be read is error 53; the lines
    // added before an error stay in the order.
    Summary addReceivedItems(const QString &path, const AddItem &addItem, const InvalidLine &invalidLine = {});

    // The code of a line: the text before the first marker without its first five characters,
    // trimmed (empty when five characters or fewer precede the marker). Nothing when the line
    // has no marker.
    static std::optional<QString> parseDetail(const QString &line);
    // With trim 1 a code longer than 10 characters loses its last character and keeps the last
    // 10 of the rest; otherwise the code stays whole.
    static QString trimCode(const QString &code, qint32 upcTrim);
    // A code made of the digits 0 to 9 only (no sign, point, exponent or blank).
    static bool isDigits(const QString &code);
    // The item whose UPC, retail UPC or case UPC equals the code taken as a number, or, for a
    // code shorter than 7 digits, whose item number does; 0 when none does. The code must pass
    // isDigits (anything else finds nothing); a code whose value is 0 finds nothing either.
    qint64 getItem(const QString &code);

    const QString &log() const { return m_log; }

    static QString summaryText(const Summary &summary);

private:
    db::Database &m_db;
    qint32 m_upcTrim = 0;
    QString m_log;
};

} // namespace tarvonel
