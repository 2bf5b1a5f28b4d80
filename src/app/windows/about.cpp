/*
 * Builds the fixed-size About dialog from design-unit geometry: a centred title, the version line,
 * a date label to its right, a horizontal rule, three centred publisher lines and an OK button
 * that accepts the dialog.
 */
#include "app/windows/about.h"

#include "platform/ui/designlayout.h"
#include "shared/sharedstate.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace tarvonel {

using DesignLayout::twips;

About::About(const SharedState &state, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("About");
    setWindowTitle(" ");
    setFixedSize(DesignLayout::px(5040), DesignLayout::px(3915));

    auto *title = new QLabel("Tarvonel for 32-bit Windows XP / VISTA / 7", this);
    title->setObjectName("Label1");
    title->setGeometry(twips(240, 240, 4560, 300));
    title->setFont(DesignLayout::font("MS Sans Serif", 9.75));
    title->setAlignment(Qt::AlignCenter);

    // In route-sales mode the version text gets the " : ROUTE SALES" suffix; otherwise it is shown
    // as it stands.
    auto *version = new QLabel(state.versionText + (state.routeMode() ? " : ROUTE SALES" : ""), this);
    version->setObjectName("Label2");
    version->setGeometry(twips(240, 720, 3000, 285));
    version->setFont(DesignLayout::font("MS Sans Serif", 8.25));

    auto *date = new QLabel("2014.11.03", this);
    date->setObjectName("Label11");
    date->setGeometry(twips(3240, 720, 1560, 285));
    date->setFont(DesignLayout::font("MS Sans Serif", 8.25));
    date->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *line = new QFrame(this);
    line->setObjectName("Line1");
    line->setGeometry(twips(240, 1140, 4560, 15));
    line->setFrameShape(QFrame::HLine);

    // The lines are stacked 360 twips apart from top 1320 (1320, 1680, 2040) and are named Label3
    // to Label5 from n.
    const char *publisher[] = {"Pellandro Software", "Order entry and route sales for distributors",
                               "support@pellandro.example"};
    int top = 1320;
    int n = 3;
    for (const char *text : publisher) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("Label%1").arg(n++));
        label->setGeometry(twips(240, top, 4560, 285));
        label->setFont(DesignLayout::font("MS Sans Serif", 8.25, false));
        label->setAlignment(Qt::AlignCenter);
        top += 360;
    }

    auto *ok = new QPushButton("&OK", this);
    ok->setObjectName("command1");
    ok->setGeometry(twips(1920, 3000, 1200, 405));
    ok->setDefault(true);
    // OK is the default button, so Enter also accepts the dialog.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace tarvonel
