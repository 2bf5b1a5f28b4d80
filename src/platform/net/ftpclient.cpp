#include "platform/net/ftpclient.h"

#include "platform/apperror.h"
#include "platform/files/wholefilewriter.h"
#include "platform/net/curllibrary.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>
#include <cctype>
#include <mutex>
#include <optional>

namespace tarvonel {

namespace {

// libcurl, loaded by the first client that connects.
const CurlLibrary &api()
{
    return CurlLibrary::get();
}

} // namespace

struct FtpClient::Handle {
    CURL *curl = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    QByteArray lastRefusal;   // the server's last reply of 4xx or 5xx, as it said it
    bool sizeGiven = false;   // the server answered with a file's size (213) during the request
    bool renameReady = false; // the server took up a file to be renamed (350) during the request

    // Keeps the server's last refusing reply ("550 Not enough privileges."), which names what a
    // person can do about a refusal better than the library's words do, and notes a size answer.
    static size_t keepReply(char *data, size_t size, size_t count, void *user)
    {
        auto *handle = static_cast<Handle *>(user);
        const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
        if (line.size() >= 3 && std::isdigit(uchar(line[0])) && std::isdigit(uchar(line[1])) &&
            std::isdigit(uchar(line[2]))) {
            if (line[0] == '4' || line[0] == '5')
                handle->lastRefusal = line;
            else if (line.startsWith("213"))
                handle->sizeGiven = true;
            else if (line.startsWith("350"))
                handle->renameReady = true;
        }
        return size * count;
    }
    ~Handle()
    {
        if (curl)
            api().easy_cleanup(curl); // says QUIT on a connection still open
    }
};

namespace {

struct TransferState {
    QIODevice *device = nullptr;
    WholeFileWriter *target = nullptr;
    QString targetFailure; // why the target could not be written
    QByteArray *buffer = nullptr;
    const FtpClient::Progress *progress = nullptr;
    bool upload = false;
    qint64 knownSize = 0;
    qint64 lastReported = -1;
};

size_t writeToTarget(char *data, size_t size, size_t count, void *user)
{
    auto *state = static_cast<TransferState *>(user);
    const qint64 bytes = qint64(size * count);
    if (state->buffer) {
        state->buffer->append(data, bytes);
        return size_t(bytes);
    }
    if (state->target) {
        try {
            state->target->write(data, bytes);
        } catch (const AppError &e) {
            state->targetFailure = e.description();
            return 0; // curl reports a write error
        }
        return size_t(bytes);
    }
    return 0;
}

// What a request writes where no transfer takes it (the size and restart lines that the
// library makes of the server's answers to a size request) goes nowhere: never to the
// program's standard output.
size_t discard(char *, size_t size, size_t count, void *)
{
    return size * count;
}

size_t readFromSource(char *data, size_t size, size_t count, void *user)
{
    auto *state = static_cast<TransferState *>(user);
    const qint64 got = state->device->read(data, qint64(size * count));
    return got < 0 ? CURL_READFUNC_ABORT : size_t(got);
}

int reportProgress(void *user, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow)
{
    auto *state = static_cast<TransferState *>(user);
    if (!state->progress || !*state->progress)
        return 0;
    qint64 total = state->upload ? upTotal : downTotal;
    const qint64 now = state->upload ? upNow : downNow;
    if (total <= 0)
        total = state->knownSize;
    if (now == state->lastReported)
        return 0;
    state->lastReported = now;
    const int percent = total > 0 ? int(now * 100 / total) : 0;
    (*state->progress)(percent, total, now);
    return 0;
}

QString errorText(int number)
{
    switch (number) {
    case FtpClient::CannotConnect:
        return QStringLiteral("Unable to connect to the FTP server");
    case FtpClient::LoginRefused:
        return QStringLiteral("The FTP server refused the login");
    case FtpClient::NotConnected:
        return QStringLiteral("No connection to the FTP server is open");
    case FtpClient::LocalFileError:
        return QStringLiteral("The local file could not be read or written");
    case FtpClient::TransferIncomplete:
        return QStringLiteral("The transfer was cut off before the whole file arrived");
    case FtpClient::RemoteRefused:
        return QStringLiteral("The FTP server refused the request");
    case FtpClient::RemoteFileMissing:
        return QStringLiteral("The remote file does not exist");
    default:
        return QStringLiteral("FTP error");
    }
}

} // namespace

FtpClient::FtpClient() = default;

FtpClient::~FtpClient() = default;

QString FtpClient::baseUrl(const QString &serverName)
{
    QString host = serverName.trimmed();
    static const QRegularExpression scheme(QStringLiteral("^ftp://"), QRegularExpression::CaseInsensitiveOption);
    host.remove(scheme);
    const qsizetype slash = host.indexOf('/');
    if (slash >= 0)
        host.truncate(slash);
    // A user part in the name is never used: the user and password go to the server apart.
    const qsizetype at = host.lastIndexOf('@');
    if (at >= 0)
        host.remove(0, at + 1);
    return host.isEmpty() ? QString() : QStringLiteral("ftp://") + host;
}

QString FtpClient::urlFor(const QString &remotePath) const
{
    QString url = baseUrl(serverName);
    const QStringList parts = remotePath.split('/', Qt::SkipEmptyParts);
    for (const QString &part : parts)
        url += '/' + QString::fromLatin1(QUrl::toPercentEncoding(part));
    if (parts.isEmpty() || remotePath.endsWith('/'))
        url += '/';
    return url;
}

void FtpClient::clearError()
{
    m_errorNumber = NoError;
    m_errorInfo.clear();
}

void FtpClient::setError(int curlCode, long responseCode)
{
    int number = OtherError;
    switch (curlCode) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_WEIRD_SERVER_REPLY:
        number = CannotConnect;
        break;
    case CURLE_OPERATION_TIMEDOUT:
        number = m_connected ? TransferIncomplete : CannotConnect;
        break;
    case CURLE_LOGIN_DENIED:
        number = LoginRefused;
        break;
    case CURLE_REMOTE_FILE_NOT_FOUND:
        number = RemoteFileMissing;
        break;
    case CURLE_REMOTE_ACCESS_DENIED:
        // A folder that cannot be entered: 550 is the server's "no such file or folder".
        number = responseCode == 550 ? RemoteFileMissing : RemoteRefused;
        break;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
        number = TransferIncomplete;
        break;
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_QUOTE_ERROR:
        number = RemoteRefused;
        break;
    case CURLE_WRITE_ERROR:
    case CURLE_READ_ERROR:
        number = LocalFileError;
        break;
    default:
        break;
    }
    m_errorNumber = number;
    QString detail = m_handle ? QString::fromLocal8Bit(m_handle->errorBuffer).trimmed() : QString();
    if (detail.isEmpty())
        detail = QString::fromUtf8(api().easy_strerror(CURLcode(curlCode)));
    // Never let the password through, whatever the library wrote.
    detail = masked(detail, password);
    m_errorInfo = errorText(number) + (detail.isEmpty() ? QString() : QStringLiteral(": ") + detail);
}

