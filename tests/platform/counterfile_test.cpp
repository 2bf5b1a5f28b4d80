/*
 * Tests the counters that hand out order, invoice and AR numbers. Each take reads a number stored
 * as seven space-padded characters in a file under the data folder's Counters directory, adds one
 * and writes it back. A file held elsewhere brings up Retry/Cancel boxes through m_prompts: tests
 * queue its answers beforehand and check the boxes it recorded afterwards. A local record that
 * cannot give a sound number throws AppError at once. counterCheck creates missing counter files
 * from the largest numbers in the local database. takeUnused and takeUnusedBlock skip numbers the
 * data already uses.
 */
#include "platform/apperror.h"
#include "platform/db/database.h"
#include "platform/files/counterfile.h"
#include "support/actingprompts.h"
#include "support/counterholder.h"
#include "support/processrecordlock.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <span>
#include <sys/file.h>
#include <unistd.h>

using namespace tarvonel;
using db::Database;
using db::FieldDef;
using db::FieldType;
using namespace std::chrono_literals;

namespace {

// A file that cannot be opened reads as "<missing>", so an expected record never matches an absent
// file.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

// Truncating leaves exactly the given bytes, which the unpadded "42" and the empty content rely
// on. The ASSERT only returns from this helper.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The counters the program takes numbers from, the local one first.
struct CounterKind {
    std::function<CounterFile(const QString &, Prompts &)> make;
    const char *file;
    const char *firstTitle; // the title of the first Retry/Cancel box
    const char *name;       // what names the counter before its path in a failure
};
// The local counter comes first, so subspan(1) picks the two host counters. The first box title
// differs per kind, and its count rises by one with each further box (Retries=4, then Retries=5).
const CounterKind Counters[] = {
    {[](const QString &p, Prompts &pr) { return CounterFile::localOrder(p, pr, 0ms); }, "LASTNUMBER_ORDER.INF",
     "Error Assigning Order Number Retries=4", "counter file"},
    {[](const QString &p, Prompts &pr) { return CounterFile::hostInvoice(p, pr, 0ms); }, "LASTNUMBER_INVOICE.INF",
     "Error Assigning Invoice Number Retries=6", "the host's invoice number counter file"},
    {[](const QString &p, Prompts &pr) { return CounterFile::hostAr(p, pr, 0ms); }, "LASTNUMBER_AR.INF",
     "Error Assigning AR Number Retries=4", "the host's AR number counter file"},
};

class CounterTest : public ::testing::Test {
protected:
    // Each test gets a fresh temporary data folder ending in a slash. It holds a local database
    // with the two tables counterCheck reads and an empty Counters folder; no counter file exists
    // until a test writes one.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_dataPath = m_dir.path() + "/";
        m_localDatabasePath = m_dataPath + "morvex_remote.mdb";
        Database db = Database::create(m_localDatabasePath);
        db.createTable("Order_Header", {FieldDef{"Order_Number", FieldType::Long, 0, {}}});
        db.createTable("Invoices", {FieldDef{"Invoice_Number", FieldType::Long, 0, {}},
                                    FieldDef{"Invoice_Order_Number", FieldType::Long, 0, {}}});
        ASSERT_TRUE(QDir(m_dir.path()).mkdir("Counters"));
        m_order = m_dir.filePath("Counters/LASTNUMBER_ORDER.INF");
    }

    QTemporaryDir m_dir;
    QString m_dataPath;
    QString m_localDatabasePath;
    QString m_order;
    test::ActingPrompts m_prompts;
};

