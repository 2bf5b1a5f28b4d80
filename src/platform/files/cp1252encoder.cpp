#include "platform/files/cp1252encoder.h"

#include "platform/apperror.h"

#include <cerrno>
#include <iconv.h>

namespace tarvonel {

Cp1252Encoder::Cp1252Encoder() : m_cd(iconv_open("WINDOWS-1252", "UTF-8"))
{
    if (m_cd == reinterpret_cast<void *>(iconv_t(-1)))
        throw AppError(AppError::Generic, "The Windows-1252 code page is not available.");
}

Cp1252Encoder::~Cp1252Encoder()
{
    iconv_close(iconv_t(m_cd));
}

namespace {

// Length of the UTF-8 sequence that starts with the byte (1 for a stray byte).
int sequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

QByteArray Cp1252Encoder::encode(const QString &text)
{
    bool ascii = true;
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return text.toLatin1();

    QByteArray in = text.toUtf8();
    QByteArray out(in.size(), Qt::Uninitialized); // never more bytes than UTF-8 needs
    char *inPtr = in.data();
    size_t inLeft = size_t(in.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    iconv(iconv_t(m_cd), nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        if (iconv(iconv_t(m_cd), &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            throw AppError(AppError::Generic, "The text could not be converted to Windows-1252.");
        // A character the code page does not hold: "?" in its place.
        const size_t skip = std::min<size_t>(size_t(sequenceLength(static_cast<unsigned char>(*inPtr))), inLeft);
        inPtr += skip;
        inLeft -= skip;
        *outPtr++ = '?';
        --outLeft;
    }
    out.truncate(int(outPtr - out.data()));
    return out;
}

} // namespace tarvonel
