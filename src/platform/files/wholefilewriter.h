#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace tarvonel {

class AppError;

// Writes a file whole or not at all. The bytes go to a temporary file in the target's folder,
// unbuffered, so that every failure of the system (a full disk, a file size limit) is met at
// the write that caused it and none is left for a final flush to lose; a short write is
// followed by another, whose failure gives the reason. commit() gives the file its name,
// replacing a file of that name; a failure, or a writer dropped without commit(), removes the
// temporary file and leaves the old file as it was.
//
// Every failure throws AppError naming the file and the system's reason: "<what> <path> could
// not be created: <reason>" (PermissionDenied) or "<what> <path> could not be written:
// <reason>" (61 for a full disk, else 75).
class WholeFileWriter {
public:
    // Opens the temporary file for `path`; `what` names the file in a failure ("The order file").
    explicit WholeFileWriter(const QString &path, const QString &what = QStringLiteral("The file"));

    void write(const char *data, qint64 size);
    void write(const QByteArray &bytes) { write(bytes.constData(), bytes.size()); }
    // The file takes its name.
    void commit();

    qint64 size() const { return m_written; }
    const QString &path() const { return m_path; }

private:
    AppError failure() const;

    QSaveFile m_file;
    QString m_path;
    QString m_what;
    qint64 m_written = 0;
};

} // namespace tarvonel
