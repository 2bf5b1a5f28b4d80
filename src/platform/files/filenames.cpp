#include "platform/files/filenames.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace tarvonel {
namespace FileNames {

namespace {

QString joined(const QString &folder, const QString &relative)
{
    if (folder.isEmpty())
        return relative;
    if (folder.endsWith('/') || relative.isEmpty())
        return folder + relative;
    return folder + '/' + relative;
}

bool exists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The entry of `directory` whose name equals `name` ignoring case, or "" when none does.
QString caseInsensitiveEntry(const QString &directory, const QString &name)
{
    const QStringList entries =
        QDir(directory.isEmpty() ? QStringLiteral(".") : directory)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

constexpr int MaxLinkDepth = 40;

// The absolute path with "." and ".." resolved and every existing symbolic link followed,
// like realpath(3) but also for paths whose tail does not exist. "" on a link loop.
QString realPath(const QString &path, int depth = 0)
{
    if (depth > MaxLinkDepth)
        return {};
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path);
    QString current = QStringLiteral("/");
    const QStringList components = absolute.split('/', Qt::SkipEmptyParts);
    for (const QString &component : components) {
        if (component == QLatin1String("."))
            continue;
        if (component == QLatin1String("..")) {
            // current has no links left in it, so its parent is the real parent.
            current = QFileInfo(current).absolutePath();
            continue;
        }
        const QString candidate = current == QLatin1String("/") ? '/' + component : current + '/' + component;
        const QFileInfo info(candidate);
        if (info.isSymLink()) {
            current = realPath(info.symLinkTarget(), depth + 1);
            if (current.isEmpty())
                return {};
        } else {
            current = candidate;
        }
    }
    return current;
}

} // namespace

QString resolve(const QString &folder, const QString &relative)
{
    const QString exact = joined(folder, relative);
    if (exists(exact))
        return exact;

    const QStringList components = relative.split('/');
    QString current = folder;
    for (qsizetype i = 0; i < components.size(); ++i) {
        const QString &component = components.at(i);
        if (component.isEmpty()) {
            // A doubled or closing "/" is kept.
            current += '/';
            continue;
        }
        QString next = joined(current, component);
        if (component == QLatin1String(".") || component == QLatin1String("..") || exists(next)) {
            current = next;
            continue;
        }
        const QString match = caseInsensitiveEntry(current, component);
        if (match.isEmpty()) {
            // Nothing by this name: keep the rest as given.
            return joined(current, components.mid(i).join('/'));
        }
        current = joined(current, match);
    }
    return current;
}

bool isInside(const QString &folder, const QString &path)
{
    if (folder.isEmpty() || path.isEmpty())
        return false;
    const QString realFolder = realPath(folder);
    const QString realTarget = realPath(QDir::isAbsolutePath(path) ? path : joined(folder, path));
    if (realFolder.isEmpty() || realTarget.isEmpty())
        return false;
    const QString prefix = realFolder.endsWith('/') ? realFolder : realFolder + '/';
    return realTarget.startsWith(prefix) && realTarget.size() > prefix.size();
}

} // namespace FileNames
} // namespace tarvonel
