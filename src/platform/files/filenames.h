#pragma once

#include <QString>

namespace tarvonel {

// Finding the files and folders the program names under a folder whatever their letter case
// (data comes from hosts that ignore case), and keeping names inside a folder.
namespace FileNames {

// The path of the existing file or folder `relative` (components separated by "/", e.g.
// "Counters/LASTNUMBER_ORDER.INF") under `folder`: the exact name when it exists, otherwise,
// component by component, the exact component or else a match ignoring case in the listing
// (the first in sorted order when there are several). Components that exist nowhere are
// kept as given after the resolved ones, so a caller can create the missing part; when
// nothing exists the result is `folder` joined with `relative` unchanged.
QString resolve(const QString &folder, const QString &relative);

// True when `path` (taken relative to `folder` when it is relative) lies below `folder`,
// after making both absolute, resolving "." and ".." and following every symbolic link
// that exists (a link inside the folder that points out of it is outside). The folder
// itself is not inside.
bool isInside(const QString &folder, const QString &path);

} // namespace FileNames
} // namespace tarvonel
