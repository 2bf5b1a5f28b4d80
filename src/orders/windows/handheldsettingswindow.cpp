/*
 * Lets the user view and change the handheld scanner settings kept in the shared state. The
 * constructor copies the stored values into three lists and two text boxes, and Save reads them
 * back into the state and writes them with saveHandheldSettings. Lists are built by makeList,
 * which selects nothing when a stored position is out of range. In that case position() returns
 * the stored value, so the value survives a save unchanged. The serial group is disabled, so its
 * port and speed are only shown, yet Save still copies them back. The controls sit at fixed design
 * coordinates in a fixed-size dialog.
 */
#include "orders/windows/handheldsettingswindow.h"

#include "platform/ui/designlayout.h"
#include "platform/ui/errorboundary.h"
#include "platform/valueconversions.h"
#include "shared/handheldsettings.h"
#include "shared/windows/uicontext.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvonel {

using DesignLayout::controlFont;
using DesignLayout::twips;

namespace {

// Places a combo box at geometry in the control font, fills it and selects position. Example: with
// {"None", "10"}, position 1 selects "10", while 2 or -1 selects nothing.
QComboBox *makeList(QWidget *parent, const char *name, const QStringList &entries, int position, const QRect &geometry)
{
    auto *list = DesignLayout::place<QComboBox>(parent, name, geometry, controlFont());
    list->addItems(entries);
    // A position outside the list (an edited file) shows no entry; Save then keeps it.
    list->setCurrentIndex(position >= 0 && position < entries.size() ? position : -1);
    return list;
}

// The stored value unless the list shows an entry.
qint32 position(const QComboBox &list, qint32 stored)
{
    // Example: a stored trim of 5 with two entries leaves the list at index -1, so 5 is returned
    // and saved again.
    return list.currentIndex() >= 0 ? list.currentIndex() : stored;
}

} // namespace

// The customize and title hints keep a title bar without the default title-bar buttons, so Exit is
// the way out.
HandheldSettingsWindow::HandheldSettingsWindow(UiContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_context(context)
{
    setObjectName("handheldSettings");
    setWindowTitle("Handheld Settings");
    setFont(controlFont());
    // The state is read once here; edits live only in the widgets until Save copies them back.
    const SharedState &state = m_context.state;

    DesignLayout::place<QLabel>(this, "Label1", twips(120, 180, 1680, 285), controlFont(), "Handheld Type: =");
    // There is one type entry, so any stored type other than 0 shows no selection.
    m_typeList = makeList(this, "Combo1", {"Opticon Companion USB"}, state.handheldType, twips(1860, 120, 3300, 315));
    DesignLayout::place<QLabel>(this, "Label2", twips(120, 600, 1680, 285), controlFont(), "USB Drive =");
    m_driveBox = DesignLayout::place<QLineEdit>(this, "Text1", twips(1860, 540, 4620, 330),
                                                DesignLayout::font("MS Sans Serif", 9.75, true));
    m_driveBox->setText(state.handheldDrive);
    // setText leaves the cursor at the end; moving it to 0 shows the start of a long folder path.
    m_driveBox->setCursorPosition(0);
    m_driveBox->setToolTip("The folder where the scanner's USB drive is mounted");
    DesignLayout::place<QLabel>(this, "Label3", twips(120, 1020, 1680, 285), controlFont(), "UPC Trim =");
    m_trimList = makeList(this, "Combo2", {"None", "10"}, state.handheldUpcTrim, twips(1860, 960, 1500, 315));

    auto *serial = DesignLayout::place<QGroupBox>(this, "Frame1", twips(120, 1440, 6360, 1215), controlFont());
    DesignLayout::place<QLabel>(serial, "Label4", twips(120, 270, 1500, 285), controlFont(), "ComPort =");
    m_portBox = DesignLayout::place<QLineEdit>(serial, "Text2", twips(1740, 210, 735, 330), controlFont());
    // Three characters allow ports up to 999.
    m_portBox->setMaxLength(3);
    m_portBox->setText(QString::number(state.handheldComPort));
    DesignLayout::place<QLabel>(serial, "Label5", twips(120, 720, 1500, 285), controlFont(), "Speed =");
    m_speedList = makeList(serial, "Combo3", {"9600", "19200", "38400", "57600", "115200"}, state.handheldSpeedIndex,
                           twips(1740, 660, 1500, 315));
    // Disabling the group makes the port and speed read-only, but saveClicked still parses and
    // stores them.
    serial->setEnabled(false);

    auto *save =
        DesignLayout::place<QPushButton>(this, "Command1", twips(1620, 2940, 1455, 435), controlFont(), "Save");
    auto *exit =
        DesignLayout::place<QPushButton>(this, "Command2", twips(3420, 2940, 1455, 435), controlFont(), "Exit");
    // Neither button becomes the default when focused, so Enter in a text box presses neither.
    save->setAutoDefault(false);
    exit->setAutoDefault(false);

    Prompts &prompts = m_context.prompts();
    connectGuarded(save, &QPushButton::clicked, this, prompts, &HandheldSettingsWindow::saveClicked);
    // Exit closes the dialog as rejected and writes nothing.
    connectGuarded(exit, &QPushButton::clicked, this, prompts, [this] { done(QDialog::Rejected); });

    setFixedSize(DesignLayout::px(DesignWidth), DesignLayout::px(DesignHeight));
}

HandheldSettingsWindow::~HandheldSettingsWindow() = default;

// The dialog stays open after a save; only Exit closes it.
void HandheldSettingsWindow::saveClicked()
{
    const QString drive = m_driveBox->text().trimmed();
    // A numeric drive such as "5" is refused before any value is changed, so the state and the
    // file stay as they were.
    if (conv::isNumeric(drive)) {
        m_context.prompts().message(QStringLiteral("Invalid USB Drive Entry (must be alpha character)"),
                                    QStringLiteral("Invalid Entry"));
        m_driveBox->setFocus();
        return;
    }
    SharedState &state = m_context.state;
    // The port box keeps the text written in the constructor, so the stored port is parsed back
    // from it.
    state.handheldComPort = qint32(conv::toLong(m_portBox->text()));
    state.handheldSpeedIndex = position(*m_speedList, state.handheldSpeedIndex);
    state.handheldUpcTrim = position(*m_trimList, state.handheldUpcTrim);
    state.handheldType = position(*m_typeList, state.handheldType);
    // The drive is a folder on this system: kept as typed, not upper-cased.
    state.handheldDrive = drive;
    // Every setting in the state is written, not just the ones changed here.
    saveHandheldSettings(state, m_context.prompts());
}

} // namespace tarvonel
