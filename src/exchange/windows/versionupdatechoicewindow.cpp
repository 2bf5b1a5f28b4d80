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

VersionUpdateChoiceWindow::VersionUpdateChoiceWindow(UiContext &context, bool &okVistaSelect,
                                                     QString &workstationZipFile, QWidget *parent)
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
    programFilesOption = option("Option1", "Destination:  " + ProgramUpdate::ProgramFilesFolder);
    rootFolderOption = option("Option2", "Destination:  " + ProgramUpdate::RootFolder);
    assignDuringUnzipOption = option("Option3", "Destination:  Assign During UNZIP");
    programFilesOption->setChecked(true);

    fileNameFrame = new QGroupBox("File Name to Unzip:", this);
    fileNameFrame->setObjectName("Frame2");
    fileNameBox = new QLineEdit(fileNameFrame);
    fileNameBox->setObjectName("Text1");
    auto *frameLayout = new QVBoxLayout(fileNameFrame);
    frameLayout->addWidget(fileNameBox);
    fileNameFrame->hide();

    folderBox = new QLineEdit(this);
    folderBox->setObjectName("Text2");
    folderBox->setReadOnly(true);
    folderBox->hide();
    folderBox->installEventFilter(this);

    noteLabel = new QLabel(this);
    noteLabel->setObjectName("Label2");
    noteLabel->setWordWrap(true);
    // The paste note stands on one line: wrapped, it broke inside 'Self-Extractor'.
    noteLabel->setMinimumWidth(noteLabel->fontMetrics().horizontalAdvance(ProgramUpdate::PasteNote));

    auto *ok = new QPushButton("OK", this);
    ok->setObjectName("Command1");
    ok->setDefault(true);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("Command2");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(programFilesOption);
    layout->addWidget(rootFolderOption);
    layout->addWidget(assignDuringUnzipOption);
    layout->addWidget(fileNameFrame);
    layout->addWidget(folderBox);
    layout->addWidget(noteLabel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    setMinimumWidth(480);

    connectGuarded(ok, &QPushButton::clicked, this, m_context.prompts(), &VersionUpdateChoiceWindow::okClicked);
    connectGuarded(cancel, &QPushButton::clicked, this, m_context.prompts(), [this] { reject(); });
}

void VersionUpdateChoiceWindow::okClicked()
{
    m_context.state.pcType = programFilesOption->isChecked() ? 0 : 1; // for this run only
    m_okVistaSelect = true;
    m_workstationZipFile = fileNameBox->text();
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(folderBox->text());
    }
    accept();
}

void VersionUpdateChoiceWindow::reject()
{
    // Cancel, also on Esc.
    m_okVistaSelect = false;
    m_workstationZipFile.clear();
    QDialog::reject();
}

bool VersionUpdateChoiceWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == folderBox && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, folderBox, [box = folderBox] { box->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

} // namespace tarvonel
