#pragma once

#include "app/workstationoptions.h"

#include <QAbstractTableModel>

namespace tarvonel {

// The option grid of the workstation window: the rows of one view of Options_Other with the
// columns ID, Description and Value. Only Value is editable, and only in the editable views;
// an edit is stored at once. Password values are masked for display.
class OptionsGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { IdColumn, DescriptionColumn, ValueColumn, ColumnCount };
    // True for a cell whose value is a password (an editor should not show it either).
    static constexpr int SecretRole = Qt::UserRole + 1;
    static constexpr const char *Mask = "********";

    explicit OptionsGridModel(const WorkstationOptions &options, QObject *parent = nullptr)
        : QAbstractTableModel(parent)
        , m_options(options)
    {
    }

    // Reads the rows of a view; errors reach the caller.
    void showView(WorkstationOptions::View view);
    bool hasView() const { return m_hasView; }
    WorkstationOptions::View view() const { return m_view; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Stores the value; a failure leaves the cell as it was and is reported by writeFailed.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void writeFailed(int number, const QString &description);

private:
    const WorkstationOptions &m_options;
    WorkstationOptions::View m_view = WorkstationOptions::View::Other;
    bool m_hasView = false;
    QList<WorkstationOptions::Row> m_rows;
};

} // namespace tarvonel
