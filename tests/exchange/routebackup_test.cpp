// The rotating backup taken before a route upload.
#include "exchange/routebackup.h"
#include "routeuploadfixture.h"

#include <QFileInfo>

namespace tarvonel::test {
namespace {

// Adds helpers for the ten numbered backup slots in the data folder.
class RouteBackupTest : public RouteUploadFixture {
protected:
    QString slot(int n) const { return RouteBackup::slotPath(folders.dataPath(), n); }
    // A slot file telling which one it was.
    void writeSlot(int n, const QByteArray &text)
    {
        QFile f(slot(n));
        // An ASSERT inside a void helper ends only the helper; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Each call builds a new backup. Captions and prompts gather in the fixture's shared objects.
    bool create() { return RouteBackup(folders.dataPath(), prompts, progress).create(); }
    // A slot counts as a copy of the local file when its Invoices table holds three rows.
    bool isLocalCopy(int n)
    {
        db::Database copy = db::Database::open(slot(n), db::Database::Mode::ReadOnly);
        return copy.scalar("SELECT COUNT(*) FROM Invoices").toInt() == 3;
    }
};

TEST_F(RouteBackupTest, TheFirstFreeSlotTakesTheCopyAndNoOtherSlotChanges)
{
    // Slot 4 is the only gap.
    for (int n : {1, 2, 3, 5, 6, 7, 8, 9, 10})
        writeSlot(n, "slot " + QByteArray::number(n));
    ASSERT_TRUE(create());
    EXPECT_TRUE(isLocalCopy(4));
    for (int n : {1, 2, 3, 5, 6, 7, 8, 9, 10})
        EXPECT_EQ(fileBytes(slot(n)), "slot " + QByteArray::number(n));
    EXPECT_EQ(progress.captions, QStringList({"Creating backup copy ... please wait"}));
    EXPECT_TRUE(prompts.shown.empty());
    // No file numbered beyond the ten slots appears.
    EXPECT_FALSE(QFileInfo::exists(folders.dataPath() + "morvex_remote11.mdb"));
}

TEST_F(RouteBackupTest, WithAllTenSlotsTheOldestGoesAndSlotTenIsTheNewCopy)
{
    for (int n = 1; n <= 10; ++n)
        writeSlot(n, "slot " + QByteArray::number(n));
    ASSERT_TRUE(create());
    // Each slot moves down one: slot n now holds what slot n+1 held, and slot 1's old text is
    // gone.
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(fileBytes(slot(n)), "slot " + QByteArray::number(n + 1)) << n;
    EXPECT_TRUE(isLocalCopy(10));
    EXPECT_EQ(progress.captions,
              QStringList({"Creating backup copy ... please wait", "Delete existing backup copy ... please wait",
                           "Creating backup copies ... please wait"}));
    // Eleven files: the ten slots plus morvex_remote.mdb, the local database.
    EXPECT_EQ(QDir(folders.dataPath()).entryList({"morvex_remote*"}, QDir::Files).size(), 11);
}

TEST_F(RouteBackupTest, ALocalDatabaseInUseGivesTheInUseMessageAndNothingIsUploaded)
{
    // Held open exclusively for the whole test, so the backup cannot copy the file.
    db::Database holder = db::Database::open(folders.localDatabasePath(), db::Database::Mode::Exclusive);
    const RouteUpload::Result result = runUpload();
    EXPECT_FALSE(result.OK_BACKUP);
    EXPECT_EQ(prompts.titles(), QStringList({"Error: 70"}));
    EXPECT_EQ(prompts.texts(), QStringList({"File Copy process failed: The file is probably in use by another user or "
                                            "path does not exist. "}));
    EXPECT_FALSE(QFileInfo::exists(slot(1)));
    EXPECT_EQ(QDir(folders.dataPath()).entryList(QDir::Files), QStringList({"morvex_remote.mdb"}));
    // The invoice counter still reads 41, so the upload stopped before taking any invoice number.
    EXPECT_EQ(counter(folders.hostPath() + "Counters/LASTNUMBER_INVOICE.INF"), 41);
    EXPECT_TRUE(progress.visible);
}

TEST_F(RouteBackupTest, AMissingLocalDatabaseEndsAtTheBackupUnderTheCopyErrorTitle)
{
    // With the file gone, the copy fails with error 53 rather than the in-use error 70.
    QFile::remove(folders.localDatabasePath());
    const RouteUpload::Result result = runUpload();
    EXPECT_FALSE(result.OK_BACKUP);
    EXPECT_EQ(prompts.titles(), QStringList({"Create Route Backup File: File Copy Error 53"}));
    EXPECT_EQ(prompts.texts(), QStringList({"File not found"}));
}

} // namespace
} // namespace tarvonel::test