TEST_F(CounterTest, TakesTheNextNumberAndWritesItBackPadded)
{
    // Records are left-aligned and padded to seven characters. Unpadded or leading-space input is
    // still read, "0" gives 1, and 9999998 gives 9999999, the largest that fits.
    for (const auto &[stored, next, written] : {std::tuple<QByteArray, int, QByteArray>{"42     ", 43, "43     "},
                                                {"42", 43, "43     "},
                                                {"  9    ", 10, "10     "},
                                                {"0      ", 1, "1      "},
                                                {"9999998", 9999999, "9999999"}}) {
        writeBytes(m_order, stored);
        const std::optional<qint32> n = CounterFile::localOrder(m_dataPath, m_prompts, 0ms).takeNumber();
        ASSERT_TRUE(n.has_value()) << stored.constData();
        EXPECT_EQ(*n, next);
        EXPECT_EQ(readBytes(m_order), written);
    }
    EXPECT_TRUE(m_prompts.shown.empty());
    // read returns the last record written and takes no number.
    EXPECT_EQ(CounterFile::read(m_order), 9999999);
}

TEST_F(CounterTest, FoundWhateverTheLetterCase)
{
    // Folder and file are found whatever their letter case, and the new number goes back into that
    // same lowercase file.
    ASSERT_TRUE(QDir(m_dir.path()).rmdir("Counters"));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("counters"));
    writeBytes(m_dir.filePath("counters/lastnumber_order.inf"), "7      ");
    EXPECT_EQ(CounterFile::localOrder(m_dataPath, m_prompts, 0ms).takeNumber(), 8);
    EXPECT_EQ(readBytes(m_dir.filePath("counters/lastnumber_order.inf")), "8      ");
}

TEST_F(CounterTest, ACounterHeldElsewhereIsRetriedThenOfferedRetryOrCancel)
{
    writeBytes(m_order, "42     ");
    // While other holds the file, Retry fails again and a second box counts up to Retries=5.
    // Cancel then gives no number and leaves the record untouched.
    test::CounterHolder other(m_order);
    m_prompts.answer(Prompts::Answer::Retry);
    m_prompts.answer(Prompts::Answer::Cancel);
    const std::optional<qint32> n = CounterFile::localOrder(m_dataPath, m_prompts, 0ms).takeNumber();
    EXPECT_FALSE(n.has_value());
    EXPECT_EQ(m_prompts.titles(),
              QStringList({"Error Assigning Order Number Retries=4", "Error Assigning Order Number Retries=5"}));
    EXPECT_EQ(m_prompts.shown[0].buttons, Prompts::Buttons::RetryCancel);
    EXPECT_FALSE(m_prompts.shown[0].text.isEmpty());
    EXPECT_EQ(readBytes(m_order), "42     ");

    // The counter is usable again once the other holder lets go.
    other.release();
    m_prompts.clear();
    // The cancelled take did not advance the counter: 42 still gives 43.
    EXPECT_EQ(CounterFile::localOrder(m_dataPath, m_prompts, 0ms).takeNumber(), 43);
}

TEST_F(CounterTest, RetryAfterTheHolderLetGoTakesTheNumber)
{
    for (const CounterKind &c : Counters) {
        const QString path = m_dir.filePath(QString("Counters/") + c.file);
        writeBytes(path, "100    ");
        test::CounterHolder other(path);
        m_prompts.clear();
        // The holder lets go while the box is up, so one Retry succeeds and only the first title
        // appears.
        m_prompts.onQuestion = [&other] { other.release(); };
        m_prompts.answer(Prompts::Answer::Retry);
        EXPECT_EQ(c.make(m_dataPath, m_prompts).takeNumber(), 101) << c.file;
        EXPECT_EQ(m_prompts.titles(), QStringList({c.firstTitle}));
        EXPECT_TRUE(m_prompts.texts().first().contains(c.name + (" " + QDir::toNativeSeparators(path))))
            << m_prompts.texts().first().toStdString();
        EXPECT_EQ(readBytes(path), "101    ");
        // The hook refers to this iteration's holder, which ends with the loop body, so it is
        // cleared before the next kind.
        m_prompts.onQuestion = nullptr;
    }
}