QString FtpClient::masked(const QString &text, const QString &password)
{
    if (password.isEmpty())
        return text;
    const auto wordChar = [](QChar c) { return c.isLetterOrNumber(); };
    QString result;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(password); at >= 0; at = text.indexOf(password, at + 1)) {
        const qsizetype end = at + password.size();
        const bool startsWord = at == 0 || !wordChar(text[at - 1]) || !wordChar(password.front());
        const bool endsWord = end == text.size() || !wordChar(text[end]) || !wordChar(password.back());
        if (at < from || !startsWord || !endsWord)
            continue;
        result += text.mid(from, at - from) + QStringLiteral("****");
        from = end;
    }
    return result + text.mid(from);
}

bool FtpClient::perform(const QString &remotePath)
{
    CURL *curl = m_handle->curl;
    const QByteArray url = urlFor(remotePath).toUtf8();
    api().easy_setopt(curl, CURLOPT_URL, url.constData());
    m_handle->errorBuffer[0] = '\0';
    m_handle->lastRefusal.clear();
    m_handle->sizeGiven = false;
    m_handle->renameReady = false;
    const CURLcode code = api().easy_perform(curl);
    m_curlCode = code;
    if (code == CURLE_OK)
        return true;
    long response = 0;
    api().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response);
    setError(code, response);
    return false;
}

namespace {

void setCommonOptions(CURL *curl, char *errorBuffer, const QByteArray &user, const QByteArray &password)
{
    api().easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    api().easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    api().easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    api().easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    api().easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api().easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    api().easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
    // A transfer that stalls for a minute counts as broken off.
    api().easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    api().easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    api().easy_setopt(curl, CURLOPT_FTP_USE_EPSV, 1L);
    api().easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
}

} // namespace

