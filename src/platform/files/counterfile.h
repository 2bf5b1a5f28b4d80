#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <limits>
#include <optional>

namespace tarvonel {

class Prompts;
namespace db {
class Database;
}

// One counter file: a single 7-byte record holding the last number used as decimal text,
// left-aligned and blank-padded, with no line end. Every use holds an exclusive record lock on
// the whole file (WholeFileLock), which every other user of the counter respects, on this
// computer or another one sharing the folder; taking a number
// reads, increments and writes back under that lock, retrying a failure silently a few times
// and then asking Retry or Cancel.
class CounterFile {
public:
    static constexpr int RecordLength = 7;
    static constexpr qint64 MaxValue = 9999999; // the largest number the record holds
    static constexpr qint64 MinValue = -999999;
    static constexpr std::chrono::milliseconds DefaultPause{100};

    // path: the counter file; silentRetries: failures retried without a question; titlePrefix:
    // the title of the Retry/Cancel box, followed by the failure count; pause: the wait before
    // each silent retry (0 in tests).
    // advice: a sentence added to every failure shown, saying where the counter is put right.
    // counterName: what names the counter before its path in every failure ("counter file").
    CounterFile(QString path, Prompts &prompts, int silentRetries, QString titlePrefix,
                std::chrono::milliseconds pause = DefaultPause, QString advice = {}, QString counterName = {});

    // The counters the program takes numbers from.
    static CounterFile localOrder(const QString &dataPath, Prompts &prompts,
                                  std::chrono::milliseconds pause = DefaultPause);
    static CounterFile hostInvoice(const QString &remotePath, Prompts &prompts,
                                   std::chrono::milliseconds pause = DefaultPause);
    static CounterFile hostAr(const QString &remotePath, Prompts &prompts,
                              std::chrono::milliseconds pause = DefaultPause);
    // The paths of the local counters (found whatever the letter case of folder and file).
    static QString localOrderPath(const QString &dataPath);
    static QString localInvoicePath(const QString &dataPath);

    // Takes the next number: the stored one (raised to `floor` when that is higher) plus 1,
    // written back. Nothing when the user cancelled; the file is closed in every case. A record
    // that is no number (TypeMismatch), a number that would not fit the record (CounterTooLarge)
    // or a number taken that would be 0 or below (CounterNotPositive) is an error raised at once,
    // without retries, naming the file. Failures to open or lock the file are retried.
    std::optional<qint32> takeNumber(qint64 floor = std::numeric_limits<qint64>::min());
    // Takes the next number that its data does not hold yet: when `used` says the number is held
    // already (a counter set back, or restored behind its data), the counter is raised past
    // `highest()`, under the same hold of the file. Nothing when the user cancelled.
    std::optional<qint32> takeUnused(const std::function<bool(qint32)> &used, const std::function<qint64()> &highest);
    // Takes `count` numbers in a row under one hold of the file, with one write: the first is the
    // stored number plus 1, raised past `highest()` while `used` says a number of the block is
    // held already (a few tries); the file keeps the last. Returns the first; nothing when the
    // user cancelled. takeUnused is the block of one.
    std::optional<qint32> takeUnusedBlock(int count, const std::function<bool(qint32)> &used,
                                          const std::function<qint64()> &highest);

    const QString &path() const { return m_path; }

    // One exclusive read or write of a counter, no retries (the counter window). Errors: the
    // file is missing (53) or in use (70), its text is no number (13), the value does not fit
    // (CounterTooLarge).
    static qint32 read(const QString &path);
    static void write(const QString &path, qint64 value);
    // Creates a counter file that does not exist yet, holding the value.
    static void create(const QString &path, qint64 value);

    // Creates the local counter files that are missing (and the Counters folder of dataPath) from
    // the highest numbers of the local database at localDatabasePath, and says so once. Errors
    // reach the caller.
    static void counterCheck(const QString &dataPath, const QString &localDatabasePath, Prompts &prompts);
    // The starting values: the highest Order_Number of Order_Header, raised to the highest
    // Invoice_Order_Number of Invoices; the highest Invoice_Number of Invoices (0 when empty).
    static qint64 setCounter0(db::Database &localDb);
    static qint64 setCounter1(db::Database &localDb);

    // The record's text for a value, and the value of a record's text.
    static QByteArray formatRecord(qint64 value);
    static qint32 parseRecord(const QByteArray &record, const QString &path = {});

    // The error of a counter that would give a number of 0 or below.
    static constexpr int CounterNotPositive = 20520;
    // The advice of the local counters: they are put right in the counter window.
    static const QString LocalAdvice;

private:
    // Takes `count` numbers under one hold: the first is firstAfter(stored), the last is written back.
    std::optional<qint32> take(int count, const std::function<qint64(qint64)> &firstAfter);

    QString m_path;
    Prompts &m_prompts;
    int m_silentRetries;
    QString m_titlePrefix;
    std::chrono::milliseconds m_pause;
    QString m_advice;
    QString m_counterName;
};

} // namespace tarvonel
