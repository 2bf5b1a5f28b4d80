#include "platform/files/wholefilewriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace tarvonel;

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// Writers that finish at once and ask for the same name: exactly one gets it, whole; every other
// is told the name is taken and may try another, and no temporary file stays behind.
TEST(WholeFileWriter, ANewFileTakesANameOnlyWhereNoneIsTaken)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("000007.0.20240305.140709.rmt");
    constexpr int Writers = 8;
    std::atomic<int> named{0};
    std::vector<QByteArray> own(Writers);
    std::vector<std::thread> threads;
    for (int i = 0; i < Writers; ++i) {
        own[i] = QByteArray(4096, char('a' + i));
        threads.emplace_back([&, i] {
            WholeFileWriter file(path, "The order file", WholeFileWriter::Naming::New);
            file.write(own[i]);
            if (file.commitNew(path))
                ++named;
            else if (!file.commitNew(path + QString::number(i)))
                ADD_FAILURE() << "a free name refused";
        });
    }
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(named.load(), 1);
    const QByteArray first = contents(path);
    EXPECT_EQ(first.size(), 4096);
    EXPECT_NE(std::find(own.begin(), own.end(), first), own.end());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), Writers);

    // A writer dropped unnamed leaves nothing; an existing file keeps its bytes.
    {
        WholeFileWriter file(path, "The order file", WholeFileWriter::Naming::New);
        file.write(QByteArray("other"));
        EXPECT_FALSE(file.commitNew(path));
    }
    EXPECT_EQ(contents(path), first);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), Writers);

    // The file is readable by others as any new file of the program (the office reads it).
    const QString replaced = dir.filePath("replaced.txt");
    WholeFileWriter other(replaced);
    other.write(QByteArray("x"));
    other.commit();
    EXPECT_EQ(QFile::permissions(path), QFile::permissions(replaced));
}
