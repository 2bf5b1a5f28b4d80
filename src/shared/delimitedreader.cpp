/*
 * Splits decoded text into items one call at a time: the constructors fix the text, fromFile reads
 * a file's bytes and hands them to the byte constructor, and each call to next moves m_pos past
 * one item and its delimiter. atEnd and next share m_pos, so items come out strictly in order and
 * a reader is read through only once.
 */
#include "shared/delimitedreader.h"

#include "platform/apperror.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace tarvonel {

DelimitedReader::DelimitedReader(const QByteArray &bytes) : m_text(decode(bytes))
{
}

DelimitedReader::DelimitedReader(QString text) : m_text(std::move(text))
{
}

QString DelimitedReader::decode(const QByteArray &bytes)
{
    // Stateless, so the whole buffer is decoded in one call and any invalid sequence shows in
    // hasError.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Latin-1 maps every byte to one character, so this fallback cannot fail.
    return QString::fromLatin1(bytes);
}

DelimitedReader DelimitedReader::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The open failed; the existence check tells a missing path apart from one that exists but
        // cannot be opened.
        if (!QFileInfo::exists(path))
            throw AppError(AppError::FileNotFoundRuntime, QStringLiteral("File not found"), path);
        throw AppError(AppError::FileAccess, QStringLiteral("Path/File access error"), path);
    }
    const QByteArray bytes = file.readAll();
    // Reading can still fail after a successful open; a partial read is not taken as the file.
    if (file.error() != QFileDevice::NoError)
        throw AppError(AppError::FileAccess, QStringLiteral("Path/File access error"), path);
    return DelimitedReader(bytes);
}

bool DelimitedReader::atEnd() const
{
    return m_pos >= m_text.size();
}

void DelimitedReader::skipLineEnd()
{
    // CR LF, a lone CR or a lone LF each end one line.
    if (m_pos < m_text.size() && m_text[m_pos] == '\r')
        ++m_pos;
    if (m_pos < m_text.size() && m_text[m_pos] == '\n')
        ++m_pos;
}

bool DelimitedReader::next(QString &item)
{
    item.clear();
    if (atEnd())
        return false;

    // Only leading blanks and tabs go; trailing blanks of an unquoted item stay in it.
    while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
        ++m_pos;

    if (m_pos < m_text.size() && m_text[m_pos] == '"') {
        ++m_pos;
        // Without a closing quote the item runs to the end of the text. Example: "ab,c"x,d gives
        // the item ab,c (the x is dropped), then d.
        const qsizetype close = m_text.indexOf('"', m_pos);
        const qsizetype end = close < 0 ? m_text.size() : close;
        item = m_text.mid(m_pos, end - m_pos);
        m_pos = close < 0 ? m_text.size() : close + 1;
        // Whatever follows the closing quote up to the delimiter is not part of the item.
        while (m_pos < m_text.size() && m_text[m_pos] != ',' && !isLineEnd(m_text[m_pos]))
            ++m_pos;
    } else {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != ',' && !isLineEnd(m_text[m_pos]))
            ++m_pos;
        item = m_text.mid(start, m_pos - start);
    }

    // After a comma only the comma is consumed, so a,,b gives a, an empty item, then b; a trailing
    // comma at the very end gives no empty last item, since atEnd is then true.
    if (m_pos < m_text.size()) {
        if (m_text[m_pos] == ',')
            ++m_pos;
        else
            skipLineEnd();
    }
    return true;
}

} // namespace tarvonel
