#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace tarvonel {

class Prompts;
namespace db {
class Database;
}

// The workstation's control database: its upgrade (two screen fields that older files lack)
// and the one LocalControl row of settings.
class ControlDatabase {
public:
    explicit ControlDatabase(QString path) : m_path(std::move(path)) {}

    // When Portrait_Factor is missing: adds whichever of Desktop_Mode and Portrait_Factor the
    // table still lacks and gives the existing row the values of the fields just added (a field
    // that was there keeps its values). A missing file is error 3024 for the caller.
    void patchCheckLocal(Prompts &prompts);

    // The first LocalControl row, field name to value (Null fields are null variants).
    // An empty table is error 3021.
    QVariantMap readRow() const;
    // patchCheckLocal and then readRow, the file opened once when nothing is added.
    QVariantMap patchCheckLocalAndReadRow(Prompts &prompts);

    const QString &path() const { return m_path; }

    // A field of a row read above, found without regard to letter case (null when absent).
    static QVariant value(const QVariantMap &row, const QString &field);

private:
    void patchCheckLocal(db::Database &control, Prompts &prompts);
    static QVariantMap rowOf(db::Database &control);
    // The fields added, in the order they were appended.
    QStringList patchLocalTable(Prompts &prompts);
    void setLocalValues(const QStringList &added);

    QString m_path;
};

} // namespace tarvonel
