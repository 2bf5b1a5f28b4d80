#pragma once

#include <QString>

namespace tarvonel {

// Copies what a refill from the host folder brings besides the tables: the options file and
// the PDF item sheets, from the host folder into the data folder. Each file is written under
// a temporary name and renamed when complete, so a failed copy leaves the old file.
// Names are found without regard to letter case; a file is never copied onto itself.
class HostFileCopy {
public:
    // Folders end with "/".
    HostFileCopy(QString remotePath, QString dataPath);

    // Whether the host folder has a "PDF" folder; an error while looking counts as none.
    static bool hasPdfFolder(const QString &remotePath);

    // The host's remote_options.txt over the data folder's, when the host has one.
    // False when there was nothing to copy. A failed copy is an AppError.
    bool copyOptionsFile() const;
    // The options file the data folder holds once copyOptionsFile() has run: the host's when it
    // has one, else the data folder's own (which need not exist).
    QString optionsFileAfterCopy() const;
    // Creates the data folder's "pdf" folder when nothing of that name exists.
    void ensurePdfFolder() const;
    // Every file of the host's "PDF" folder into the data folder's "pdf" folder, overwriting,
    // in the order of the folder listing; hidden files and links are left out. Returns the
    // number of files copied.
    int copyPdfFiles() const;

    // Whether two paths name the same file, ignoring letter case.
    static bool samePath(const QString &a, const QString &b);
    // Copies source over target through a temporary file in the target's folder.
    static void copyFile(const QString &source, const QString &target);

private:
    QString m_remotePath;
    QString m_dataPath;
};

} // namespace tarvonel
