/*
 * Tests loading and saving the handheld settings in settings.txt, which holds the port, speed
 * index, UPC trim, type and drive, one per line. Each test works in its own temporary data folder.
 * ScriptedPrompts records the messages a save would show, so the tests can compare them as text.
 * The full-folder test reruns this binary's helper test in a child process under a small file size
 * limit, then reads back the lines the helper printed.
 */
#include "shared/handheldsettings.h"
#include "shared/sharedstate.h"
#include "support/filesizelimit.h"
#include "support/helperprocess.h"
#include "support/scriptedprompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <iostream>

using namespace tarvonel;

namespace {

struct Values {
    qint32 port, speed, trim, type;
    QString drive;
};

// Snapshots the five handheld fields in the order Values declares them, so a saved state can be
// compared after a fresh load.
Values valuesOf(const SharedState &s)
{
    return {s.handheldComPort, s.handheldSpeedIndex, s.handheldUpcTrim, s.handheldType, s.handheldDrive};
}

void expectValues(const SharedState &s, const Values &v, const char *name)
{
    EXPECT_EQ(s.handheldComPort, v.port) << name;
    EXPECT_EQ(s.handheldSpeedIndex, v.speed) << name;
    EXPECT_EQ(s.handheldUpcTrim, v.trim) << name;
    EXPECT_EQ(s.handheldType, v.type) << name;
    EXPECT_EQ(s.handheldDrive, v.drive) << name;
}

class HandheldSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // file() appends the name directly, so the data path must end in a slash.
        m_state.dataPath = m_dir.path() + "/";
        m_state.handheldType = 2; // as start-up leaves it before the read
    }
    QString file() const { return m_state.dataPath + "settings.txt"; }
    void write(const QByteArray &bytes)
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray read() const
    {
        QFile f(file());
        // An absent file reads as "<missing>", which differs from any expected content and shows
        // up in the failure message.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
    SharedState m_state;
    test::ScriptedPrompts m_prompts;
};

// Port 1, speed index 4, trim 0 and type 0, which a load falls back to for every field it cannot
// read.
const Values Defaults{1, 4, 0, 0, DefaultHandheldDrive};

// The helper test skips itself unless this variable is set, so only the child process started at
// 715 runs it.
const char *const FullFolderLimit = "TARVONEL_SETTINGS_FILE_SIZE_LIMIT";
const char *const FullFolderHelper = "HandheldSettingsTest.HelperSavesUnderAFileSizeLimit";

TEST_F(HandheldSettingsTest, NoFileGivesTheDefaults)
{
    loadHandheldSettings(m_state);
    expectValues(m_state, Defaults, "no file");
    EXPECT_TRUE(m_prompts.shown.empty());
}

TEST_F(HandheldSettingsTest, ReadsWhatTheFileHoldsUpToTheFirstFault)
{
    struct {
        const char *name;
        QByteArray bytes;
        Values expected;
    } cases[] = {
        {"five lines", " 3 \r\n 2 \r\n 1 \r\n 0 \r\n/media/usb0\r\n", {3, 2, 1, 0, "/media/usb0"}},
        {"blanks around values",
         "  3  \r\n2\r\n 1\r\n0 \r\n  /media/my scanner  \r\n",
         {3, 2, 1, 0, "/media/my scanner"}},
        {"line feeds only, negative", "-1 \n 0 \n 0 \n 0 \nE\n", {-1, 0, 0, 0, "E"}},
        {"quoted folder with a comma", " 1 \r\n 4 \r\n 0 \r\n 0 \r\n\"/media/a,b\"\r\n", {1, 4, 0, 0, "/media/a,b"}},
        {"three lines", " 2 \r\n 3 \r\n 1 \r\n", {2, 3, 1, 0, Defaults.drive}},
        {"first line no number", "abc\r\n 3 \r\n 1 \r\n 0 \r\nE\r\n", Defaults},
        {"type not a number", " 2 \r\n 3 \r\n 1 \r\n x \r\nE\r\n", {2, 3, 1, 0, Defaults.drive}},
        {"empty file", "", Defaults},
    };
    for (const auto &c : cases) {
        // Each case overwrites the one file written by the case before it.
        write(c.bytes);
        // Resets the type to 2 before every case. Cases expecting type 0 then prove that loading
        // resets fields it does not read, rather than keeping the previous case's values.
        m_state.handheldType = 2;
        loadHandheldSettings(m_state);
        expectValues(m_state, c.expected, c.name);
    }
    EXPECT_TRUE(m_prompts.shown.empty());
}

