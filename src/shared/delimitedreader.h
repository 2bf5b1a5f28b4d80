#pragma once

#include <QByteArray>
#include <QString>

namespace tarvonel {

// Reads text item by item in the comma-delimited input form shared by the options file, the
// scanner settings file and the item list file: an item ends at a comma or at the end of a
// line, leading blanks are skipped, a double-quoted item is read without its quotes (text after
// the closing quote up to the next delimiter is dropped), and a blank line is an empty item.
class DelimitedReader {
public:
    // Text decoded from the bytes: UTF-8 when the bytes are valid UTF-8, else Windows Latin-1.
    explicit DelimitedReader(const QByteArray &bytes);
    explicit DelimitedReader(QString text);

    // Reads the whole file; a file that cannot be read is an AppError (53 file not found,
    // 75 path/file access error) naming the file.
    static DelimitedReader fromFile(const QString &path);

    // The next item into `item`; false at the end of the input (item then "").
    bool next(QString &item);
    bool atEnd() const;

    // Text of a file's bytes as this reader decodes them.
    static QString decode(const QByteArray &bytes);

private:
    static bool isLineEnd(QChar c) { return c == '\r' || c == '\n'; }
    void skipLineEnd();

    QString m_text;
    qsizetype m_pos = 0;
};

} // namespace tarvonel
