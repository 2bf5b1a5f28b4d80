#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace tarvonel {

namespace db {
class Database;
class Statement;
} // namespace db

// A short digest of what the order file says of one order: its header line and each of its
// lines with every field a line can carry, whatever the order of the lines. Two readings of an
// order give the same digest exactly when the file would carry the same order.
class OrderFingerprint {
public:
    void setHeader(const QString &headerLine) { m_header = headerLine; }
    void addLine(QString fullLine) { m_lines << std::move(fullLine); }
    // The digest as hexadecimal text.
    QByteArray result() const;

    // The digest of the order as it is stored now; empty when there is no such order.
    static QByteArray ofStored(db::Database &local, qint64 orderNumber);

    // Reads the digests of many stored orders, its statements prepared once.
    class Reader {
    public:
        explicit Reader(db::Database &local);
        ~Reader();
        Reader(const Reader &) = delete;
        Reader &operator=(const Reader &) = delete;
        // As ofStored().
        QByteArray of(qint64 orderNumber);

    private:
        std::unique_ptr<db::Statement> m_header, m_lines;
    };

private:
    QString m_header;
    QStringList m_lines;
};

} // namespace tarvonel
