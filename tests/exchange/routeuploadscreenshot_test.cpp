// Screenshots of the route upload's boxes as the program shows them (runs when
// TARVONEL_SCREENSHOT_DIR is set).
#include "platform/ui/qtprompts.h"
#include "routeuploadfixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QPixmap>
#include <memory>

namespace tarvonel::test {
namespace {

// Builds each box as the program would show it, saves a picture of it and answers from a script.
class PicturePrompts : public ScriptedPrompts {
public:
    explicit PicturePrompts(QString folder) : m_folder(std::move(folder)) {}
    Answer message(const QString &text, const QString &title, Buttons buttons, Icon icon) override
    {
        std::unique_ptr<QMessageBox> box(QtPrompts::buildBox(text, title, buttons, icon));
        box->show();
        QApplication::processEvents();
        const QString file = m_folder + QString("/routeupload_%1.png").arg(++m_count);
        EXPECT_TRUE(box->grab().save(file)) << file.toStdString();
        files << file;
        return ScriptedPrompts::message(text, title, buttons, icon);
    }
    QStringList files;

private:
    QString m_folder;
    int m_count = 0;
};

using RouteUploadScreenshot = RouteUploadFixture;

TEST_F(RouteUploadScreenshot, ConfirmationAndFinalMessage)
{
    const QString folder = qEnvironmentVariable("TARVONEL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "set TARVONEL_SCREENSHOT_DIR to take screenshots";
    QDir().mkpath(folder);
    state.options.salesmanInventory = true;
    PicturePrompts pictures(folder);
    pictures.answer(Prompts::Answer::Yes);
    RouteUpload upload(state, pictures, clock, progress);
    ASSERT_TRUE(upload.confirm());
    EXPECT_TRUE(upload.run().committed);
    EXPECT_EQ(pictures.titles().first(), "Upload Orders");
    EXPECT_EQ(pictures.titles().last(), "Process Complete");
    for (const QString &file : pictures.files)
        std::cout << "screenshot: " << file.toStdString() << "\n";
}

} // namespace
} // namespace tarvonel::test
