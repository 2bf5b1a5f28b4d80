#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace tarvonel {

struct SharedState;
namespace db {
class Database;
}

// Fills the host's option variables: their defaults, the options file remote_options.txt and
// the table Options_Other. Flags move only the way their rule allows, so a reload within a run
// never returns a flag to its default.
class OptionsLoader {
public:
    explicit OptionsLoader(SharedState &state) : m_state(state) {}

    // The FTP variables as start-up sets them first: site, user and password empty, the
    // alternate site from the installation settings, FTP not the default way of sending.
    void setFtpDefaults();
    // Every other option variable to its default.
    void setDefaults();

    // Applies every item of remote_options.txt in dataPath. False (and nothing changed) when
    // the file does not exist; a file that cannot be read is an AppError.
    bool loadOptions();
    // The items of an options file in their order; none when the file does not exist. A file
    // that cannot be read is an AppError.
    static QStringList readFileItems(const QString &path);
    // The options file of the data folder `dataPath`: remote_options.txt there.
    static QString optionsFilePath(const QString &dataPath);
    // Applies every row of Options_Other of the local database, in stored order. Opening the
    // database or the table can fail with an AppError; a Null or malformed row is skipped.
    void loadOptionsDB();
    void loadOptionsDB(db::Database &db);

    // One item of the options file (key, "=" and value).
    void applyFileItem(const QString &item);
    // One row of Options_Other.
    void applyTableRow(qint64 id, const QVariant &value);

    // The columns a sort order may name; read from Order_Detail of the local database when
    // first needed unless given here.
    void setOrderDetailColumns(const QStringList &columns) { m_orderDetailColumns = columns; }
    // Or read, when needed, from this open connection to the local database (which must outlive
    // the loading) instead of a connection of their own.
    void readColumnsFrom(db::Database &db) { m_columnsSource = &db; }

    // A sort order for the order file's lines is accepted only as a list of the given columns,
    // each optionally followed by ASC or DESC, separated by commas (letter case ignored).
    static bool isValidSortOrder(const QString &value, const QStringList &columns);

private:
    void setFtpUser(const QString &user);
    void setOrderCreationSortBy(const QString &value);
    void readOrderDetailColumns(db::Database &db);

    SharedState &m_state;
    std::optional<QStringList> m_orderDetailColumns;
    db::Database *m_columnsSource = nullptr;
};

} // namespace tarvonel
