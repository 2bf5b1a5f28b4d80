#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace tarvonel {

// Where a handheld scanner can show up: the mounted volumes of the computer (the scanner mounts
// as a USB drive), the one the settings name, and the export files in a volume's root folder.
class ScannerDrives {
public:
    // The mount folders of the mounted, ready volumes, each ending with "/", in the system's order
    // (pseudo file systems left out).
    static QStringList mountedVolumes();

    // The position in volumes of the saved scanner folder, compared without a trailing "/";
    // -1 when the list has none.
    static int find(const QStringList &volumes, const QString &handheldDrive);

    // The export files (*.CSV, the extension in any letter case) in the root folder, sorted by
    // name. A folder that cannot be read is error 76.
    static QStringList exportFiles(const QString &folder);

    // A folder path ending with "/".
    static QString withSlash(const QString &folder);
};

} // namespace tarvonel