void FtpClient::prepare()
{
    CURL *curl = m_handle->curl;
    api().easy_reset(curl); // keeps the open connection
    const QByteArray user = userName.toUtf8(), pass = password.toUtf8();
    setCommonOptions(curl, m_handle->errorBuffer, user, pass);
    api().easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Handle::keepReply);
    api().easy_setopt(curl, CURLOPT_HEADERDATA, m_handle.get());
    api().easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
}

bool FtpClient::connect()
{
    clearError();
    closeConnection();
    if (baseUrl(serverName).isEmpty()) {
        m_errorNumber = CannotConnect;
        m_errorInfo = errorText(CannotConnect) + QStringLiteral(": no server name");
        return false;
    }
    m_handle = std::make_unique<Handle>();
    m_storeDirectly = false;
    m_listing = Listing::Unknown;
    m_handle->curl = api().easy_init();
    prepare();
    // Log in and stop: no listing, no transfer.
    api().easy_setopt(m_handle->curl, CURLOPT_NOBODY, 1L);
    if (!perform(QStringLiteral("/"))) {
        m_handle.reset();
        return false;
    }
    m_connected = true;
    return true;
}

QString FtpClient::temporaryName(const QString &remotePath)
{
    return remotePath + QStringLiteral(".%1.part").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
}

bool FtpClient::upload(const QString &localPath, const QString &remotePath, const NextName &nextName)
{
    clearError();
    m_lastUpload = {};
    if (!m_connected) {
        m_errorNumber = NotConnected;
        m_errorInfo = errorText(NotConnected);
        return false;
    }
    // The names go into FTP commands: a line break in one would start a command of its own.
    const qsizetype slash = remotePath.lastIndexOf('/');
    const QString folder = remotePath.left(slash + 1);
    QString name = remotePath.mid(slash + 1);
    if (name.isEmpty() || remotePath.contains('\r') || remotePath.contains('\n') || remotePath.contains(QChar(0))) {
        m_errorNumber = OtherError;
        m_errorInfo = errorText(OtherError) + QStringLiteral(": not a file name for the server: ") + remotePath;
        return false;
    }
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        m_errorNumber = LocalFileError;
        m_errorInfo = errorText(LocalFileError) + QStringLiteral(": ") + localPath;
        return false;
    }
    if (nextName && !takeFreeName(folder, name, nextName))
        return false;
    if (m_storeDirectly) { // the account refused a rename earlier on this connection
        if (!storeUnderOwnName(file, folder, name))
            return false;
        m_lastUpload.remotePath = folder + name;
        return true;
    }
    // The file travels under a temporary name of its own and takes its own name on the server
    // only when the whole of it arrived, so a broken transfer never leaves a partial file under
    // it, and another sender of a file of the same name never writes into this copy.
    const QString temporary = temporaryName(name);
    if (!store(file, folder + temporary)) {
        removeRemote(folder, temporary);
        return false;
    }
    constexpr int MaxRenames = 100;
    for (int renames = 0;; ++renames) {
        // Another sender may have taken the name while the file travelled. The name is looked up
        // right before the rename; a server that renames over a file (as POSIX does) still
        // replaces one that takes the name between the look-up and the rename.
        if (nextName && !takeFreeName(folder, name, nextName)) {
            removeRemote(folder, temporary);
            return false;
        }
        if (runCommands(folder, {"RNFR " + temporary.toUtf8(), "RNTO " + name.toUtf8()})) {
            m_lastUpload.remotePath = folder + name;
            m_lastUpload.renamed = true;
            return true;
        }
        if (m_curlCode != CURLE_QUOTE_ERROR) { // not a refusal: the connection broke off
            removeRemote(folder, temporary);
            return false;
        }
        if (!m_handle->renameReady) {
            // The server would not take the copy up for renaming: an account that may not
            // rename, or the copy just stored is gone, and then the file did not arrive. Where
            // the server will not say, it is the account: no other sender renames a copy under
            // this upload's own temporary name.
            if (presence(folder + temporary) == Presence::Free) {
                m_errorNumber = RemoteFileMissing;
                m_errorInfo = QStringLiteral("The FTP server no longer holds the file just stored as ") + folder +
                              temporary + QStringLiteral(", so it could not be renamed to ") + name +
                              QStringLiteral(". Nothing went under that name: send the file again.");
                return false;
            }
            break;
        }
        // The server took the copy up but refused the name: one that a file took meanwhile, on a
        // server that does not rename over a file, gives way to the next name.
        if (!nextName || renames >= MaxRenames || presence(folder + name) != Presence::Taken)
            break;
    }
    // The account may store files but not rename them. The whole copy under the temporary name
    // goes, or where the account may not delete is stored over empty, so that no one reading
    // the folder finds the orders twice; the file goes again under its own name, looked up anew
    // right before the store, and so does every later file on this connection.
    clearError();
    m_storeDirectly = true;
    const bool removed = removeRemote(folder, temporary);
    const bool emptied = !removed && storeEmpty(folder + temporary);
    if (nextName && !takeFreeName(folder, name, nextName))
        return false;
    if (!storeUnderOwnName(file, folder, name))
        return false;
    m_lastUpload.remotePath = folder + name;
    m_lastUpload.temporaryLeft = removed ? QString() : folder + temporary;
    m_lastUpload.temporaryEmptied = emptied;
    return true;
}

