/*
 * Asks where a program update archive is unzipped and writes the answer straight into caller-owned
 * variables and the shared state. The constructor builds the same three destination options, the
 * hidden file-name frame, the hidden read-only folder box and the note. OK sets pcType, sets the
 * OK flag to true, copies the file name and puts the folder text on the clipboard. Cancel and Esc
 * set the flag to false and clear the file name. No preset is applied here, so Option1 is always
 * checked at the start.
 */
#include "exchange/windows/vistaselect.h"

#include "exchange/programupdate.h"
#include "platform/ui/errorboundary.h"
#include "shared/windows/uicontext.h"

#include <QClipboard>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tarvonel {

// The flag and the file name are held by reference, so the caller's variables must outlive the
// dialog; they change only when OK, Cancel or Esc is used.
vistaSelect::vistaSelect(UiContext &context, bool &okVistaSelect, QString &workstationZipFile, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
    , m_okVistaSelect(okVistaSelect)
    , m_workstationZipFile(workstationZipFile)
{
    setObjectName("vistaSelect");
    setWindowTitle("Update to Latest Remote Version");

    auto option = [this](const char *name, const QString &caption) {
        auto *button = new QRadioButton(caption, this);
        button->setObjectName(name);
        return button;
    };
    Option1 = option("Option1", "Destination:  " + ProgramUpdate::ProgramFilesFolder);
    Option2 = option("Option2", "Destination:  " + ProgramUpdate::RootFolder);
    Option3 = option("Option3", "Destination:  Assign During UNZIP");
    // Option1 is the only preset, so OK with nothing changed writes pcType 0.
    Option1->setChecked(true);

    Frame2 = new QGroupBox("File Name to Unzip:", this);
    Frame2->setObjectName("Frame2");
    Text1 = new QLineEdit(Frame2);
    Text1->setObjectName("Text1");
    auto *frameLayout = new QVBoxLayout(Frame2);
    frameLayout->addWidget(Text1);
    Frame2->hide();

    Text2 = new QLineEdit(this);
    Text2->setObjectName("Text2");
    Text2->setReadOnly(true);
    Text2->hide();
    // The filter is installed on the box so that focus events reach eventFilter, which selects the
    // text.
    Text2->installEventFilter(this);

    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setWordWrap(true);

    auto *ok = new QPushButton("OK", this);
    ok->setObjectName("Command1");
    ok->setDefault(true);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Command2");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Option1);
    layout->addWidget(Option2);
    layout->addWidget(Option3);
    layout->addWidget(Frame2);
    layout->addWidget(Text2);
    layout->addWidget(Label2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    setMinimumWidth(480);

    connectGuarded(ok, &QPushButton::clicked, this, m_context.prompts(), &vistaSelect::Command1_Click);
    connectGuarded(cancel, &QPushButton::clicked, this, m_context.prompts(), [this] { reject(); });
}

void vistaSelect::Command1_Click()
{
    // Option1 gives 0, and either of the other options gives 1, written straight into the shared
    // state.
    m_context.state.pcType = Option1->isChecked() ? 0 : 1;   // for this run only
    m_okVistaSelect = true;
    // The file name is copied even while its frame is hidden.
    m_workstationZipFile = Text1->text();
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(Text2->text());
    }
    accept();
}

void vistaSelect::reject()
{
    // Cancel, also on Esc.
    m_okVistaSelect = false;
    // Both caller variables are reset, so no answer from an earlier OK survives a Cancel.
    m_workstationZipFile.clear();
    QDialog::reject();
}

bool vistaSelect::eventFilter(QObject *watched, QEvent *event)
{
    // The zero-timer select runs once focus handling is done; the event is still passed on to the
    // base filter.
    if (watched == Text2 && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, Text2, [box = Text2] { box->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

} // namespace tarvonel
