#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

namespace tarvonel {

// The quantity grid of quick entry: a table whose cell editor holds at most the scratch
// table's 10 characters, and whose open edit can be written into the model on demand (before
// posting or cancelling, as leaving the cell would).
class QuickEntryView : public QTableView {
    Q_OBJECT
public:
    explicit QuickEntryView(QWidget *parent = nullptr);

    // Writes the text of an open cell editor into the model and closes the editor.
    void commitPendingEdit();

private:
    // Makes the editors and remembers the one open.
    class Delegate : public QStyledItemDelegate {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;
        QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
        QPointer<QWidget> editor() const { return m_editor; }

    private:
        mutable QPointer<QWidget> m_editor;
    };

    Delegate *m_delegate = nullptr;
};

} // namespace tarvonel
