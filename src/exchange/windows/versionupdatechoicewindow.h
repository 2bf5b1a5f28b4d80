#pragma once

#include <QDialog>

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
    VersionUpdateChoiceWindow(UiContext &context, bool &okVistaSelect, QString &workstationZipFile,
                              QWidget *parent = nullptr);

    // The controls callers preset before showing the window.
    QRadioButton *programFilesOption = nullptr;
    QRadioButton *rootFolderOption = nullptr;
    QRadioButton *assignDuringUnzipOption = nullptr;
    QGroupBox *fileNameFrame = nullptr;
    QLineEdit *fileNameBox = nullptr; // the file name to unzip
    QLineEdit *folderBox = nullptr;   // the unzip folder
    QLabel *noteLabel = nullptr;

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void okClicked();

    UiContext &m_context;
    bool &m_okVistaSelect;
    QString &m_workstationZipFile;
};

} // namespace tarvonel
