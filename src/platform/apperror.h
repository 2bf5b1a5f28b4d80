#pragma once

#include <QString>
#include <exception>

namespace tarvonel {

// The one error type of the program: a number, a description and what it concerns.
// Each condition the program tells apart has a number of its own, which the error boxes show
// ("Error: 3024") and callers test (3024 file not found, 3260 locked, 484 no printer, 9 printer
// set-up).
class AppError : public std::exception {
public:
    enum Number : int {
        ReportNotFound = 20500, // a report layout the program does not know
        SubscriptOutOfRange = 9,
        Overflow = 6,
        TypeMismatch = 13,
        FileNotFoundRuntime = 53,
        PathNotFound = 76,
        PermissionDenied = 70,
        NoPrinter = 484,
        Generic = 3000,
        NoCurrentRecord = 3021,
        DuplicateKey = 3022,
        FileNotFound = 3024,
        ReadOnly = 3027,
        NotADatabase = 3049,
        TableExists = 3010,
        TableNotFound = 3078,
        FieldExists = 3191,
        IndexExists = 3284,
        SyntaxError = 3075,
        Locked = 3260,
        ItemNotFound = 3265,
        CounterTooLarge = 20501, // a counter file would overflow its 7 characters
        Cancelled = 20502,       // the user cancelled an operation that needed an answer
        DivisionByZero = 11,
        BadFileName = 52,
        FileAlreadyExists = 58,
        DiskFull = 61,
        DeviceUnavailable = 68,
        FileAccess = 75, // a file or folder could not be opened, read or locked
        InvalidUseOfNull = 94,
        NoEditInProgress = 3020, // a field set or an update without addNew or edit
        NoTransaction = 3034,    // a commit or rollback without a transaction
        CannotOpenFile = 3051,   // in use, read-only or no permission
        WrongParameterCount = 3061,
        InvalidBookmark = 3159,
        FieldTooSmall = 3163, // the value does not fit the field
        FieldNotUpdatable = 3164,
        RecordDeleted = 3167,
        DatabaseExists = 3204,
        NotSupported = 3251, // an operation this kind of recordset does not offer
        RequiredFieldNull = 3314,
        ObjectClosed = 3420, // a database or recordset used after it was closed
        NotAnIndex = 3800,
        LibraryNotLoaded = 48, // a library loaded when first needed (libcurl, the PDF module) is missing
    };

    AppError(int number, QString description, QString context = {});

    int number() const { return m_number; }
    const QString &description() const { return m_description; }
    // The statement, file or table the error concerns (never a password).
    const QString &context() const { return m_context; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    int m_number;
    QString m_description;
    QString m_context;
    QByteArray m_what;
};

} // namespace tarvonel
