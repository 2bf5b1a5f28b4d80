// Tarvonel: order entry and route sales for a distributor's salespeople.
#include "app/windows/appwindowopeners.h"
#include "app/windows/mainmenu.h"
#include "platform/ui/altkeyfilter.h"
#include "platform/ui/moduleresize.h"
#include "shared/sharedstate.h"
#include "shared/windows/uiservices.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Alt with a letter is a shortcut or nothing: it never types into a box.
    tarvonel::AltKeyFilter::install(app);

    tarvonel::SharedState state;
    tarvonel::UiServices services(state);
    tarvonel::ModuleResize resize(state, services.context().prompts());
    services.context().resize = &resize;
    tarvonel::AppWindowOpeners openers;
    services.context().openers = &openers;

    tarvonel::MainMenu mainMenu(services.context());
    mainMenu.load(QCoreApplication::applicationDirPath());
    mainMenu.show(); // scaling has set its size, or maximised it in desktop mode
    return app.exec();
}
