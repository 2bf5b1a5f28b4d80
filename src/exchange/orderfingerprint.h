#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tarvonel {

namespace db {
class Database;
}

// A short digest of what the order file says of one order: its header line and each of its
// lines with every field a line can carry, whatever the order of the lines. Two readings of an
// order give the same digest exactly when the file would carry the same order.
class OrderFingerprint {
public:
    void setHeader(const QString &headerLine) { m_header = headerLine; }
    void addLine(const QString &fullLine) { m_lines << fullLine; }
    // The digest as hexadecimal text.
    QByteArray result() const;

    // The digest of the order as it is stored now; empty when there is no such order.
    static QByteArray ofStored(db::Database &local, qint64 orderNumber);

private:
    QString m_header;
    QStringList m_lines;
};

} // namespace tarvonel
