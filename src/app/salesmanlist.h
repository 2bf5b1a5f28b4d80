#pragma once

#include <QList>
#include <QString>

namespace tarvonel {

// The salespersons of the local data database as the salesperson prompt lists them.
class SalesmanList {
public:
    struct Entry {
        qint32 number = 0; // S_Number
        QString text;      // S_Number & " : " & S_Desc
    };

    // Every row of Salesman in S_Number order. A missing table or database is an error.
    static QList<Entry> load(const QString &localDatabasePath);
    // The entry of the current salesperson: the one whose S_Number is salesmanNumber, else the
    // first; -1 for an empty list.
    static int preselect(const QList<Entry> &entries, qint32 salesmanNumber);
};

} // namespace tarvonel
