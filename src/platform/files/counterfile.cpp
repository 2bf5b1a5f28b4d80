/*
 * Reads, writes and hands out numbers from the counter files, each holding one fixed-width text
 * record at offset 0. LockedFile opens a file, takes an exclusive whole-file lock, reads or writes
 * the record with positioned calls and an fsync, and releases both when it goes out of scope. take
 * runs the read, compute and write inside one lock, with the next number chosen by a callback that
 * takeNumber and takeUnusedBlock supply. Failures arrive as AppError and are reworded with the
 * counter's name and path. They are then raised at once, or retried silently with a pause and
 * offered to the user as Retry or Cancel. counterCheck creates missing local counter files from
 * the highest numbers already in the local database.
 */
#include "platform/files/counterfile.h"

#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/files/filenames.h"
#include "platform/files/wholefilelock.h"
#include "platform/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace tarvonel {

namespace {

// File names inside the Counters folder; folder and file are joined and located through
// FileNames::resolve.
const QString OrderFile = QStringLiteral("LASTNUMBER_ORDER.INF");
const QString InvoiceFile = QStringLiteral("LASTNUMBER_INVOICE.INF");
const QString ArFile = QStringLiteral("LASTNUMBER_AR.INF");
const QString CountersFolder = QStringLiteral("Counters");

// The error of a failed system call on a counter file, numbered as the file errors of the
// run time (53 file not found, 70 permission denied, 75 path/file access error).
[[noreturn]] void throwFileError(int err, const QString &path)
{
    switch (err) {
    case ENOENT:
        throw AppError(AppError::FileNotFoundRuntime, QStringLiteral("File not found"), path);
    case EACCES:
    case EPERM:
    case EROFS:
        throw AppError(AppError::PermissionDenied, QStringLiteral("Permission denied"), path);
    // LockedFile passes this when another user holds the lock, so the message says the file is in
    // use rather than forbidden.
    case EWOULDBLOCK:
        throw AppError(AppError::PermissionDenied,
                       QStringLiteral("Permission denied: the counter file is in use by another program"), path);
    default:
        // The system's reason says what is wrong with the file (a folder in its place, a full disk).
        throw AppError(AppError::FileAccess, QStringLiteral("Path/File access error: ") + qt_error_string(err), path);
    }
}

// Formats the error with the path in native form, or the word file when no path is given, as
// formatRecord does.
[[noreturn]] void throwTooLarge(const QString &value, const QString &path)
{
    throw AppError(AppError::CounterTooLarge,
                   QStringLiteral("The counter %1 cannot hold the number %2: a counter file holds numbers up to %3.")
                       .arg(path.isEmpty() ? QStringLiteral("file") : QDir::toNativeSeparators(path), value)
                       .arg(CounterFile::MaxValue),
                   path);
}

[[noreturn]] void throwTooLarge(qint64 value, const QString &path)
{
    throwTooLarge(QString::number(value), path);
}

// Errors of what a counter holds cannot be mended by trying again.
bool isContentError(int number)
{
    return number == AppError::TypeMismatch || number == AppError::CounterTooLarge ||
           number == CounterFile::CounterNotPositive;
}

// A counter file held open with an exclusive lock; closed (and so unlocked) when destroyed.
class LockedFile {
public:
    LockedFile(const QString &path, int flags) : m_path(path)
    {
        const QByteArray native = QFile::encodeName(path);
        // O_CLOEXEC keeps the descriptor, and with it the lock, from passing to child processes;
        // the mode matters only when O_CREAT creates the file.
        m_fd = ::open(native.constData(), flags | O_CLOEXEC, 0666);
        if (m_fd < 0)
            throwFileError(errno, path);
        const WholeFileLock::Result locked = WholeFileLock::tryExclusive(m_fd);
        if (locked != WholeFileLock::Result::Locked) {
            // errno is read before close, which could overwrite it; the descriptor is closed here
            // because the destructor does not run for a constructor that throws.
            const int err = locked == WholeFileLock::Result::Held ? EWOULDBLOCK : errno;
            ::close(m_fd);
            m_fd = -1;
            throwFileError(err, path);
        }
    }
    ~LockedFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LockedFile(const LockedFile &) = delete;
    LockedFile &operator=(const LockedFile &) = delete;

