/*
 * Checks that HostFileCopy, when the process may not write a file as large as the host's, fails
 * with error 75 naming the target file and the system's reason, and leaves the old copy alone. The
 * helper test does the copy in a child process under a file size limit and prints KEY value lines.
 * The real test starts it once per file kind through HelperProcess and compares the lines parsed
 * by saidLines.
 */
#include "exchange/hostfilecopy.h"
#include "platform/apperror.h"
#include "support/filesizelimit.h"
#include "support/helperprocess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <iostream>

using namespace tarvonel;
using namespace tarvonel::test;

namespace {

// Picks the file kind the helper copies; left unset in the normal run, so the helper skips there.
const char *const FullFolderCase = "TARVONEL_HOST_COPY_FULL_FOLDER";
const char *const FullFolderHelper = "HostFileCopyFullFolderHelper.CopiesUnderAFileSizeLimit";

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A missing file reads as "<missing>", so a deleted old copy cannot pass as kept.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// The helper process of the full-folder test: the host's options file and item sheet are
// larger than the file size limit of the process, and the data folder holds older copies.
// Prints the error met, what the old file holds afterwards and what stays in its folder.
TEST(HostFileCopyFullFolderHelper, CopiesUnderAFileSizeLimit)
{
    const QString which = qEnvironmentVariable(FullFolderCase);
    if (which.isEmpty())
        GTEST_SKIP() << "the full-folder test's helper process";
    QTemporaryDir host, data;
    ASSERT_TRUE(QDir(host.path()).mkdir("PDF"));
    ASSERT_TRUE(QDir(data.path()).mkdir("pdf"));
    // 3000 bytes against the 1000-byte limit set below, so the copy cannot finish.
    writeFile(host.filePath("remote_options.txt"), QByteArray(3000, 'o'));
    writeFile(host.filePath("PDF/item1.pdf"), QByteArray(3000, 'p'));
    writeFile(data.filePath("remote_options.txt"), "old options");
    writeFile(data.filePath("pdf/item1.pdf"), "old sheet");
    const bool options = which == QLatin1String("options");
    const QString target = data.filePath(options ? "remote_options.txt" : "pdf/item1.pdf");
    // Set only after the fixtures are written, since the 3000-byte host files would fail under it
    // too.
    ASSERT_TRUE(limitFileSize(1000));
    const HostFileCopy copy(host.path() + '/', data.path() + '/');
    try {
        options ? copy.copyOptionsFile() : copy.copyPdfFiles();
        std::cout << "COPIED" << std::endl;
    } catch (const AppError &e) {
        std::cout << "ERROR " << e.number() << '\n' << "TEXT " << e.description().toStdString() << std::endl;
    }
    // Native separators, so the expected text can be built from what the helper printed.
    std::cout << "TARGET " << QDir::toNativeSeparators(target).toStdString() << '\n'
              << "KEPT " << readFile(target).toStdString() << '\n'
              << "FILES " << QFileInfo(target).dir().entryList(QDir::Files | QDir::Hidden).size() << std::endl;
}

TEST(HostFileCopy, AFullFolderNamesTheFileAndTheSystemsReasonAndKeepsTheOldFile)
{
    const struct {
        const char *which, *old;
    } cases[] = {{"options", "old options"}, {"pdf", "old sheet"}};
    for (const auto &c : cases) {
        HelperProcess helper(FullFolderHelper, FullFolderCase, c.which);
        ASSERT_TRUE(helper.waitForFinished());
        const QMap<QByteArray, QByteArray> said = saidLines(helper.output());
        ASSERT_TRUE(said.contains("TARGET")) << helper.output().toStdString();
        EXPECT_EQ(said.value("ERROR"), "75") << c.which << '\n' << helper.output().toStdString();
        EXPECT_EQ(said.value("TEXT"),
                  "The file " + said.value("TARGET") + " could not be written: " + qt_error_string(EFBIG).toUtf8())
            << c.which;
        EXPECT_EQ(said.value("KEPT"), c.old) << c.which;
        // Exactly one file means the failed copy left nothing beside the old file.
        EXPECT_EQ(said.value("FILES"), "1") << c.which;
    }
}
