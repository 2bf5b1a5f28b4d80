#pragma once

#include "exchange/programupdaterun.h"

#include <QDialog>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tarvonel {

struct UiContext;

// "Update to Latest Remote Version": confirms the folder a program update is unzipped into
// (and puts it on the clipboard for the archive's own window), or names another update file.
class VersionUpdateChoiceWindow : public QDialog {
    Q_OBJECT
public:
    // Shows the request's preset: the option turned on, the folder, the note, the file name box.
    VersionUpdateChoiceWindow(UiContext &context, const ProgramUpdateRun::DestinationRequest &request,
                              QWidget *parent = nullptr);

    // After the window has closed: the destination chosen with OK, empty after Cancel.
    const std::optional<ProgramUpdateRun::DestinationChoice> &choice() const { return m_choice; }

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void okClicked();

    UiContext &m_context;
    std::optional<ProgramUpdateRun::DestinationChoice> m_choice;
    QRadioButton *m_programFilesOption = nullptr;      // Option1
    QRadioButton *m_rootFolderOption = nullptr;        // Option2
    QRadioButton *m_assignDuringUnzipOption = nullptr; // Option3
    QGroupBox *m_fileNameFrame = nullptr;              // Frame2
    QLineEdit *m_fileNameBox = nullptr;                // Text1: the file name to unzip
    QLineEdit *m_folderBox = nullptr;                  // Text2: the unzip folder
    QLabel *m_noteLabel = nullptr;                     // Label2
};

} // namespace tarvonel
