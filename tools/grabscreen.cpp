// grab_screen FILE.png [WINDOW-ID]
//
// Saves the pixels the display holds for the whole screen, or for the X window with the given
// id (as `xdotool search --name` prints it), to a PNG file. xwd composes its pictures through
// each window's colormap and, under Xvfb, shows a dialog that lies over two other windows of the
// program as a black box although the screen holds the painted dialog; this reads the pixels.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        QTextStream(stderr) << "usage: grab_screen FILE.png [WINDOW-ID]\n";
        return 2;
    }
    bool ok = true;
    const WId window = args.size() == 3 ? args[2].toULongLong(&ok, 0) : 0;
    if (!ok) {
        QTextStream(stderr) << "grab_screen: not a window id: " << args[2] << "\n";
        return 2;
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    const QPixmap picture = screen ? screen->grabWindow(window) : QPixmap();
    if (picture.isNull() || !picture.save(args[1])) {
        QTextStream(stderr) << "grab_screen: could not grab or save " << args[1] << "\n";
        return 1;
    }
    return 0;
}
