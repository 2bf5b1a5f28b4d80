#pragma once

#include "platform/net/ftpclient.h"

#include <QStringList>

namespace tarvonel {

// The order file's way up to the FTP site: it never replaces a file the server says it holds
// (that name gives way to the next second's), and the "FTP Orders" log says how it took its
// name on the server, and where the server would not say whether the name was taken.
class OrderFileUpload {
public:
    // Uploads the file from the data folder to "/" and its name; true when the whole file
    // arrived, else the client holds the error.
    static bool run(FtpClient &ftp, const QString &dataPath, const QString &fileName);
    // The log's lines after a good upload of fileName, from the client's account of it: a name
    // taken on the server, a server that would not say whether the name was taken, a file
    // stored under its own name, a temporary copy left there.
    static QStringList logLines(const QString &fileName, const FtpClient::UploadOutcome &outcome);
};

} // namespace tarvonel