    // Reads up to RecordLength bytes from offset 0 and retries interrupted calls. A shorter file
    // gives a shorter record, and an empty one gives an empty record, which parseRecord rejects as
    // no number.
    QByteArray readRecord()
    {
        char buffer[CounterFile::RecordLength];
        ssize_t got = 0;
        while (got < CounterFile::RecordLength) {
            const ssize_t n = ::pread(m_fd, buffer + got, CounterFile::RecordLength - got, got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throwFileError(errno, m_path);
            if (n == 0)
                break;
            got += n;
        }
        return QByteArray(buffer, got);
    }

    void writeRecord(const QByteArray &record)
    {
        ssize_t put = 0;
        while (put < record.size()) {
            // Writes from offset 0, so the whole record is replaced; formatRecord always pads to
            // RecordLength, so no digits of an older number are left behind.
            const ssize_t n = ::pwrite(m_fd, record.constData() + put, record.size() - put, put);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throwFileError(errno, m_path);
            put += n;
        }
        // A number once given out must not come back after a crash.
        if (::fsync(m_fd) != 0)
            throwFileError(errno, m_path);
    }

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace

const QString CounterFile::LocalAdvice =
    QStringLiteral("Check the last numbers with View/Set Counters in the workstation settings.");

// counterName falls back to counter file, so every failure message has a name to show.
CounterFile::CounterFile(QString path, Prompts &prompts, int silentRetries, QString titlePrefix,
                         std::chrono::milliseconds pause, QString advice, QString counterName)
    : m_path(std::move(path))
    , m_prompts(prompts)
    , m_silentRetries(silentRetries)
    , m_titlePrefix(std::move(titlePrefix))
    , m_pause(pause)
    , m_advice(std::move(advice))
    , m_counterName(counterName.isEmpty() ? QStringLiteral("counter file") : std::move(counterName))
{
}

QString CounterFile::localOrderPath(const QString &dataPath)
{
    return FileNames::resolve(dataPath, CountersFolder + '/' + OrderFile);
}

QString CounterFile::localInvoicePath(const QString &dataPath)
{
    return FileNames::resolve(dataPath, CountersFolder + '/' + InvoiceFile);
}

CounterFile CounterFile::localOrder(const QString &dataPath, Prompts &prompts, std::chrono::milliseconds pause)
{
    // Local order counters retry three times silently and carry LocalAdvice, which makes their
    // content errors final at once in take.
    return CounterFile(localOrderPath(dataPath), prompts, 3, QStringLiteral("Error Assigning Order Number Retries="),
                       pause, LocalAdvice);
}

CounterFile CounterFile::hostInvoice(const QString &remotePath, Prompts &prompts, std::chrono::milliseconds pause)
{
    // The host counters get no advice, so in take only CounterTooLarge is final for them; their
    // other content errors are retried and offered to the user.
    return CounterFile(FileNames::resolve(remotePath, CountersFolder + '/' + InvoiceFile), prompts, 5,
                       QStringLiteral("Error Assigning Invoice Number Retries="), pause, {},
                       QStringLiteral("the host's invoice number counter file"));
}

CounterFile CounterFile::hostAr(const QString &remotePath, Prompts &prompts, std::chrono::milliseconds pause)
{
    return CounterFile(FileNames::resolve(remotePath, CountersFolder + '/' + ArFile), prompts, 3,
                       QStringLiteral("Error Assigning AR Number Retries="), pause, {},
                       QStringLiteral("the host's AR number counter file"));
}

QByteArray CounterFile::formatRecord(qint64 value)
{
    // MaxValue has seven digits and MinValue six plus its sign, so every accepted value fits the
    // record: 42 becomes 42 followed by five blanks.
    QByteArray text = QByteArray::number(value);
    if (value > MaxValue || value < MinValue)
        throwTooLarge(value, {});
    return text.leftJustified(RecordLength, ' ');
}

qint32 CounterFile::parseRecord(const QByteArray &record, const QString &path)
{
    // Blanks (and the zero bytes of a record never written) are ignored; the rest must be a
    // number, taken as a whole number.
    QByteArray digits;
    for (char c : record) {
        if (c != ' ' && c != '\0' && c != '\t')
            digits.append(c);
    }
    bool ok = false;
    // Read as a double and rounded to the nearest whole number, so 12.7 gives 13; anything not
    // numeric, including an empty record, is a type mismatch.
    const double value = digits.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        throw AppError(AppError::TypeMismatch, QStringLiteral("Type mismatch"), path);
    const double whole = std::nearbyint(value);
    // The range is checked on the double before narrowing, so an out-of-range value is reported
    // with the digits as stored.
    if (whole > double(MaxValue) || whole < double(MinValue))
        throwTooLarge(QString::fromLatin1(digits), path);
    return qint32(whole);
}

qint32 CounterFile::read(const QString &path)
{
    // Holds the same exclusive lock that a number take uses, so a read never sees a take halfway
    // done.
    LockedFile file(path, O_RDWR);
    return parseRecord(file.readRecord(), path);
}

void CounterFile::write(const QString &path, qint64 value)
{
    if (value > MaxValue || value < MinValue)
        throwTooLarge(value, path);
    LockedFile file(path, O_RDWR);
    file.writeRecord(formatRecord(value));
}

void CounterFile::create(const QString &path, qint64 value)
{
    if (value > MaxValue || value < MinValue)
        throwTooLarge(value, path);
    // O_EXCL makes creation fail when the file already exists, which throwFileError reports as a
    // path/file access error with the system's reason.
    LockedFile file(path, O_RDWR | O_CREAT | O_EXCL);
    file.writeRecord(formatRecord(value));
}

std::optional<qint32> CounterFile::takeNumber(qint64 floor)
{
    // With the default floor, the lowest qint64, max leaves the stored value unchanged; a floor of
    // 500 over a stored 120 gives 501.
    return take(1, [floor](qint64 stored) { return std::max(stored, floor) + 1; });
}

std::optional<qint32> CounterFile::take(int count, const std::function<qint64(qint64)> &firstAfter)
{
    // Counts failed attempts across the loop. Each attempt opens and locks the file afresh, and
    // LockedFile's destructor releases the lock when an error leaves the try block.
    int failures = 0;
    for (;;) {
        try {
            LockedFile file(m_path, O_RDWR);
            const qint64 stored = parseRecord(file.readRecord(), m_path);
            const qint64 next = firstAfter(stored);
            // The block runs from next to last, and the file keeps last. Because both checks come
            // before the write, a failed attempt leaves the stored number unchanged.
            const qint64 last = next + count - 1;
            if (last > MaxValue)
                throwTooLarge(last, m_path);
            // next is 0 or below when the stored number is negative or when firstAfter returns
            // such a value.
            if (next <= 0)
                throw AppError(CounterNotPositive,
                               QStringLiteral("The counter file %1 holds %2: the next number would be %3, and "
                                              "numbers start at 1.")
                                   .arg(QDir::toNativeSeparators(m_path))
                                   .arg(stored)
                                   .arg(next),
                               m_path);
            file.writeRecord(formatRecord(last));
            return qint32(next);
        } catch (const AppError &e) {
            // Every failure names the counter and its file. What a counter with advice (the local
            // ones) holds cannot be mended by trying again.
            QString named =
                QStringLiteral("%1 (%2 %3).").arg(e.description(), m_counterName, QDir::toNativeSeparators(m_path));
            if (!m_advice.isEmpty())
                named += ' ' + m_advice;
            // CounterTooLarge is always final. Type mismatch and non-positive counters are final
            // only for counters with advice; host counters retry them like open or lock failures.
            if (e.number() == AppError::CounterTooLarge || (!m_advice.isEmpty() && isContentError(e.number())))
                throw AppError(e.number(), named, e.context());
            ++failures;
            // The first m_silentRetries failures only wait and try again. After that, each failure
            // asks Retry or Cancel under a title ending in the failure count, and Cancel returns
            // nothing.
            if (failures <= m_silentRetries) {
                if (m_pause.count() > 0)
                    std::this_thread::sleep_for(m_pause);
                continue;
            }
            const Prompts::Answer answer = m_prompts.message(named, m_titlePrefix + QString::number(failures),
                                                             Prompts::Buttons::RetryCancel, Prompts::Icon::None);
            if (answer != Prompts::Answer::Retry)
                return std::nullopt;
        }
    }
}

namespace {

// An error of the caller's look-ups while the counter is held: it reaches the caller as it is,
// without the retries and questions of a counter failure.
struct LookUpError {
    // Carries the AppError past take's catch, which handles only AppError, so a look-up failure is
    // neither reworded nor retried; it is unwrapped again below.
    AppError error;
};

} // namespace

std::optional<qint32> CounterFile::takeUnusedBlock(int count, const std::function<bool(qint32)> &used,
                                                   const std::function<qint64()> &highest)
{
    if (count < 1)
        return std::nullopt;
    // True when any number of the block first to first + count - 1, up to MaxValue, is already
    // used.
    const auto anyUsed = [&](qint64 first) {
        for (qint64 n = first; n < first + count && n <= MaxValue; ++n)
            if (used(qint32(n)))
                return true;
        return false;
    };
    try {
        return take(count, [&](qint64 stored) {
            try {
                qint64 first = stored + 1;
                // Raises the block past the highest known number at most five times. After that,
                // or once first leaves the range, the last candidate is returned and take's own
                // checks decide. Example: stored 100, count 3, used(102) true and highest() 250
                // give first 251, and the file ends at 253 if 251 to 253 are free.
                for (int tries = 0; first > 0 && first <= MaxValue && anyUsed(first) && tries < 5; ++tries)
                    first = std::max(first, highest()) + 1;
                return first;
            } catch (const AppError &e) {
                throw LookUpError{e};
            }
        });
    } catch (const LookUpError &e) {
        throw e.error;
    }
}

std::optional<qint32> CounterFile::takeUnused(const std::function<bool(qint32)> &used,
                                              const std::function<qint64()> &highest)
{
    return takeUnusedBlock(1, used, highest);
}

qint64 CounterFile::setCounter0(db::Database &localDb)
{
    // MAX over an empty table is null, which toLongLong reads as 0, so an empty database starts
    // the counter at 0 and the first number taken is 1.
    qint64 value = localDb.scalar(QStringLiteral("SELECT MAX(Order_Number) FROM Order_Header")).toLongLong();
    const QVariant invoiceOrder = localDb.scalar(QStringLiteral("SELECT MAX(Invoice_Order_Number) FROM Invoices"));
    if (!invoiceOrder.isNull() && invoiceOrder.toLongLong() > value)
        value = invoiceOrder.toLongLong();
    return value;
}

qint64 CounterFile::setCounter1(db::Database &localDb)
{
    return localDb.scalar(QStringLiteral("SELECT MAX(Invoice_Number) FROM Invoices")).toLongLong();
}

void CounterFile::counterCheck(const QString &dataPath, const QString &localDatabasePath, Prompts &prompts)
{
    // The Counters folder is made first so that create can open files inside it.
    const QString folder = FileNames::resolve(dataPath, CountersFolder);
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        throw AppError(AppError::PathNotFound, QStringLiteral("Path not found"), folder);

    // The local database is opened only when a starting value is needed.
    db::Database localDb;
    // Opens the database on first use and reuses it, so the database is never opened when both
    // files already exist.
    const auto opened = [&]() -> db::Database & {
        if (!localDb.isOpen())
            localDb = db::Database::open(localDatabasePath);
        return localDb;
    };
    int created = 0;
    const QString orderPath = FileNames::resolve(folder, OrderFile);
    if (!QFileInfo::exists(orderPath)) {
        create(orderPath, setCounter0(opened()));
        ++created;
    }
    const QString invoicePath = FileNames::resolve(folder, InvoiceFile);
    if (!QFileInfo::exists(invoicePath)) {
        create(invoicePath, setCounter1(opened()));
        ++created;
    }
    localDb.close();
    // One message covers both files, shown only when at least one was created.
    if (created > 0)
        prompts.message(QStringLiteral("New Counter File(s) Created"), QStringLiteral("Counters"), Prompts::Buttons::Ok,
                        Prompts::Icon::None);
}

} // namespace tarvonel