TEST_F(CounterTest, AHostCounterThatGivesNoNumberIsNamedInItsRetryBox)
{
    // What the file holds, or a folder in its place; the system's reason follows the error.
    const std::pair<QByteArray, QString> contents[] = {
        {"abc    ", "Type mismatch"}, {"", "Type mismatch"}, {"<folder>", "Path/File access error: Is a directory"}};
    // For host counters, bad contents bring up a Retry/Cancel box, unlike the immediate error the
    // local counter throws.
    for (const CounterKind &c : std::span(Counters).subspan(1)) { // the host's counters
        for (const auto &[content, error] : contents) {
            const QString path = m_dir.filePath(QString("Counters/") + c.file);
            // The folder case comes last and replaces the file the empty case just wrote.
            if (content == "<folder>")
                ASSERT_TRUE(QFile::remove(path) && QDir().mkdir(path));
            else
                writeBytes(path, content);
            m_prompts.clear();
            m_prompts.answer(Prompts::Answer::Cancel);
            EXPECT_EQ(c.make(m_dataPath, m_prompts).takeNumber(), std::nullopt);
            ASSERT_EQ(m_prompts.shown.size(), 1u) << c.file;
            EXPECT_EQ(m_prompts.shown[0].buttons, Prompts::Buttons::RetryCancel);
            // The text is the system's reason, then the counter's name and native path in
            // brackets, ending with a full stop.
            EXPECT_EQ(m_prompts.shown[0].text, error + " (" + c.name + " " + QDir::toNativeSeparators(path) + ").");
            if (content == "<folder>")
                ASSERT_TRUE(QDir().rmdir(path));
            else
                EXPECT_EQ(readBytes(path), content);
        }
    }
}

TEST_F(CounterTest, CounterThatWouldOverflowIsRefused)
{
    // 9999999 would become 10000000, which needs eight characters. The take throws CounterTooLarge
    // naming the file, shows no box and keeps the record. write and formatRecord refuse
    // eight-character values the same way, such as 10000000 or -1000000.
    writeBytes(m_order, "9999999");
    try {
        CounterFile::localOrder(m_dataPath, m_prompts, 0ms).takeNumber();
        FAIL() << "expected an error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), AppError::CounterTooLarge);
        EXPECT_TRUE(e.description().contains("LASTNUMBER_ORDER.INF"));
    }
    EXPECT_TRUE(m_prompts.shown.empty()); // no retries for a full counter
    EXPECT_EQ(readBytes(m_order), "9999999");
    EXPECT_THROW(CounterFile::write(m_order, 10000000), AppError);
    EXPECT_THROW(CounterFile::formatRecord(-1000000), AppError);
    EXPECT_EQ(readBytes(m_order), "9999999");
}

TEST_F(CounterTest, ReadAndWriteOnceForTheCounterWindow)
{
    // read and write work on one file without taking a number. read throws TypeMismatch on
    // non-numeric text, PermissionDenied while the file is held, and an AppError for a missing
    // file.
    writeBytes(m_order, "abc    ");
    try {
        CounterFile::read(m_order);
        FAIL() << "expected an error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), AppError::TypeMismatch);
    }
    CounterFile::write(m_order, 500);
    EXPECT_EQ(readBytes(m_order), "500    ");
    EXPECT_EQ(CounterFile::read(m_order), 500);

    test::CounterHolder other(m_order);
    try {
        CounterFile::read(m_order);
        FAIL() << "expected an error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), AppError::PermissionDenied);
    }
    EXPECT_THROW(CounterFile::read(m_dir.filePath("Counters/none.INF")), AppError);
}

struct CheckCase {
    const char *name;
    std::vector<qint64> orderNumbers;
    std::vector<std::pair<qint64, qint64>> invoices; // Invoice_Number, Invoice_Order_Number
    QByteArray existingOrder;                        // "" = missing
    QByteArray existingInvoice;
    QByteArray order; // the files afterwards
    QByteArray invoice;
    bool message;
};