bool FtpClient::storeUnderOwnName(QFile &file, const QString &folder, const QString &name)
{
    if (store(file, folder + name))
        return true;
    // A partial file under the name goes; a refused one never replaced anything.
    if (m_errorNumber == TransferIncomplete)
        removeRemote(folder, name);
    return false;
}

bool FtpClient::storeEmpty(const QString &remotePath)
{
    // The error of the upload, if any, stays the one reported.
    const int number = m_errorNumber;
    const QString info = m_errorInfo;
    QBuffer nothing;
    nothing.open(QIODevice::ReadOnly);
    const bool stored = store(nothing, remotePath);
    m_errorNumber = number;
    m_errorInfo = info;
    return stored;
}

bool FtpClient::store(QIODevice &file, const QString &remotePath)
{
    file.seek(0);
    TransferState state;
    state.device = &file;
    state.progress = &m_progress;
    state.upload = true;
    state.knownSize = file.size();
    prepare();
    CURL *curl = m_handle->curl;
    api().easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    api().easy_setopt(curl, CURLOPT_READFUNCTION, readFromSource);
    api().easy_setopt(curl, CURLOPT_READDATA, &state);
    api().easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    api().easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api().easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, reportProgress);
    api().easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
    if (!perform(remotePath)) {
        if (m_errorNumber == RemoteRefused)
            refused(QStringLiteral("store the file ") + remotePath,
                    QStringLiteral("The FTP account may not upload files there: ask the office to check its "
                                   "rights, then try again."));
        return false;
    }
    curl_off_t sent = 0;
    api().easy_getinfo(curl, CURLINFO_SIZE_UPLOAD_T, &sent);
    if (qint64(sent) != file.size()) {
        m_errorNumber = TransferIncomplete;
        m_errorInfo = errorText(TransferIncomplete);
        return false;
    }
    return true;
}

void FtpClient::refused(const QString &what, const QString &advice)
{
    const QString reply = masked(QString::fromUtf8(m_handle->lastRefusal), password);
    m_errorNumber = RemoteRefused;
    m_errorInfo = QStringLiteral("The FTP server refused to ") + what +
                  (reply.isEmpty() ? QString() : QStringLiteral(" (") + reply + ')') + QStringLiteral(". ") + advice;
}

bool FtpClient::runCommands(const QString &folder, const QList<QByteArray> &commands)
{
    curl_slist *list = nullptr;
    for (const QByteArray &command : commands)
        list = api().slist_append(list, command.constData());
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> owned(list, api().slist_free_all);
    prepare();
    api().easy_setopt(m_handle->curl, CURLOPT_NOBODY, 1L);
    api().easy_setopt(m_handle->curl, CURLOPT_POSTQUOTE, list);
    return perform(folder.isEmpty() ? QStringLiteral("/") : folder);
}

