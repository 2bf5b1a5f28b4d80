#pragma once

#include <QString>

namespace tarvonel {

class FtpClient;

// Fetches a program archive and its signature as one pair: both arrive under temporary names and
// replace the archive and signature in the data folder together, so a failed download leaves the
// pair that was there before (or none) and never a new signature beside an old archive.
class LatestDownload {
public:
    enum class Outcome { Downloaded, ArchiveMissing, SignatureMissing, Failed };

    // remotePath and localPath name the archive; its signature is the same path with the
    // signature suffix. Failed leaves the FTP client's error number and text.
    static Outcome run(FtpClient &ftp, const QString &remotePath, const QString &localPath);

    // The log line of a file missing on the server (the message box adds a full stop).
    static QString notFoundText(Outcome outcome, const QString &archiveName);
};

} // namespace tarvonel