class CounterCheck : public CounterTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CounterCheck, CreatesMissingFilesFromTheTableMaxima)
{
    const CheckCase &c = GetParam();
    // Counters starts absent and comes back only when a case needs an existing file, so
    // counterCheck must make the folder itself.
    ASSERT_TRUE(QDir(m_dir.path()).rmdir("Counters"));
    {
        Database db = Database::open(m_localDatabasePath);
        for (qint64 n : c.orderNumbers)
            db.execute("INSERT INTO Order_Header (Order_Number) VALUES (?)", {n});
        for (auto [inv, ord] : c.invoices)
            db.execute("INSERT INTO Invoices (Invoice_Number, Invoice_Order_Number) VALUES (?, ?)", {inv, ord});
    }
    if (!c.existingOrder.isEmpty() || !c.existingInvoice.isEmpty()) {
        ASSERT_TRUE(QDir(m_dir.path()).mkdir("Counters"));
        if (!c.existingOrder.isEmpty())
            writeBytes(m_order, c.existingOrder);
        if (!c.existingInvoice.isEmpty())
            writeBytes(m_dir.filePath("Counters/LASTNUMBER_INVOICE.INF"), c.existingInvoice);
    }

    CounterFile::counterCheck(m_dataPath, m_localDatabasePath, m_prompts);

    EXPECT_EQ(readBytes(m_order), c.order);
    EXPECT_EQ(readBytes(m_dir.filePath("Counters/LASTNUMBER_INVOICE.INF")), c.invoice);
    if (c.message) {
        EXPECT_EQ(m_prompts.texts(), QStringList({"New Counter File(s) Created"}));
        EXPECT_EQ(m_prompts.titles(), QStringList({"Counters"}));
    } else {
        EXPECT_TRUE(m_prompts.shown.empty());
    }
}

