// Test main: a QApplication on Qt's offscreen platform with the program's Alt-key filter,
// then every test.
#include "platform/ui/altkeyfilter.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tarvonel::AltKeyFilter::install(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
