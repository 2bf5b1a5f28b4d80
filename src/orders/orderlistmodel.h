#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

namespace tarvonel {

namespace db {
class Database;
}

// The stored orders of an order query (see OrderRecallQuery) as a read-only table: date, order
// number and "number : customer name", then the customer number and the status field. Read from
// the database each time the query is set or requeried.
class OrderListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { DateColumn, OrderColumn, CustomerColumn, CustomerNumberColumn, StatusColumn, ColumnCount };

    explicit OrderListModel(db::Database &db, QObject *parent = nullptr) : QAbstractTableModel(parent), m_db(db) {}

    // The query must select Order_Number, C_Number, Order_Date, Invoice_Number and Expr1.
    void setQuery(const QString &sql);
    void requery();

    qint32 orderNumber(int row) const;
    qint32 customerNumber(int row) const;
    QDate orderDate(int row) const;
    qint64 invoiceNumber(int row) const;
    QString label(int row) const; // Expr1
    // The row of the order; -1 when it is not listed.
    int rowOfOrder(qint32 orderNumber) const;

    // A stored date as m/d/yyyy.
    static QString dateText(const QDate &date);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row {
        qint32 order = 0;
        qint32 customer = 0;
        QDate date;
        qint64 status = 0;
        QString label;
    };

    db::Database &m_db;
    QString m_sql;
    QList<Row> m_rows;
};

} // namespace tarvonel
