/*
 * Keeps a pointer to the editor the delegate made last, so commitPendingEdit can push that
 * editor's text into the model and close it while the grid is editing.
 */
#include "shared/windows/quickentryview.h"

#include <QLineEdit>

namespace tarvonel {

namespace {

constexpr int TypedLength = 10; // the width of Qty2

} // namespace

QWidget *QuickEntryView::Delegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The length limit applies only when the default editor is a line edit.
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setMaxLength(TypedLength);
    // A QPointer, so the remembered editor reads as null once Qt deletes it.
    m_editor = editor;
    return editor;
}

QuickEntryView::QuickEntryView(QWidget *parent) : QTableView(parent), m_delegate(new Delegate(this))
{
    setItemDelegate(m_delegate);
}

void QuickEntryView::commitPendingEdit()
{
    QWidget *editor = m_delegate->editor();
    // A remembered editor alone does not mean an edit is open; the view must also be in
    // EditingState.
    if (!editor || state() != QAbstractItemView::EditingState)
        return;
    // The text is written before the editor closes, since closing drops it.
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

} // namespace tarvonel