FtpClient::Presence FtpClient::presence(const QString &remotePath)
{
    // The size of the file: a size answer says the name is taken. "No such file" (550) says it
    // is free only from an account that may list: another account gets the same answer for a
    // file it may not see. Where the size does not tell (no size command: 500, 502, 504), the
    // listing of the folder does. None of it is an error of the caller's.
    prepare();
    api().easy_setopt(m_handle->curl, CURLOPT_NOBODY, 1L);
    const bool done = perform(remotePath);
    const bool sizeGiven = m_handle->sizeGiven;
    const bool noSuchFile = !done && m_curlCode == CURLE_REMOTE_FILE_NOT_FOUND;
    clearError();
    if (sizeGiven)
        return Presence::Taken;
    if (noSuchFile && m_listing == Listing::Allowed)
        return Presence::Free;
    const qsizetype slash = remotePath.lastIndexOf('/');
    return listed(remotePath.left(slash + 1), remotePath.mid(slash + 1));
}

FtpClient::Presence FtpClient::listed(const QString &folder, const QString &name)
{
    // The names in the folder (NLST). An account that may not list stays so for the connection.
    if (m_listing == Listing::Refused)
        return Presence::CannotTell;
    QByteArray reply;
    TransferState state;
    state.buffer = &reply;
    prepare();
    api().easy_setopt(m_handle->curl, CURLOPT_DIRLISTONLY, 1L);
    api().easy_setopt(m_handle->curl, CURLOPT_WRITEFUNCTION, writeToTarget);
    api().easy_setopt(m_handle->curl, CURLOPT_WRITEDATA, &state);
    const bool done = perform(folder.isEmpty() ? QStringLiteral("/") : folder);
    clearError();
    if (!done) {
        m_listing = Listing::Refused;
        return Presence::CannotTell;
    }
    m_listing = Listing::Allowed;
    const QStringList lines =
        QString::fromUtf8(reply).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        // Some servers give each name with its folder; a server on a file system that ignores
        // case holds the name in any case.
        if (line.mid(line.lastIndexOf('/') + 1).compare(name, Qt::CaseInsensitive) == 0)
            return Presence::Taken;
    }
    return Presence::Free;
}

bool FtpClient::takeFreeName(const QString &folder, QString &name, const NextName &nextName)
{
    // Bounds the search on a server that answers every name as there. A server that cannot tell
    // leaves the name as it is, and the upload's account says so.
    constexpr int MaxNames = 100;
    for (int tried = 0;; ++tried) {
        const Presence found = presence(folder + name);
        m_lastUpload.nameUnchecked = found == Presence::CannotTell;
        if (found != Presence::Taken)
            return true;
        const QString next = tried < MaxNames ? nextName(name) : QString();
        if (next.isEmpty() || next.contains('/') || next.contains('\r') || next.contains('\n')) {
            m_errorNumber = OtherError;
            m_errorInfo = QStringLiteral("The FTP server holds a file named ") + name +
                          QStringLiteral(" already, and no other name was free for this one.");
            return false;
        }
        name = next;
    }
}

bool FtpClient::removeRemote(const QString &folder, const QString &name)
{
    // Where the server still answers, the file goes; the error of the upload stays the one
    // reported. The first try may meet the control connection that a broken transfer left
    // dead: curl drops that connection with the failure, and a second try logs in anew.
    const int number = m_errorNumber;
    const QString info = m_errorInfo;
    const QList<QByteArray> remove{"DELE " + name.toUtf8()};
    const bool removed =
        runCommands(folder, remove) || (m_curlCode != CURLE_QUOTE_ERROR && runCommands(folder, remove));
    m_errorNumber = number;
    m_errorInfo = info;
    return removed;
}

bool FtpClient::download(const QString &remotePath, const QString &localPath)
{
    clearError();
    if (!m_connected) {
        m_errorNumber = NotConnected;
        m_errorInfo = errorText(NotConnected);
        return false;
    }
    // The local file is written whole or not at all: a failure leaves the old file as it was.
    const auto localFailure = [this](const QString &why) {
        m_errorNumber = LocalFileError;
        m_errorInfo = why;
        return false;
    };
    std::optional<WholeFileWriter> target;
    try {
        target.emplace(localPath, QStringLiteral("The local file"));
    } catch (const AppError &e) {
        return localFailure(e.description());
    }
    TransferState state;
    state.target = &*target;
    state.progress = &m_progress;
    prepare();
    CURL *curl = m_handle->curl;
    api().easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeToTarget);
    api().easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    api().easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api().easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, reportProgress);
    api().easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
    if (!perform(remotePath))
        return state.targetFailure.isEmpty() ? false : localFailure(state.targetFailure);
    curl_off_t expected = -1;
    api().easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
    if (expected >= 0 && qint64(expected) != target->size()) {
        m_errorNumber = TransferIncomplete;
        m_errorInfo = errorText(TransferIncomplete);
        return false;
    }
    try {
        target->commit();
    } catch (const AppError &e) {
        return localFailure(e.description());
    }
    return true;
}

