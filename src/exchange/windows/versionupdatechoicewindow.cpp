/*
 * Asks where a program update archive is unzipped, or which update file is to be unzipped. The
 * constructor builds three destination options, a file-name box, a read-only folder box and a
 * note, then applies the request's preset. OK sets m_choice and puts the folder text on the
 * clipboard; Cancel and Esc clear m_choice through reject. The event filter selects the folder
 * box's text whenever it takes focus. The caller reads choice() once the window has closed.
 */
#include "exchange/windows/versionupdatechoicewindow.h"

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

VersionUpdateChoiceWindow::VersionUpdateChoiceWindow(UiContext &context,
                                                     const ProgramUpdateRun::DestinationRequest &request,
                                                     QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_context(context)
{
    setObjectName("vistaSelect");
    setWindowTitle("Update to Latest Remote Version");

    // Each option becomes a child radio button of the dialog, so they are mutually exclusive with
    // one another.
    auto option = [this](const char *name, const QString &caption) {
        auto *button = new QRadioButton(caption, this);
        button->setObjectName(name);
        return button;
    };
    m_programFilesOption = option("Option1", "Destination:  " + ProgramUpdate::ProgramFilesFolder);
    m_rootFolderOption = option("Option2", "Destination:  " + ProgramUpdate::RootFolder);
    m_assignDuringUnzipOption = option("Option3", "Destination:  Assign During UNZIP");
    // Option1 starts checked; the preset loop below may move the check to another option.
    m_programFilesOption->setChecked(true);

    m_fileNameFrame = new QGroupBox("File Name to Unzip:", this);
    m_fileNameFrame->setObjectName("Frame2");
    m_fileNameBox = new QLineEdit(m_fileNameFrame);
    m_fileNameBox->setObjectName("Text1");
    auto *frameLayout = new QVBoxLayout(m_fileNameFrame);
    frameLayout->addWidget(m_fileNameBox);
    m_fileNameFrame->hide();

    m_folderBox = new QLineEdit(this);
    m_folderBox->setObjectName("Text2");
    // The folder is shown for copying only; the event filter below makes a click into the box
    // select all of it.
    m_folderBox->setReadOnly(true);
    m_folderBox->hide();
    m_folderBox->installEventFilter(this);

    m_noteLabel = new QLabel(this);
    m_noteLabel->setObjectName("Label2");
    m_noteLabel->setWordWrap(true);
    // The paste note stands on one line: wrapped, it broke inside 'Self-Extractor'.
    m_noteLabel->setMinimumWidth(m_noteLabel->fontMetrics().horizontalAdvance(ProgramUpdate::PasteNote));

    auto *ok = new QPushButton("OK", this);
    ok->setObjectName("Command1");
    ok->setDefault(true);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Command2");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_programFilesOption);
    layout->addWidget(m_rootFolderOption);
    layout->addWidget(m_assignDuringUnzipOption);
    layout->addWidget(m_fileNameFrame);
    layout->addWidget(m_folderBox);
    layout->addWidget(m_noteLabel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    setMinimumWidth(480);

    // The request's preset.
    const ProgramUpdate::DestinationPreset &preset = request.preset;
    // preset.chosen counts from 1: a value of 2, for instance, checks m_rootFolderOption, the
    // option at index 1.
    QRadioButton *options[] = {m_programFilesOption, m_rootFolderOption, m_assignDuringUnzipOption};
    for (int i = 0; i < 3; ++i)
        options[i]->setChecked(preset.chosen == i + 1);
    // A disabled root-folder option cannot be picked, even though the preset may still check it.
    m_rootFolderOption->setEnabled(preset.option2Enabled);
    m_folderBox->setText(request.currentFolder);
    m_folderBox->setVisible(preset.showFolder);
    m_noteLabel->setText(preset.note);
    if (request.askFileName)
        m_fileNameFrame->show();
    // Closed any way but OK or Cancel, the window answers as the preset says.
    if (preset.confirmedBeforehand)
        m_choice = ProgramUpdateRun::DestinationChoice{m_context.state.pcType, QString()};

    connectGuarded(ok, &QPushButton::clicked, this, m_context.prompts(), &VersionUpdateChoiceWindow::okClicked);
    connectGuarded(cancel, &QPushButton::clicked, this, m_context.prompts(), [this] { reject(); });
}

void VersionUpdateChoiceWindow::okClicked()
{
    // Only Option1 yields 0; Option2 and Option3 both yield 1. The file name is taken even when
    // its box is hidden, in which case it is empty unless it was typed before.
    m_choice = ProgramUpdateRun::DestinationChoice{m_programFilesOption->isChecked() ? 0 : 1, m_fileNameBox->text()};
    // The clipboard is cleared and then given the folder text, even when the folder box is hidden.
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(m_folderBox->text());
    }
    accept();
}

void VersionUpdateChoiceWindow::reject()
{
    // Cancel, also on Esc.
    m_choice.reset();
    // m_choice is reset before the base reject, so choice() is empty whether Cancel or Esc closed
    // the window.
    QDialog::reject();
}

bool VersionUpdateChoiceWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Selecting is deferred with a zero timer so it runs after the line edit has finished its own
    // focus handling.
    if (watched == m_folderBox && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_folderBox, [box = m_folderBox] { box->selectAll(); });
    // The event still goes on to the base filter, so the box handles the focus change as usual.
    return QDialog::eventFilter(watched, event);
}

} // namespace tarvonel
