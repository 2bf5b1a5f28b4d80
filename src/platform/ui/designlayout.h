#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <utility>

class QMenuBar;

namespace tarvonel {

// Positions and fonts of windows laid out at their design size: the layouts give positions in
// twips (15 to a pixel) and fonts by face name ("MS Sans Serif", "Arial", "Times New Roman"),
// each set in the nearest of the Liberation and DejaVu faces.
namespace DesignLayout {

constexpr int TwipsPerPixel = 15;

inline int px(int twips)
{
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}
inline QRect twips(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

// "MS Sans Serif", "Arial" and "Times New Roman" at their design point sizes.
QFont font(const QString &face, double pointSize, bool bold = true, bool italic = false);
// The font most controls of the windows carry: MS Sans Serif 8.25 bold.
inline QFont controlFont()
{
    return font("MS Sans Serif", 8.25);
}

// A window with a menu bar: the bar on top, named <objectName>Menu, and below it the client
// widget, named <objectName>Client, that holds the controls (window scaling scales the client,
// not the bar). Call after the window's objectName is set.
struct MenuWindow {
    QMenuBar *menuBar;
    QWidget *client;
};
MenuWindow addMenuBarAndClient(QWidget &window);

// Creates a control of type T in parent with its name, its design geometry and its font;
// args go before the parent in T's constructor (a caption, a title).
//   auto *ok = DesignLayout::place<QPushButton>(this, "Command1", twips(...), controlFont(), "&OK");
template <class T, class... Args>
T *place(QWidget *parent, const QString &name, const QRect &geometry, const QFont &font, Args &&...args)
{
    auto *control = new T(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    control->setFont(font);
    return control;
}

// A control that is disabled only so that it cannot be changed keeps its text dark enough to
// read (the style's disabled grey on grey is not); the widget and its children.
void keepReadableWhenDisabled(QWidget *widget);

} // namespace DesignLayout
} // namespace tarvonel
