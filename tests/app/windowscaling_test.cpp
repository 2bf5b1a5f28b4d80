/*
 * Checks how WindowScaling and ModuleResize fit windows to a screen. WindowScaling takes a
 * reference window's design size, the screen size, a portrait factor and desktop mode, and gives
 * scaled outer sizes, per-kind control rules and factors for rectangles, fonts and grid metrics.
 * ModuleResize applies the same arithmetic to real widgets. It resizes the main menu first,
 * passing true, and then a dialog, whose expected size follows from the factors that first call
 * set. A desktopMode.dat file in the program folder makes windows keep their design size.
 */
#include "app/windows/mainmenu.h"
#include "platform/ui/moduleresize.h"
#include "platform/windowscaling.h"
#include "shared/sharedstate.h"
#include "support/scriptedprompts.h"
#include "support/testservices.h"

#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvonel;

namespace {

// The main menu's design size and a dialog of 5000 × 3000 twips, in pixels.
const QSize MainMenuDesign(795, 453);
const QSize DialogDesign(333, 200);

// One screen setup and what it should produce. The expected sizes are worked out by hand from
// MainMenuDesign and DialogDesign.
struct ScalingCase {
    const char *name;
    QSize screen;
    // Share of the screen height the main menu takes: 768 × 0.7 = 537.6, which rounds to 538.
    double portraitFactor;
    bool desktopMode;
    QSize mainMenu; // the reference window's new size
    QSize dialog;   // the dialog's new size
    // Expected vertical factor, the main menu's unrounded new height over 453. The test also
    // checks that fonts scale by it.
    double fontFactor;
};

class WindowScalingTable : public ::testing::TestWithParam<ScalingCase> {};

TEST_P(WindowScalingTable, ScalesTheReferenceAndOtherWindows)
{
    const ScalingCase &c = GetParam();
    WindowScaling scaling;
    // Every later outerSize call scales against this call's factors: the screen width over 795 and
    // the height share over 453.
    scaling.setReference("MainMenu", MainMenuDesign, c.screen, c.portraitFactor, c.desktopMode);

    EXPECT_EQ(scaling.outerSize("MainMenu", MainMenuDesign), c.mainMenu);
    // Any other window name gets the same factors. At 1024 × 768 and 0.7: 333 × 1024/795 ≈ 428.9 →
    // 429 and 200 × 537.6/453 ≈ 237.4 → 237.
    EXPECT_EQ(scaling.outerSize("OrderLookup", DialogDesign), c.dialog);
    EXPECT_NEAR(scaling.verticalFactor(), c.fontFactor, 1e-3);
    // Fonts follow the vertical factor only.
    EXPECT_NEAR(WindowScaling::scaleFontSize(10, {scaling.horizontalFactor(), scaling.verticalFactor()}),
                10 * c.fontFactor, 1e-3);
}

// Screen1920 worked through: the horizontal factor 1920/795 ≈ 2.415 gives 333 → 804, and the
// vertical factor 756/453 ≈ 1.669 gives 200 → 334. At 0.85 the height is 918, so 200 → 405.
// Desktop-mode cases expect the design sizes and a factor of 1.
INSTANTIATE_TEST_SUITE_P(
    Screens, WindowScalingTable,
    ::testing::Values(
        // 15360 × 11520 twips at 70 %: the main menu 15360 × 8064, the dialog about 6440 × 3560 twips.
        ScalingCase{"Screen1024", {1024, 768}, 0.7, false, {1024, 538}, {429, 237}, 537.6 / 453},
        ScalingCase{"Screen1920", {1920, 1080}, 0.7, false, {1920, 756}, {804, 334}, 756.0 / 453},
        ScalingCase{"Screen1920Portrait85", {1920, 1080}, 0.85, false, {1920, 918}, {804, 405}, 918.0 / 453},
        ScalingCase{"DesktopMode1024", {1024, 768}, 0.7, true, MainMenuDesign, DialogDesign, 1.0},
        ScalingCase{"DesktopMode1920", {1920, 1080}, 0.7, true, MainMenuDesign, DialogDesign, 1.0}),
    [](const auto &info) { return std::string(info.param.name); });

// With factor 1.0 on 1024 × 768 the factors are 1.288 and 768/453 ≈ 1.695. So 700 × 600 would
// become about 902 × 1017, taller than the screen. Both sides are then scaled by 768/1017 to keep
// the same aspect ratio.
TEST(WindowScaling, WindowThatWouldReachPastTheScreenShrinksToFit)
{
    WindowScaling scaling;
    scaling.setReference("MainMenu", MainMenuDesign, {1024, 768}, 1.0, false);
    const QSize size = scaling.outerSize("frmOrderEntry", {700, 600});
    EXPECT_LE(size.width(), 1024);
    EXPECT_EQ(size.height(), 768);
    // Both sides shrink by the same share.
    EXPECT_NEAR(double(size.width()) / size.height(), 700 * (1024.0 / 795) / (600 * (768.0 / 453)), 0.01);
}

// Before setReference, outerSize hands back the design size as given.
TEST(WindowScaling, WithoutReferenceNothingChanges)
{
    WindowScaling scaling;
    EXPECT_EQ(scaling.outerSize("workstation", {640, 480}), QSize(640, 480));
}

// Each kind paired with desktop mode, and which parts of a control should be scaled or hidden. A
// Line is hidden only outside desktop mode, and only a Grid scales grid metrics.
TEST(WindowScaling, ControlRulesByKind)
{
    struct Case {
        WindowScaling::ControlKind kind;
        bool desktop;
        bool geometry, font, grid, hide;
    };
    using K = WindowScaling::ControlKind;
    const Case cases[] = {
        {K::Ordinary, false, true, true, false, false}, {K::Container, false, true, true, false, false},
        {K::Grid, false, true, true, true, false},      {K::List, false, true, true, false, false},
        {K::Line, false, false, false, false, true},    {K::Line, true, false, false, false, false},
        {K::Grid, true, true, true, true, false},
    };
    for (const Case &c : cases) {
        const auto r = WindowScaling::rule(c.kind, c.desktop);
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(r.scaleGeometry, c.geometry);
        EXPECT_EQ(r.scaleFont, c.font);
        EXPECT_EQ(r.scaleGridMetrics, c.grid);
        EXPECT_EQ(r.hide, c.hide);
    }
}

TEST(WindowScaling, ControlRectanglesFollowTheClientArea)
{
    // The factors are the new client size over the old one on each axis: 600/400 and 300/200 give
    // 1.5 and 1.5.
    const auto f = WindowScaling::clientFactors({400, 200}, {600, 300});
    EXPECT_DOUBLE_EQ(f.x, 1.5);
    EXPECT_DOUBLE_EQ(f.y, 1.5);
    EXPECT_EQ(WindowScaling::scaleRect({10, 20, 100, 30}, f), QRect(15, 30, 150, 45));
    // Column widths and row heights follow the vertical factor, even when the horizontal one is larger.
    const auto wide = WindowScaling::clientFactors({400, 200}, {800, 300});
    // With wide, x is 2.0 and y is 1.5, so a 100-pixel column becomes 150, not 200.
    EXPECT_EQ(WindowScaling::scaleVertical(100, wide), 150);
}

// A window of the program's shape: a client area with a group box holding a label, a line and
// a grid, scaled by ModuleResize against a reference main window.
struct ScaledWindows {
    QMainWindow mainMenu;
    QWidget dialog;
    QLabel *label = nullptr;
    QFrame *line = nullptr;
    QTableView *grid = nullptr;
    QStandardItemModel model{2, 2};