std::optional<QList<FtpEntry>> FtpClient::list(const QString &remoteFolder)
{
    clearError();
    if (!m_connected) {
        m_errorNumber = NotConnected;
        m_errorInfo = errorText(NotConnected);
        return std::nullopt;
    }
    QString folder = remoteFolder;
    if (!folder.endsWith('/'))
        folder += '/';
    CURL *curl = m_handle->curl;
    QByteArray reply;
    bool machineListing = true;
    for (int attempt = 0; attempt < 2; ++attempt) {
        reply.clear();
        TransferState state;
        state.buffer = &reply;
        prepare();
        api().easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeToTarget);
        api().easy_setopt(curl, CURLOPT_WRITEDATA, &state);
        if (machineListing)
            api().easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "MLSD");
        if (perform(folder))
            break;
        long response = 0;
        api().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response);
        // A server without machine listings answers 500/502: fall back to LIST.
        if (machineListing && (response == 500 || response == 501 || response == 502)) {
            machineListing = false;
            clearError();
            continue;
        }
        return std::nullopt;
    }
    QList<FtpEntry> entries;
    const QStringList lines =
        QString::fromUtf8(reply).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (auto entry = parseListLine(line, machineListing))
            entries.append(*entry);
    }
    if (entries.isEmpty())
        return std::nullopt;
    return entries;
}

std::optional<FtpEntry> FtpClient::parseListLine(const QString &line, bool machineListing)
{
    FtpEntry entry;
    if (machineListing) {
        // "type=file;size=123;modify=20240305140709; name"
        const qsizetype space = line.indexOf(' ');
        if (space < 0)
            return std::nullopt;
        entry.fileName = line.mid(space + 1);
        const QStringList facts = line.left(space).split(';', Qt::SkipEmptyParts);
        QString type;
        for (const QString &fact : facts) {
            const qsizetype eq = fact.indexOf('=');
            if (eq < 0)
                continue;
            const QString key = fact.left(eq).toLower();
            const QString value = fact.mid(eq + 1);
            if (key == QLatin1String("type"))
                type = value.toLower();
            else if (key == QLatin1String("size"))
                entry.size = value.toLongLong();
            else if (key == QLatin1String("modify")) {
                entry.lastWriteTime = QDateTime::fromString(value.left(14), QStringLiteral("yyyyMMddHHmmss"));
                entry.lastWriteTime.setTimeSpec(Qt::UTC);
            }
        }
        if (type == QLatin1String("cdir") || type == QLatin1String("pdir"))
            return std::nullopt;
        entry.isDirectory = type == QLatin1String("dir");
    } else {
        // "drwxr-xr-x 1 owner group 4096 Mar 05 14:07 name" (Unix form)
        static const QRegularExpression unixLine(QStringLiteral(
            R"(^([-dl])\S*\s+\d+\s+\S+\s+\S+\s+(\d+)\s+(\w{3}\s+\d{1,2}\s+(?:\d{1,2}:\d{2}|\d{4}))\s+(.+)$)"));
        const QRegularExpressionMatch m = unixLine.match(line);
        if (!m.hasMatch())
            return std::nullopt;
        entry.isDirectory = m.captured(1) == QLatin1String("d");
        entry.size = m.captured(2).toLongLong();
        entry.fileName = m.captured(4);
        const QString when = m.captured(3).simplified();
        QDateTime t = QDateTime::fromString(when, QStringLiteral("MMM d yyyy"));
        if (!t.isValid()) {
            t = QDateTime::fromString(when + ' ' + QString::number(QDate::currentDate().year()),
                                      QStringLiteral("MMM d HH:mm yyyy"));
        }
        entry.lastWriteTime = t;
    }
    if (entry.fileName == QLatin1String(".") || entry.fileName == QLatin1String(".."))
        return std::nullopt;
    return entry;
}

bool FtpClient::closeConnection()
{
    m_handle.reset();
    m_connected = false;
    return true;
}

} // namespace tarvonel
