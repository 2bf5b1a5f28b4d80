#pragma once

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

namespace tarvonel {

class AppError;

// Writes a file whole or not at all. The bytes go to a temporary file in the target's folder,
// unbuffered, so that every failure of the system (a full disk, a file size limit) is met at
// the write that caused it and none is left for a final flush to lose; a short write is
// followed by another, whose failure gives the reason. commit() gives the file its name,
// replacing a file of that name; commitNew() gives it a name only where no file has one. A
// failure, or a writer dropped without a commit, removes the temporary file and leaves the old
// file as it was.
//
// Every failure throws AppError naming the file and the system's reason: "<what> <path> could
// not be created: <reason>" (PermissionDenied) or "<what> <path> could not be written:
// <reason>" (61 for a full disk, else 75).
class WholeFileWriter {
public:
    // How the finished file takes its name.
    enum class Naming {
        Replace, // commit(): a file of that name is replaced
        New,     // commitNew(): a file of that name is never replaced
    };

    // Opens the temporary file for `path`; `what` names the file in a failure ("The order file").
    explicit WholeFileWriter(const QString &path, const QString &what = QStringLiteral("The file"),
                             Naming naming = Naming::Replace);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter &) = delete;
    WholeFileWriter &operator=(const WholeFileWriter &) = delete;

    void write(const char *data, qint64 size);
    void write(const QByteArray &bytes) { write(bytes.constData(), bytes.size()); }
    // The file takes its name (Naming::Replace).
    void commit();
    // The file, flushed to the disk, takes the name `path` in the same folder when no file has
    // that name, and true is returned; false leaves it unnamed for another try (Naming::New).
    // The name is given in one step (a rename that refuses to replace, else a hard link), so
    // another writer giving a file the same name at the same time gets false.
    bool commitNew(const QString &path);

    qint64 size() const { return m_written; }
    const QString &path() const { return m_path; }

private:
    QFileDevice &file();
    const QFileDevice &file() const;
    AppError failure() const;
    AppError failure(const QString &path, int error) const;

    Naming m_naming;
    QSaveFile m_save; // Naming::Replace
    QFile m_temp;     // Naming::New: the temporary file, named m_tempPath
    QString m_tempPath;
    QString m_path;
    QString m_what;
    qint64 m_written = 0;
};

} // namespace tarvonel
