#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

namespace tarvonel {

// The one LocalControl row of the control database as the workstation window edits it: read
// into texts and flags, checked, and written back.
class WorkstationSettings {
public:
    // The row's values as the window shows them (numbers as their decimal text).
    struct Row {
        QString dataPath;          // DataPath
        QString remotePath;        // RemotePath
        QString transferApp;       // Transfer_App
        QString invoiceCode;       // Invoice_Code: salesperson, or customer in point-of-sale mode
        QString password;          // password (never shown or logged)
        bool posFlag = false;      // POS_Flag
        QString dialupPhoneNumber; // dialupPhoneNumber
        QString modemPort;         // ModemPort
        QString pcType;            // PicklistPrinter
        QString timeout;           // Registration_Number (seconds)
        bool invoiceFlag = false;  // invoice_flag
        QString deviceName;        // deviceName
        QString connectHost;       // connect_Host
        QString connectRemote;     // connect_Remote
        bool desktopMode = false;  // Desktop_Mode
        QString resizeFactor;      // Portrait_Factor (percent)
    };

    // A value the next start could not read; the row is not stored while there is one.
    struct Refusal {
        QString field; // the LocalControl field
        QString message;
    };

    explicit WorkstationSettings(QString controlDatabasePath) : m_path(std::move(controlDatabasePath)) {}

    // Reads the first row (an empty table is error 3021, a missing file 3024).
    Row load() const;
    static Row fromValues(const QVariantMap &values);

    // The first value the start-up would fail on: a salesperson (customer) number, PC type or
    // time-out that is no whole number, or a resize factor that is neither empty nor one.
    static std::optional<Refusal> validate(const Row &row);

    // Writes the row into the first LocalControl row, each value converted to its field's type;
    // fields the table lacks are skipped. A row that does not validate is error 13 and nothing
    // is written.
    void save(const Row &row) const;

    const QString &path() const { return m_path; }

private:
    QString m_path;
};

} // namespace tarvonel
