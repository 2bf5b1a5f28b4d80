/*
 * Checks a program archive with libsodium against a detached signature file beside it and a public
 * key file in the program folder. The steps run in a fixed order: library start, key present and
 * sized, signature present and sized, archive readable, then the signature check itself. The first
 * step that fails decides the Result, and refusalText turns each Result into the message shown.
 */
#include "exchange/updatesignature.h"

#include <QFile>
#include <sodium.h>

namespace tarvonel {

namespace {

bool readAll(const QString &path, QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    // A file that opens but fails partway through reading counts as unreadable, so a partly read
    // file is never checked.
    return f.error() == QFile::NoError;
}

} // namespace

UpdateSignature::Result UpdateSignature::verify(const QString &archivePath, const QString &programPath)
{
    QByteArray verified;
    // This overload verifies the same way and throws the verified bytes away.
    return verify(archivePath, programPath, verified);
}

UpdateSignature::Result UpdateSignature::verify(const QString &archivePath, const QString &programPath,
                                                QByteArray &verified)
{
    // Cleared first, so every early return leaves `verified` empty.
    verified.clear();
    // A library that fails to start is reported as Unreadable, so the salesperson is told the
    // archive cannot be read.
    if (sodium_init() < 0)
        return Result::Unreadable;
    QByteArray key;
    // The key name is appended with no separator, so `programPath` must end with one for the key
    // to be found inside the folder.
    if (!readAll(programPath + KeyFileName, key))
        return Result::NoKey;
    if (key.size() != crypto_sign_PUBLICKEYBYTES)
        return Result::KeyNotUsable;
    QByteArray signature;
    if (!readAll(archivePath + SignatureSuffix, signature))
        return Result::NoSignature;
    // A signature of the wrong size is reported the same way as one that fails to verify.
    if (signature.size() != crypto_sign_BYTES)
        return Result::Invalid;
    QByteArray archive;
    if (!readAll(archivePath, archive))
        return Result::Unreadable;
    // The archive is read into memory once, and these same bytes are the ones handed back. What
    // the caller starts is exactly what was checked, even if the file changes afterwards.
    const int rc = crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
                                               reinterpret_cast<const unsigned char *>(archive.constData()),
                                               static_cast<unsigned long long>(archive.size()),
                                               reinterpret_cast<const unsigned char *>(key.constData()));
    if (rc != 0)
        return Result::Invalid;
    verified = archive;
    return Result::Valid;
}

QString UpdateSignature::refusalText(Result result, const QString &archivePath)
{
    switch (result) {
    case Result::Valid:
        return {};
    case Result::NoKey:
        return "The update key " + KeyFileName +
               " is not installed in the program folder, so no update can be "
               "checked. Nothing was started.";
    case Result::KeyNotUsable:
        return "The update key " + KeyFileName +
               " in the program folder is not in the expected form (the 32 "
               "bytes of an Ed25519 public key, not a PEM or other text file), so no update can be checked. Nothing "
               "was started.";
    case Result::NoSignature:
        return "The update " + archivePath + " has no signature (" + archivePath + SignatureSuffix +
               "). Nothing was started.";
    case Result::Invalid:
        return "The update " + archivePath +
               " is not signed by your distributor, or it was damaged. Nothing was "
               "started.";
    // Unreadable falls through to the shared text after the switch.
    case Result::Unreadable:
        break;
    }
    return "The update " + archivePath + " cannot be read. Nothing was started.";
}

} // namespace tarvonel
