#pragma once

#include <QByteArray>
#include <QString>

namespace tarvonel {

// Checks that a program archive is the distributor's own before it is started: its detached
// Ed25519 signature (the 64 bytes of "<archive>.sig" beside it) must verify against the
// public key installed in the program folder (the 32 bytes of "tarvonel_update.pub").
class UpdateSignature {
public:
    static inline const QString KeyFileName = QStringLiteral("tarvonel_update.pub");
    static inline const QString SignatureSuffix = QStringLiteral(".sig");

    // NoKey: no key file; KeyNotUsable: a key file that is not the 32 bytes of a public key
    // (a PEM or other text form of it, for example).
    enum class Result { Valid, NoKey, KeyNotUsable, NoSignature, Invalid, Unreadable };

    static Result verify(const QString &archivePath, const QString &programPath);
    // As above, handing back the bytes it verified (empty unless Valid): the caller starts those
    // bytes, never the file again, which others may have replaced since.
    static Result verify(const QString &archivePath, const QString &programPath, QByteArray &verified);
    // What the salesperson is told when an archive is refused.
    static QString refusalText(Result result, const QString &archivePath);
};

} // namespace tarvonel
