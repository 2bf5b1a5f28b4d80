#pragma once

#include <QString>

namespace tarvonel {

// The staging folder of one refill, made beside the local database and held while the refill
// runs by a record lock on a file inside it, so that every copy of the program on the same
// folder sees it in use. Making one first removes the staging folders earlier refills left
// behind (a refill killed while staging) that no running copy holds.
class RefillStaging {
public:
    static inline const QString FolderPrefix = QStringLiteral("refill-");
    static inline const QString LockFileName = QStringLiteral("refill.lock");

    // Removes the abandoned staging folders of `folder`, then makes and locks a new one.
    // Throws AppError when the folder cannot be made.
    explicit RefillStaging(const QString &folder);
    // Removes the folder with everything in it; the lock goes last.
    ~RefillStaging();
    RefillStaging(const RefillStaging &) = delete;
    RefillStaging &operator=(const RefillStaging &) = delete;

    QString filePath(const QString &name) const;

    // Removes every staging folder of `folder` whose lock file no running copy holds; a folder
    // in use, or one whose lock cannot be tested, is left alone. Returns how many it removed.
    static int removeAbandoned(const QString &folder);

private:
    QString m_path;
    int m_lockFd = -1;
};

} // namespace tarvonel