// The order counter becomes the larger of the highest Order_Number and the highest
// Invoice_Order_Number: 120 against 130 gives 130. The invoice counter takes the highest
// Invoice_Number, 55. Empty tables give 0. An existing file is kept even below the maxima (77
// against 120). The box appears only when some file was created.
INSTANTIATE_TEST_SUITE_P(
    Cases, CounterCheck,
    ::testing::Values(
        CheckCase{"NewDataFolder", {}, {}, "", "", "0      ", "0      ", true},
        CheckCase{"InvoiceOrderNumberHigher", {100, 120}, {{55, 130}, {54, 101}}, "", "", "130    ", "55     ", true},
        CheckCase{"OrderNumberHigher", {140}, {{7, 130}}, "", "", "140    ", "7      ", true},
        CheckCase{"OnlyInvoiceMissing", {120}, {{9, 3}}, "77     ", "", "77     ", "9      ", true},
        CheckCase{"BothPresent", {120}, {{9, 3}}, "77     ", "5      ", "77     ", "5      ", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CounterTest, FirstOrderAfterANewDataFolderIsOne)
{
    ASSERT_TRUE(QDir(m_dir.path()).rmdir("Counters"));
    CounterFile::counterCheck(m_dataPath, m_localDatabasePath, m_prompts);
    // With empty tables counterCheck writes 0, so the first order number taken is 1.
    EXPECT_EQ(CounterFile::localOrder(m_dataPath, m_prompts, 0ms).takeNumber(), 1);
}

// The local database gives only starting values: with both files there it is not opened.
TEST_F(CounterTest, CheckWithBothFilesLeavesTheDatabaseAlone)
{
    ASSERT_TRUE(QDir(m_dir.path()).rmdir("Counters"));
    CounterFile::counterCheck(m_dataPath, m_localDatabasePath, m_prompts);
    m_prompts.clear();
    // The database is moved away after both files exist, so the second check passing shows it
    // never opens it.
    ASSERT_TRUE(QFile::rename(m_localDatabasePath, m_localDatabasePath + ".away"));
    EXPECT_NO_THROW(CounterFile::counterCheck(m_dataPath, m_localDatabasePath, m_prompts));
    EXPECT_TRUE(m_prompts.shown.empty());
}

TEST_F(CounterTest, StartingValueTooLargeIsRefused)
{
    {
        Database db = Database::open(m_localDatabasePath);
        db.execute("INSERT INTO Order_Header (Order_Number) VALUES (12345678)");
    }
    // 12345678 needs eight characters, so counterCheck throws before any order counter is written.
    EXPECT_THROW(CounterFile::counterCheck(m_dataPath, m_localDatabasePath, m_prompts), AppError);
    EXPECT_FALSE(QFile::exists(m_order));
}

} // namespace

namespace {

// A copy of the program on another computer reaches a counter on a shared folder only through
// POSIX record locks: its lock must hold this copy off.
TEST_F(CounterTest, ARecordLockOfAnotherComputerHoldsTheCounter)
{
    writeBytes(m_order, "42     ");
    // other holds only a POSIX record lock. The take still shows the first box and gives nothing
    // on Cancel, read refuses the file, and after release 42 still gives 43.
    test::ProcessRecordLock other(m_order);
    m_prompts.answer(Prompts::Answer::Cancel);
    EXPECT_EQ(CounterFile::localOrder(m_dataPath, m_prompts, 0ms).takeNumber(), std::nullopt);
    EXPECT_EQ(m_prompts.titles(), QStringList({"Error Assigning Order Number Retries=4"}));
    EXPECT_EQ(readBytes(m_order), "42     ");
    EXPECT_THROW(CounterFile::read(m_order), AppError);

    other.release();
    m_prompts.clear();
    EXPECT_EQ(CounterFile::localOrder(m_dataPath, m_prompts, 0ms).takeNumber(), 43);
}

// A counter that cannot give a sound number names its file and says where it is put right, at
// once: trying again would not mend it. The file is left as it was.
TEST_F(CounterTest, ACounterThatCannotGiveANumberIsRefusedWithItsFile)
{
    struct Case {
        QByteArray stored;
        int error;
    };
    // Exponent forms are read as numbers and judged by size: 1e300 and 3e9 exceed a qint32 and
    // give CounterTooLarge. -1 and -5 are refused as not positive. None of them is retried.
    for (const Case &c : {Case{"abc    ", AppError::TypeMismatch}, Case{"1e300  ", AppError::CounterTooLarge},
                          Case{"3e9    ", AppError::CounterTooLarge}, Case{"-1     ", CounterFile::CounterNotPositive},
                          Case{"-5     ", CounterFile::CounterNotPositive}}) {
        writeBytes(m_order, c.stored);
        m_prompts.clear();
        try {
            CounterFile::localOrder(m_dataPath, m_prompts, 0ms).takeNumber();
            ADD_FAILURE() << "expected an error for " << c.stored.constData();
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), c.error) << c.stored.constData();
            // The description carries the full path and points to View/Set Counters.
            EXPECT_TRUE(e.description().contains(m_order)) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains("View/Set Counters")) << e.description().toStdString();
        }
        EXPECT_TRUE(m_prompts.shown.empty()) << c.stored.constData();
        EXPECT_EQ(readBytes(m_order), c.stored);
    }
    // The counter window reads such records as errors too, never as undefined numbers.
    writeBytes(m_order, "1e300  ");
    EXPECT_THROW(CounterFile::read(m_order), AppError);
}

// A counter that cannot be opened for writing (read-only, or held) says so with its file.
TEST_F(CounterTest, AnUnwritableCounterNamesItsFile)
{
    writeBytes(m_order, "42     ");
    test::CounterHolder other(m_order);
    m_prompts.answer(Prompts::Answer::Cancel);
    EXPECT_EQ(CounterFile::localOrder(m_dataPath, m_prompts, 0ms).takeNumber(), std::nullopt);
    ASSERT_EQ(m_prompts.shown.size(), 1u);
    EXPECT_TRUE(m_prompts.shown[0].text.contains(m_order)) << m_prompts.shown[0].text.toStdString();
    EXPECT_TRUE(m_prompts.shown[0].text.contains("View/Set Counters"));
}

// A number taken with a floor starts past it: the counter behind the database is raised.
TEST_F(CounterTest, TakingANumberPastAFloorRaisesTheCounter)
{
    writeBytes(m_order, "7      ");
    // With 7 stored, a floor of 130 gives 131 and stores it. A floor of 5, below the stored 131,
    // is ignored and gives 132.
    EXPECT_EQ(CounterFile::localOrder(m_dataPath, m_prompts, 0ms).takeNumber(130), 131);
    EXPECT_EQ(readBytes(m_order), "131    ");
    EXPECT_EQ(CounterFile::localOrder(m_dataPath, m_prompts, 0ms).takeNumber(5), 132);
}

