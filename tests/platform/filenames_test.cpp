// Case-insensitive resolution of names under a folder, and the inside-the-folder check.
#include "platform/files/filenames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvonel;

namespace {

class FileNamesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        m_root = m_temp.path() + "/";
        ASSERT_TRUE(QDir(m_root).mkpath("data/counters"));
        ASSERT_TRUE(QDir(m_root).mkpath("data/pdf"));
        ASSERT_TRUE(QDir(m_root).mkpath("data/Pictures"));
        ASSERT_TRUE(QDir(m_root).mkpath("outside"));
        touch("data/counters/lastnumber_order.inf");
        touch("data/pdf/12345.PDF");
        touch("data/Logo.bmp");
        touch("data/logo.BMP");
        touch("outside/secret.txt");
        m_data = m_root + "data/";
    }

    void touch(const QString &relative)
    {
        QFile file(m_root + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir m_temp;
    QString m_root;
    QString m_data;
};

TEST_F(FileNamesTest, ResolvesNamesWhateverTheirCase)
{
    struct Case {
        const char *relative;
        const char *expected; // relative to the data folder
    };
    const Case cases[] = {
        {"Counters/LASTNUMBER_ORDER.INF", "counters/lastnumber_order.inf"},
        {"counters/lastnumber_order.inf", "counters/lastnumber_order.inf"},
        {"PDF/12345.pdf", "pdf/12345.PDF"},
        {"PDF", "pdf"},
        {"Logo.bmp", "Logo.bmp"}, // the exact name wins over a case variant
        {"logo.BMP", "logo.BMP"},
        {"Counters/LASTNUMBER_INVOICE.INF", "counters/LASTNUMBER_INVOICE.INF"}, // folder found, file new
        {"Missing/File.txt", "Missing/File.txt"},                               // nothing exists: unchanged
        {"PICTURES/", "Pictures/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileNames::resolve(m_data, c.relative).toStdString(), (m_data + c.expected).toStdString());

    // A folder given without the closing "/" is joined with one.
    EXPECT_EQ(FileNames::resolve(m_root + "data", "pdf/12345.pdf").toStdString(),
              (m_data + "pdf/12345.PDF").toStdString());
    // A case variant of several: the same one every time (first in sorted order).
    EXPECT_EQ(FileNames::resolve(m_data, "LOGO.BMP").toStdString(), (m_data + "Logo.bmp").toStdString());
}

TEST_F(FileNamesTest, InsideTheFolderOnly)
{
    ASSERT_TRUE(QFile::link(m_root + "outside", m_data + "escape"));
    ASSERT_TRUE(QFile::link(m_root + "outside/new.txt", m_data + "dangling"));
    ASSERT_TRUE(QFile::link(m_data + "pdf", m_data + "pdflink"));
    ASSERT_TRUE(QFile::link(m_data + "loop", m_data + "loop"));

    struct Case {
        QString path;
        bool inside;
    };
    const Case cases[] = {
        {m_data + "Logo.bmp", true},
        {"Logo.bmp", true}, // relative to the folder
        {"pdf/12345.PDF", true},
        {"pdf/new.pdf", true}, // need not exist
        {"pdf/../Logo.bmp", true},
        {"pdflink/12345.PDF", true}, // a link that stays inside
        {"../outside/secret.txt", false},
        {m_data + "pdf/../../outside/secret.txt", false},
        {"/etc/passwd", false},
        {m_root + "outside/secret.txt", false},
        {"escape/secret.txt", false},  // a link out of the folder
        {"escape/../Logo.bmp", false}, // ".." after a link leaves from its target
        {"dangling", false},           // a dangling link would write outside
        {"loop/x", false},
        {m_data, false}, // the folder itself
        {".", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileNames::isInside(m_data, c.path), c.inside) << c.path.toStdString();
}

} // namespace
