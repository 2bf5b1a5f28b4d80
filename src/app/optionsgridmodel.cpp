/*
 * A table model over one view of the workstation options. showView copies that view's rows into
 * m_rows, and data serves them with password values masked. flags allows editing only the Value
 * column, and only in editable views. setData writes an edit through WorkstationOptions before it
 * updates the copy, and reports a failure by signal.
 */
#include "app/optionsgridmodel.h"

#include "platform/apperror.h"

namespace tarvonel {

void OptionsGridModel::showView(WorkstationOptions::View view)
{
    // The rows are read before the reset begins, so an error thrown here leaves the model and its
    // views unchanged.
    QList<WorkstationOptions::Row> rows = m_options.rows(view);
    beginResetModel();
    m_rows = std::move(rows);
    m_view = view;
    m_hasView = true;
    endResetModel();
}

int OptionsGridModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: only the invalid root index has rows or columns.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int OptionsGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant OptionsGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const WorkstationOptions::Row &row = m_rows[index.row()];
    // Only the Value column of a row whose id is secret is masked; the ID and Description cells of
    // that row show as usual.
    const bool secret = index.column() == ValueColumn && WorkstationOptions::isSecret(row.id);
    switch (role) {
    case SecretRole:
        return secret;
    case Qt::DisplayRole:
        // An empty password displays as empty, so a blank one is not disguised as set; a set one
        // shows the eight-asterisk Mask.
        if (secret)
            return row.value.isEmpty() ? QString() : QString::fromLatin1(Mask);
        // Cells that are not secret fall through, so display and edit give the same text.
        [[fallthrough]];
    case Qt::EditRole:
        switch (index.column()) {
        case IdColumn:
            return row.id;
        case DescriptionColumn:
            return row.description;
        case ValueColumn:
            return row.value;
        default:
            return {};
        }
    case Qt::TextAlignmentRole:
        if (index.column() == IdColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant OptionsGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Other roles and vertical headers go to the base class.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case IdColumn:
        return QStringLiteral("ID");
    case DescriptionColumn:
        return QStringLiteral("Description");
    case ValueColumn:
        return QStringLiteral("Value");
    default:
        return {};
    }
}

Qt::ItemFlags OptionsGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == ValueColumn && WorkstationOptions::editable(m_view))
        f |= Qt::ItemIsEditable;
    return f;
}

bool OptionsGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Checking flags() refuses edits to other columns, or in read-only views, even when a view
    // asks for them.
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_rows.size() ||
        !(flags(index) & Qt::ItemIsEditable))
        return false;
    WorkstationOptions::Row &row = m_rows[index.row()];
    const QString text = value.toString();
    // An unchanged value counts as success without a write.
    if (text == row.value)
        return true;
    try {
        // The value is stored before m_rows changes, so on failure the cell keeps its old text and
        // writeFailed carries the error.
        m_options.setValue(row.rowId, text);
    } catch (const AppError &e) {
        emit writeFailed(e.number(), e.description());
        return false;
    }
    row.value = text;
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

} // namespace tarvonel