    ScaledWindows()
    {
        mainMenu.setObjectName("MainMenu");
        mainMenu.setCentralWidget(new QWidget);
        // resizeForm scales from this size: 795 × 453 becomes 1024 × 538 below.
        mainMenu.setFixedSize(MainMenuDesign);

        dialog.setObjectName("OrderLookup");
        dialog.setFixedSize(DialogDesign);
        auto *group = new QGroupBox("Frame1", &dialog);
        group->setGeometry(10, 10, 300, 180);
        label = new QLabel("Customer", group);
        label->setGeometry(10, 20, 100, 20);
        QFont f = label->font();
        f.setPointSizeF(8.0);
        label->setFont(f);
        line = new QFrame(group);
        line->setFrameShape(QFrame::HLine);
        line->setGeometry(10, 50, 200, 2);
        grid = new QTableView(group);
        grid->setGeometry(10, 60, 280, 100);
        grid->setModel(&model);
        // Column 0 starts at 50 pixels and should become qRound(50 × 237/200) = 59.
        grid->horizontalHeader()->resizeSection(0, 50);
        grid->verticalHeader()->setMinimumSectionSize(10);
        grid->verticalHeader()->setDefaultSectionSize(20);
    }
};

TEST(ModuleResize, ScalesWindowControlsFontsAndGrids)
{
    SharedState state;
    state.portraitFactor = 0.7;
    test::ScriptedPrompts prompts;
    QTemporaryDir program;
    state.programPath = program.path() + "/";
    ModuleResize resize(state, prompts);
    resize.setScreenSize({1024, 768});

    ScaledWindows w;
    // Passing true makes the main menu the reference. The dialog's expected size comes from the
    // factors this call sets.
    resize.resizeForm(w.mainMenu, true);
    EXPECT_EQ(w.mainMenu.size(), QSize(1024, 538));
    EXPECT_FALSE(state.desktopMode);

    resize.resizeForm(w.dialog, false);
    const double fx = 429.0 / 333;
    const double fy = 237.0 / 200;
    EXPECT_EQ(w.dialog.size(), QSize(429, 237));
    EXPECT_EQ(w.label->geometry(), WindowScaling::scaleRect({10, 20, 100, 20}, {fx, fy}));
    EXPECT_NEAR(w.label->font().pointSizeF(), 8.0 * fy, 0.01);
    // The line is hidden but keeps its design rectangle, since a Line's geometry is not scaled.
    EXPECT_TRUE(w.line->isHidden());
    EXPECT_EQ(w.line->geometry(), QRect(10, 50, 200, 2));
    EXPECT_EQ(w.grid->horizontalHeader()->sectionSize(0), qRound(50 * fy));
    EXPECT_EQ(w.grid->verticalHeader()->defaultSectionSize(), qRound(20 * fy));
    // ModuleResize can report the factor it used for a window after resizing it.
    EXPECT_DOUBLE_EQ(ModuleResize::verticalFactor(w.dialog), fy);
}

TEST(ModuleResize, MarkerFileTurnsDesktopModeOnAndWindowsKeepTheirDesignSize)
{
    SharedState state;
    state.portraitFactor = 0.7;
    test::ScriptedPrompts prompts;
    QTemporaryDir program;
    state.programPath = program.path() + "/";
    // Only the file's presence is needed: it is created empty and closed before ModuleResize is
    // built.
    QFile marker(state.programPath + "desktopMode.dat");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    ModuleResize resize(state, prompts);
    resize.setScreenSize({1920, 1080});

    ScaledWindows w;
    resize.resizeForm(w.mainMenu, true);
    EXPECT_TRUE(state.desktopMode);
    // In desktop mode the main menu is maximized rather than given a scaled size, and its design
    // size becomes its minimum.
    EXPECT_TRUE(w.mainMenu.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(w.mainMenu.minimumSize(), MainMenuDesign);

    resize.resizeForm(w.dialog, false);
    EXPECT_EQ(w.dialog.size(), DialogDesign);
    EXPECT_EQ(w.label->geometry(), QRect(10, 20, 100, 20));
    EXPECT_DOUBLE_EQ(w.label->font().pointSizeF(), 8.0);
    EXPECT_FALSE(w.line->isHidden());
    // Desktop mode gives no prompt.
    EXPECT_TRUE(prompts.shown.empty());
}

} // namespace

namespace {

// Same check on the real main menu, whose Frame1 and Line1 come from its own construction.
TEST(ModuleResize, ScalesTheMainMenuToTheScreen)
{
    test::TestServices t;
    t.state.portraitFactor = 0.7;
    QTemporaryDir program;
    t.state.programPath = program.path() + "/";
    ModuleResize resize(t.state, t.prompts);
    resize.setScreenSize({1024, 768});

    MainMenu menu(t.context());
    auto *frame = menu.findChild<QGroupBox *>("Frame1");
    auto *client = menu.centralWidget();
    // Activating the layout first places Frame1, so the design rectangle read next is its real
    // starting geometry.
    menu.layout()->activate();
    const QRect design = frame->geometry();
    const QSize designClient = client->size();

    resize.resizeForm(menu, true);
    EXPECT_EQ(menu.size(), QSize(1024, 538));
    // Factors taken from the central widget's size before and after, which the frame's new
    // rectangle must follow.
    const auto f = WindowScaling::clientFactors(designClient, client->size());
    // The window grows from 795 to 1024 wide, so the client area should widen by more than 1.2.
    EXPECT_GT(f.x, 1.2);
    EXPECT_EQ(frame->geometry(), WindowScaling::scaleRect(design, f));
    EXPECT_TRUE(menu.findChild<QFrame *>("Line1")->isHidden());
}

} // namespace
