/*
 * Checks SendDestination, which turns a SharedState's send options and the FTP check into a
 * destination kind, a folder and a banner. Each test drives one SendDestination over one shared
 * state. startup() reads the state, and the F3 and F7 toggles and useAltSite() then change both
 * the checks and the state's sendOverride and ftpSite, which later checks read back.
 */
#include "exchange/senddestination.h"
#include "shared/sharedstate.h"

#include <gtest/gtest.h>

using namespace tarvonel;

namespace {

// Members are built in declaration order, so state exists before destination is given it. SetUp
// fills the paths after both are built.
struct Destination : ::testing::Test {
    SharedState state;
    SendDestination destination{state};

    void SetUp() override
    {
        state.dataPath = "/data/";
        state.outputPath = "/output/";
        state.ftpSite = "ftp.example.net";
        state.altFtpSite = "ftp-alt.example.net";
    }
};

} // namespace

TEST_F(Destination, TableOfDestinationsAndFolders)
{
    using Kind = SendDestination::Kind;
    struct Case {
        bool sendOverride, exportMode, ftpChecked;
        Kind kind;
        QString folder;
    };
    // FTP checked gives Ftp only when sendOverride or exportMode is on; with both off, as in row
    // two, the result is DialUp. Without FTP, either flag gives OutputFolder, as in {false, true,
    // false}. Only OutputFolder uses /output/; every other row keeps /data/.
    const Case cases[] = {
        {false, false, false, Kind::DialUp, "/data/"},
        {false, false, true, Kind::DialUp, "/data/"},
        {true, false, true, Kind::Ftp, "/data/"},
        {true, true, true, Kind::Ftp, "/data/"},
        {true, false, false, Kind::OutputFolder, "/output/"},
        {true, true, false, Kind::OutputFolder, "/output/"},
        {false, true, false, Kind::OutputFolder, "/output/"},
        {false, true, true, Kind::Ftp, "/data/"},
    };
    for (const Case &c : cases) {
        state.options.sendOverride = c.sendOverride;
        state.exportMode = c.exportMode;
        // startup() runs again for each row on the same object, so each row also shows that no
        // banner is left over from the row before.
        destination.startup(c.ftpChecked);
        EXPECT_EQ(destination.destination(), c.kind) << c.sendOverride << c.exportMode << c.ftpChecked;
        EXPECT_EQ(destination.folder(), c.folder) << c.sendOverride << c.exportMode << c.ftpChecked;
        EXPECT_FALSE(destination.bannerVisible());
    }
}

TEST_F(Destination, OutputThenFtpThenFtpAgainReturnsToTheConfiguredDestination)
{
    destination.startup(false);
    destination.toggleOutputFolder(); // F3
    EXPECT_TRUE(destination.outputFolderChecked());
    EXPECT_TRUE(state.options.sendOverride);
    EXPECT_EQ(destination.banner(), "OVERRIDE: Send Orders To /output/");
    EXPECT_EQ(destination.destination(), SendDestination::Kind::OutputFolder);
    // Turning FTP on clears the output folder check, so the banner names only the FTP site.
    destination.toggleFtp(); // F7
    EXPECT_FALSE(destination.outputFolderChecked());
    EXPECT_TRUE(destination.ftpChecked());
    EXPECT_EQ(destination.banner(), "OVERRIDE: Send Orders FTP: ftp.example.net");
    EXPECT_EQ(destination.destination(), SendDestination::Kind::Ftp);
    // With FTP off and exportMode still false, nothing overrides any more: sendOverride drops and
    // the kind falls back to DialUp.
    destination.toggleFtp(); // F7 again
    EXPECT_FALSE(destination.ftpChecked());
    EXPECT_FALSE(destination.bannerVisible());
    EXPECT_EQ(destination.banner(), "");
    EXPECT_FALSE(state.options.sendOverride);
    EXPECT_EQ(destination.destination(), SendDestination::Kind::DialUp);
    destination.toggleOutputFolder();
    destination.toggleOutputFolder(); // F3 twice: off again
    EXPECT_FALSE(destination.outputFolderChecked());
    EXPECT_FALSE(destination.bannerVisible());
}

TEST_F(Destination, AlternateSiteStaysOnForTheRun)
{
    destination.startup(false);
    EXPECT_EQ(destination.altSiteQuestion(),
              "Send Orders To Alternate FTP Site: ftp-alt.example.net\r\n\r\nClick OK to enable ALT site");
    destination.toggleOutputFolder();
    // useAltSite writes the alternate site into state.ftpSite. The kind is Ftp even though the
    // output folder check stays on.
    destination.useAltSite();
    EXPECT_TRUE(destination.altSiteChecked());
    EXPECT_TRUE(destination.ftpChecked());
    EXPECT_TRUE(destination.outputFolderChecked()); // left as it was
    EXPECT_EQ(destination.banner(), "Send Orders To ALTERNATE FTP: ftp-alt.example.net");
    EXPECT_EQ(state.ftpSite, "ftp-alt.example.net");
    EXPECT_EQ(destination.destination(), SendDestination::Kind::Ftp);
    EXPECT_EQ(destination.altSiteQuestion(), ""); // once on, nothing more is asked

    destination.toggleFtp(); // F7 unchecks FTP; the site stays the alternate one
    EXPECT_FALSE(destination.ftpChecked());
    EXPECT_FALSE(state.options.sendOverride);
    EXPECT_TRUE(destination.altSiteChecked());
    EXPECT_EQ(state.ftpSite, "ftp-alt.example.net");
    destination.toggleFtp();
    EXPECT_EQ(destination.banner(), "OVERRIDE: Send Orders FTP: ftp-alt.example.net");
}
