// Tarvonel: order entry and route sales for a distributor's salespeople.
#include "app/windows/mainmenu.h"
#include "platform/ui/uiservices.h"
#include "shared/sharedstate.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    tarvonel::SharedState state;
    tarvonel::UiServices services(state);

    tarvonel::MainMenu mainMenu(services.context());
    mainMenu.load(QCoreApplication::applicationDirPath());
    if (state.desktopMode)
        mainMenu.showMaximized();
    else
        mainMenu.show();
    return app.exec();
}
