/*
 * Reports progress through the wrapped label, repainting each caption at once; hide only hides the
 * label.
 */
#include "exchange/windows/labelprogress.h"

#include <QLabel>

namespace tarvonel {

void LabelProgress::show(const QString &caption)
{
    m_label->setText(caption);
    m_label->setVisible(true);
    m_label->repaint();
}

void LabelProgress::hide()
{
    m_label->setVisible(false);
}

} // namespace tarvonel
