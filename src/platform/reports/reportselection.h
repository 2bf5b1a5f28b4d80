#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace tarvonel {

namespace db {
class Database;
class Recordset;
} // namespace db

// The record selection of a report: typed conditions "Table.Field = value" (or ">=", "<=" for a
// range), all of which a row must meet. Values are bound as parameters when the report reads its rows; no selection
// text is ever parsed or pasted into a query.
class ReportSelection {
public:
    enum class Compare { Equal, AtLeast, AtMost };
    struct Condition {
        QString table;
        QString field;
        QVariant value;
        Compare compare = Compare::Equal;
        bool operator==(const Condition &) const = default;
    };

    ReportSelection() = default;
    // One condition; and() adds further ones.
    ReportSelection(const QString &table, const QString &field, const QVariant &value);
    ReportSelection &and_(const QString &table, const QString &field, const QVariant &value);
    // A bound of a range: the field at least (AtLeast) or at most (AtMost) the value.
    ReportSelection &and_(const QString &table, const QString &field, Compare compare, const QVariant &value);

    bool isEmpty() const { return m_conditions.isEmpty(); }
    void clear() { m_conditions.clear(); }
    const QList<Condition> &conditions() const { return m_conditions; }

    // The selection as the report language writes it, for messages and tests:
    // "{Order_Header.Wand_Order} = False And {Order_Header.Order_Number} = 12",
    // "{Inventory.Price_Class} >= 1 And {Inventory.Price_Class} <= 999".
    QString text() const;

    // The conditions as SQL for the report's query: "Table"."Field" = ? joined by AND, with the
    // values appended to params; "" when empty. Every table must be one of `tables` (the tables
    // the report reads) and every name a plain identifier, or it is error 3075 naming it.
    QString sqlWhere(const QStringList &tables, QVariantList &params) const;
    // Opens a report's query read-only: `sql` has %1 where " WHERE <conditions>" goes ("" when
    // there are none), and the condition values are bound. `tables` as for sqlWhere.
    db::Recordset open(db::Database &db, const QString &sql, const QStringList &tables) const;

    bool operator==(const ReportSelection &) const = default;

private:
    QList<Condition> m_conditions;
};

} // namespace tarvonel