TEST_F(HandheldSettingsTest, SaveWritesTheFileByteForByte)
{
    m_state.handheldComPort = 1;
    m_state.handheldSpeedIndex = 4;
    m_state.handheldUpcTrim = 0;
    m_state.handheldType = 0;
    m_state.handheldDrive = "E";
    // This content is longer than the new file, so the exact match at 665 also shows the file is
    // truncated.
    write("old content that is longer than the new file\r\n");
    EXPECT_TRUE(saveHandheldSettings(m_state, m_prompts));
    // Non-negative numbers get a leading blank, every number a trailing one, and each line ends in
    // CRLF.
    EXPECT_EQ(read(), QByteArray(" 1 \r\n 4 \r\n 0 \r\n 0 \r\nE\r\n"));
    EXPECT_EQ(m_prompts.texts(), QStringList({"Settings were successfully saved"}));
    EXPECT_EQ(m_prompts.titles(), QStringList({"Save Settings"}));
}

TEST_F(HandheldSettingsTest, SavedValuesReadBack)
{
    m_state.handheldComPort = 12;
    m_state.handheldSpeedIndex = -3;
    m_state.handheldUpcTrim = 1;
    m_state.handheldType = 0;
    m_state.handheldDrive = "/media/route 7,scanner";
    ASSERT_TRUE(saveHandheldSettings(m_state, m_prompts));
    // A negative number loses its leading blank, and a drive holding a blank and a comma is
    // written in quotes.
    EXPECT_EQ(read(), QByteArray(" 12 \r\n-3 \r\n 1 \r\n 0 \r\n\"/media/route 7,scanner\"\r\n"));
    const Values saved = valuesOf(m_state);
    SharedState again;
    again.dataPath = m_state.dataPath;
    loadHandheldSettings(again);
    expectValues(again, saved, "read back");
}

TEST_F(HandheldSettingsTest, SaveFailureShowsNumberAndDescription)
{
    m_state.dataPath = m_dir.filePath("no-such-folder") + "/";
    EXPECT_FALSE(saveHandheldSettings(m_state, m_prompts));
    ASSERT_EQ(m_prompts.shown.size(), 1u);
    EXPECT_EQ(m_prompts.shown[0].title, "Save Settings");
    // The message is the error number followed by its description.
    EXPECT_EQ(m_prompts.shown[0].text, "76 Path not found");
}

// The helper process of the full-folder test: the settings are saved over an older file under a
// file size limit below their size. Prints the message shown, the file afterwards and what
// stays in the folder.
TEST_F(HandheldSettingsTest, HelperSavesUnderAFileSizeLimit)
{
    const QString limit = qEnvironmentVariable(FullFolderLimit);
    if (limit.isEmpty())
        GTEST_SKIP() << "the full-folder test's helper process";
    write("old");
    m_state.handheldDrive = "/media/route scanner";
    ASSERT_TRUE(test::limitFileSize(limit.toLongLong()));
    std::cout << "SAVED " << saveHandheldSettings(m_state, m_prompts) << '\n'
              << "SHOWN " << m_prompts.texts().join('|').toStdString() << '\n'
              << "FILE " << QDir::toNativeSeparators(file()).toStdString() << '\n'
              << "KEPT " << read().toStdString() << '\n'
              << "FILES " << QDir(m_state.dataPath).entryList(QDir::Files | QDir::Hidden).size() << std::endl;
}

TEST(HandheldSettings, SaveInAFullFolderNamesTheFileAndTheSystemsReasonAndKeepsTheOldFile)
{
    // Passes "10" as the limit, far below the bytes of five settings lines, while the old file's
    // three bytes fit.
    test::HelperProcess helper(FullFolderHelper, FullFolderLimit, "10");
    ASSERT_TRUE(helper.waitForFinished());
    const QMap<QByteArray, QByteArray> said = test::saidLines(helper.output());
    ASSERT_TRUE(said.contains("FILE")) << helper.output().toStdString();
    // Streaming a false bool to std::cout prints 0, so "0" means the save reported failure.
    EXPECT_EQ(said.value("SAVED"), "0") << helper.output().toStdString();
    // The message names the file and ends with the system's text for a file too large.
    EXPECT_EQ(said.value("SHOWN"),
              "75 The file " + said.value("FILE") + " could not be written: " + qt_error_string(EFBIG).toUtf8());
    EXPECT_EQ(said.value("KEPT"), "old");
    // Hidden files are counted as well, so any extra file the save left in the folder would raise
    // the count above one.
    EXPECT_EQ(said.value("FILES"), "1");
}

} // namespace