// A block of numbers taken at once is what as many single takes would give, with the counter
// written once; the data's highest number is read only when the counter is behind it.
TEST_F(CounterTest, ABlockOfNumbersIsWhatSingleTakesWouldGive)
{
    struct Case {
        qint64 stored, highest;
        int count;
        qint32 first;
    };
    // Fields are stored, highest, count, first. With 7 stored and 9 used, the block starts at 10
    // after one read of highest. With 7 and 7 the counter is not behind, so highest is never read
    // and the block starts at 8. With 40 and 95 the block is 96, 97.
    const Case cases[] = {{7, 0, 1, 8}, {7, 0, 5, 8}, {7, 9, 5, 10}, {7, 7, 3, 8}, {40, 95, 2, 96}, {0, 3, 1, 4}};
    const QString single = m_dir.filePath("Counters/LASTNUMBER_INVOICE.INF");
    for (const Case &c : cases) {
        const std::string what = QString("%1/%2/%3").arg(c.stored).arg(c.highest).arg(c.count).toStdString();
        writeBytes(m_order, CounterFile::formatRecord(c.stored));
        writeBytes(single, CounterFile::formatRecord(c.stored));
        // Every number up to the data's highest counts as used.
        const auto used = [&c](qint32 n) { return n <= c.highest; };
        int highestReads = 0;
        const auto highest = [&] {
            ++highestReads;
            return c.highest;
        };
        std::vector<qint32> taken;
        // The same count taken one at a time on the invoice counter, from the same stored value,
        // is the reference for the block.
        CounterFile one = CounterFile::hostInvoice(m_dataPath, m_prompts, 0ms);
        for (int n = 0; n < c.count; ++n)
            taken.push_back(*one.takeUnused(used, [&c] { return c.highest; }));

        EXPECT_EQ(CounterFile::localOrder(m_dataPath, m_prompts, 0ms).takeUnusedBlock(c.count, used, highest), c.first)
            << what;
        EXPECT_EQ(taken.front(), c.first) << what;
        EXPECT_EQ(taken.back(), c.first + c.count - 1) << what;
        // Both files end on the same record, so the block leaves the counter where the single
        // takes leave theirs.
        EXPECT_EQ(readBytes(m_order), readBytes(single)) << what;
        EXPECT_EQ(highestReads, c.stored < c.highest ? 1 : 0) << what;
    }
    EXPECT_TRUE(m_prompts.shown.empty());
}

TEST_F(CounterTest, ABlockThatWouldNotFitIsRefusedWholeAndLookUpErrorsPassThrough)
{
    // 9999997 has room for two more numbers, not three. The block is refused whole with
    // CounterTooLarge and the record keeps 9999997.
    writeBytes(m_order, "9999997");
    const auto unused = [](qint32) { return false; };
    try {
        CounterFile::localOrder(m_dataPath, m_prompts, 0ms).takeUnusedBlock(3, unused, [] { return qint64(0); });
        ADD_FAILURE() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), AppError::CounterTooLarge);
    }
    EXPECT_EQ(readBytes(m_order), "9999997");

    writeBytes(m_order, "5      ");
    try {
        // The counter is not behind here, yet the used lookup is still called. Its error passes
        // out with its number and description unchanged, no box is shown, and the record stays 5.
        CounterFile::localOrder(m_dataPath, m_prompts, 0ms)
            .takeUnusedBlock(
                2, [](qint32) -> bool { throw AppError(AppError::TableNotFound, "no such table"); },
                [] { return qint64(0); });
        ADD_FAILURE() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), 3078);
        EXPECT_EQ(e.description(), "no such table");
    }
    EXPECT_TRUE(m_prompts.shown.empty());
    EXPECT_EQ(readBytes(m_order), "5      ");
}

} // namespace
