#pragma once

#include <QList>
#include <QString>

namespace tarvonel {

// The host's option rows (table Options_Other of the local data database) as the workstation
// window shows and edits them: the FTP rows, the other host rows, and the invoice name row.
class WorkstationOptions {
public:
    enum class View {
        Ftp,      // ID_Number 1100 to 1105, values editable
        Other,    // every other row, view only
        Selected, // row 1032 alone, value editable
    };

    struct Row {
        qint64 rowId = 0;
        qint64 id = 0; // ID_Number
        QString description;
        QString value; // Option_Value as stored (Null as "")
    };

    static constexpr int ValueLength = 100; // Option_Value holds at most 100 characters

    explicit WorkstationOptions(QString localDatabasePath) : m_path(std::move(localDatabasePath)) {}

    // The rows of a view in ID_Number order.
    QList<Row> rows(View view) const;
    static bool editable(View view) { return view != View::Other; }

    // True when any row from 1100 to 1105 exists.
    bool hasFtpRows() const;
    // Adds the rows 1100 "FTP SITE" (the installation's FTP site), 1101 "FTP REMOTE USER" ("")
    // and 1103 "FTP DEFAULT SEND" ("Y"), each stored at once. No password row is added.
    void addDefaultFtpRows(const QString &defaultFtpSite) const;

    // Stores a new Option_Value for a row; a value longer than ValueLength is error 3163.
    void setValue(qint64 rowId, const QString &value) const;

    // Rows whose value is a password: shown masked.
    static bool isSecret(qint64 id) { return id == 1049 || id == 1102; }

private:
    QString m_path;
};

} // namespace tarvonel
