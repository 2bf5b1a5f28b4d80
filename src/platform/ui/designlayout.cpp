#include "platform/ui/designlayout.h"

#include <QMenuBar>
#include <QPalette>
#include <QStringList>
#include <QVBoxLayout>

namespace tarvonel::DesignLayout {

QFont font(const QString &face, double pointSize, bool bold, bool italic)
{
    QFont f;
    if (face.contains("Times", Qt::CaseInsensitive))
        f.setFamilies({"Liberation Serif", "DejaVu Serif", "Serif"});
    else if (face.contains("Arial", Qt::CaseInsensitive))
        f.setFamilies({"Liberation Sans", "DejaVu Sans", "Sans Serif"});
    else
        f.setFamilies({"DejaVu Sans", "Liberation Sans", "Sans Serif"});
    // The design sizes are for 96-dpi screens with bitmap faces; the scalable faces here
    // run wider, so they are set a little smaller to keep the design's line lengths.
    f.setPointSizeF(pointSize * 0.92);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

MenuWindow addMenuBarAndClient(QWidget &window)
{
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *menuBar = new QMenuBar(&window);
    menuBar->setObjectName(window.objectName() + "Menu");
    layout->setMenuBar(menuBar);
    auto *client = new QWidget(&window);
    client->setObjectName(window.objectName() + "Client");
    layout->addWidget(client);
    return {menuBar, client};
}

void keepReadableWhenDisabled(QWidget *widget)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(0x30, 0x30, 0x30));
    widget->setPalette(palette);
}

} // namespace tarvonel::DesignLayout
