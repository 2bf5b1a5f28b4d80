// A group box that keeps its picture looks as the style draws a group box, within a level of
// rounding, and follows its title and state when they change.
#include "platform/ui/keptgroupbox.h"
#include "support/picturedifference.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace tarvonel;
using test::largestDifference;

namespace {

TEST(KeptGroupBox, LooksAsTheStyleDrawsItAndFollowsItsChanges)
{
    QWidget standardWindow;
    QWidget keptWindow;
    auto *standard = new QGroupBox("Order Information", &standardWindow);
    auto *kept = new KeptGroupBox("Order Information", &keptWindow);
    for (QWidget *window : {&standardWindow, &keptWindow})
        window->resize(540, 180);
    for (QGroupBox *box : {standard, static_cast<QGroupBox *>(kept)}) {
        box->setGeometry(5, 5, 504, 149); // taller than a band
        QFont font("DejaVu Sans", 8);
        font.setBold(true);
        box->setFont(font); // not the application's
        new QLabel("Order Number:", box);
    }
    standardWindow.show();
    keptWindow.show();
    QApplication::processEvents();

    const struct {
        const char *what;
        std::function<void(QGroupBox *)> change;
    } steps[] = {
        {"as built", [](QGroupBox *) {}},
        {"disabled", [](QGroupBox *box) { box->setEnabled(false); }},
        {"enabled again", [](QGroupBox *box) { box->setEnabled(true); }},
        {"titled anew", [](QGroupBox *box) { box->setTitle("Shortcuts"); }},
        {"resized", [](QGroupBox *box) { box->resize(300, 60); }},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        step.change(standard);
        step.change(kept);
        const QImage expected = standardWindow.grab().toImage();
        const QImage drawn = keptWindow.grab().toImage();
        ASSERT_EQ(drawn.size(), expected.size());
        EXPECT_LE(largestDifference(drawn, expected), 1);
    }
}

} // namespace
