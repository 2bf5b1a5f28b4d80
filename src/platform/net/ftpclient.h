#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QFile;
class QIODevice;

namespace tarvonel {

// One entry of a remote folder listing.
struct FtpEntry {
    QString fileName;
    bool isDirectory = false;
    qint64 size = -1;        // -1 when the server did not say
    QDateTime lastWriteTime; // invalid when the server did not say
};

// A blocking FTP client over libcurl: log in, upload, download, list a folder, with progress
// and the number and text of the last error. Port 21 unless the server name gives another,
// binary transfers, passive data connections. The password goes to the server only: it is
// never put into a URL, an error text or a log.
class FtpClient {
public:
    // Error numbers of the client (ErrorNumber); 0 means no error.
    enum Error : int {
        NoError = 0,
        CannotConnect = 20001,      // host unknown, refused or silent
        LoginRefused = 20002,       // user name or password not accepted
        NotConnected = 20003,       // a transfer was asked before Connect
        LocalFileError = 20004,     // the local file cannot be read or written
        TransferIncomplete = 20005, // the connection broke off during a transfer
        RemoteRefused = 20006,      // the server refused the command (rights, space)
        RemoteFileMissing = 20007,  // the remote file or folder does not exist
        OtherError = 20008,
    };

    // Progress of a transfer: percent done, total size in bytes (0 when unknown), bytes so far.
    using Progress = std::function<void(int percent, qint64 fileSize, qint64 transferSize)>;

    FtpClient();
    ~FtpClient();
    FtpClient(const FtpClient &) = delete;
    FtpClient &operator=(const FtpClient &) = delete;

    // "host", "host:port" or "ftp://host[:port][/...]" (a path after the host is ignored).
    QString serverName;
    QString userName;
    QString password;

    // Names a file anew when its name is taken on the server: the next name to try, or empty to
    // give up.
    using NextName = std::function<QString(const QString &takenName)>;

    // How the last good upload took its name on the server.
    struct UploadOutcome {
        QString remotePath;            // where the file is now
        bool renamed = false;          // sent under the temporary name and renamed; else stored under its own
        QString temporaryLeft;         // a temporary copy that the server did not let go; empty when none
        bool temporaryEmptied = false; // that copy was stored over with an empty file
        bool nameUnchecked = false;    // the server would tell neither by size nor by listing whether
                                       // a file held the name already
    };

    // Opens the connection and logs in with the three values above.
    bool connect();
    // Sends the local file to the remote path ("/" then the name); true only when the whole
    // file arrived. It goes under temporaryName() in the same folder, a name of this upload's
    // own, and is renamed when complete. Where the server refuses the rename (an account that
    // may store but not rename), the temporary copy is deleted, or stored over with an empty file
    // where the server allows only that, and the file goes again under its own name; from then
    // on every upload on the connection goes under its own name at once. Where the copy just
    // stored is no longer there to be renamed, the upload fails (RemoteFileMissing). A failed
    // upload deletes what it left where the server still answers.
    // With nextName a file already on the server is never knowingly replaced: the name is looked
    // up right before the store and again right before the rename, by the file's size or, where
    // the server will not say (no size command, or "no such file" from an account not yet seen
    // to list), in a listing of the folder; a name taken gives way to the next one, also where
    // the server refuses to rename over a file that took the name meanwhile. Where neither
    // tells, the name stays as it is and lastUpload() says so.
    bool upload(const QString &localPath, const QString &remotePath, const NextName &nextName = {});
    const UploadOutcome &lastUpload() const { return m_lastUpload; }
    // The remote path with a random part and ".part" added: another sender of a file of the same
    // name never meets this copy.
    static QString temporaryName(const QString &remotePath);
    // Fetches the remote file into the local path. The bytes go into a temporary file in the
    // same folder that replaces the local file only when the whole file arrived; an existing
    // local file stays untouched by a failed or broken transfer.
    bool download(const QString &remotePath, const QString &localPath);
    // The entries of a remote folder; nothing (with ErrorNumber 0) for an empty folder,
    // nothing with an error when the listing failed.
    std::optional<QList<FtpEntry>> list(const QString &remoteFolder);
    // Ends the connection; true also when none is open.
    bool closeConnection();

    bool isConnected() const { return m_connected; }
    int errorNumber() const { return m_errorNumber; }
    const QString &errorInfo() const { return m_errorInfo; }

    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // The "ftp://host[:port]" part of a server name as given to the control.
    static QString baseUrl(const QString &serverName);
    // Parses one line of an MLSD or Unix-style LIST reply; nothing for "." / ".." or noise.
    static std::optional<FtpEntry> parseListLine(const QString &line, bool machineListing);
    // The text with each whole occurrence of the password put as "****"; an occurrence inside a
    // longer word is a part of that word, not the password, and stays.
    static QString masked(const QString &text, const QString &password);

private:
    struct Handle;
    void prepare();
    bool perform(const QString &remotePath);
    void setError(int curlCode, long responseCode);
    void clearError();
    bool store(QIODevice &file, const QString &remotePath);
    bool storeUnderOwnName(QFile &file, const QString &folder, const QString &name);
    bool storeEmpty(const QString &remotePath);
    bool runCommands(const QString &folder, const QList<QByteArray> &commands);
    // Whether the server holds a file under the path, as its answer to a size request or a
    // listing of the folder says.
    enum class Presence { Taken, Free, CannotTell };
    Presence presence(const QString &remotePath);
    Presence listed(const QString &folder, const QString &name);
    bool takeFreeName(const QString &folder, QString &name, const NextName &nextName);
    bool removeRemote(const QString &folder, const QString &name);
    void refused(const QString &what, const QString &advice);
    QString urlFor(const QString &remotePath) const;

    std::unique_ptr<Handle> m_handle;
    bool m_connected = false;
    int m_errorNumber = NoError;
    int m_curlCode = 0; // of the last request
    QString m_errorInfo;
    Progress m_progress;
    UploadOutcome m_lastUpload;
    bool m_storeDirectly = false; // the server refused a rename on this connection
    // Whether the account may list folders, as the first listing on the connection showed.
    enum class Listing { Unknown, Allowed, Refused };
    Listing m_listing = Listing::Unknown;
};

} // namespace tarvonel
