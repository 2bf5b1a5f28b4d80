#pragma once

#include "platform/db/recordset.h"

#include <QAbstractListModel>
#include <QString>

namespace tarvonel {

namespace db {
class Database;
}

// The description lookup's list of items: those whose description begins with the typed text,
// in description order, one row each showing the description with the item number as its bound
// value (NumberRole). It holds only the items' row ids and reads a row when it is shown, so a
// search matching every item of a large catalogue stays small. Read-only.
class ItemListModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int NumberRole = Qt::UserRole + 1;

    explicit ItemListModel(db::Database &db, QObject *parent = nullptr);

    // The list's query; its one parameter is the pattern of likePattern().
    static QString listSql();
    // The descriptions beginning with the text: the text's own * and ? keep their wildcard
    // meaning, every other character is literal.
    static QString likePattern(const QString &typed);

    // Reads the items matching the typed text again.
    void setSearch(const QString &typed);
    int count() const;
    // The item number of a row; 0 when there is no such row.
    qint64 itemNumberAt(int row) const;
    // The row's bookmark (its row id in Inventory); -1 when there is no such row.
    db::Recordset::Bookmark bookmarkAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    // Moves the cursor to the row; false when there is no such row.
    bool seek(int row) const;

    db::Database &m_db;
    mutable db::Recordset m_rows;
};

} // namespace tarvonel
