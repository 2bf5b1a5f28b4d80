#pragma once

#include <QByteArray>
#include <QMap>
#include <QtGlobal>

namespace tarvonel::test {

// Sets this process's file size limit, which the system enforces as it does a full disk: a
// write beyond it fails with EFBIG (SIGXFSZ is ignored, so the process goes on). Meant for a
// helper process (HelperProcess): the limit stays with the process and its later children.
// False when the limit could not be set.
bool limitFileSize(qint64 bytes);

// The lines "KEY value" of a helper's output, by key (the last line of a key wins).
QMap<QByteArray, QByteArray> saidLines(const QByteArray &output);

} // namespace tarvonel::test
